#pragma once

#include "report_content.h"

#include <string>
#include <vector>

namespace samplestat {

using Cells = std::vector<std::vector<std::string>>;

// The results as rows of cells: the estimates, then each interval table under its title with
// its captions and total, an empty row between the parts; every row as wide as the widest.
Cells resultCells(const ReportContent& report);

// Each row's cells joined by tabs, each row ended by "\n".
std::string tabSeparated(const Cells& cells);

// One HTML <table>, a <tr> per row and a <td> per cell, the text escaped.
std::string htmlTable(const Cells& cells);

} // namespace samplestat
