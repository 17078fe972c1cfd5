#pragma once

#include "number_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace samplestat {

// A cell of a table's text, 1-based: its line in the text and its column in that line.
struct TableCell {
    int row = 0;
    int column = 0;
    std::string text; // as written, spaces around it taken off

    friend bool operator==(const TableCell&, const TableCell&) = default;
};

// A table turned into a sample, or the cell that stopped it.
struct TableSample {
    std::string lines;                // one number per line, each followed by "\n"
    std::optional<TableCell> refused; // the first cell that is not a number; lines is then empty
};

// Turns a table's text, copied from a spreadsheet or a document, into a sample: a column, a row
// or a block of cells, its lines broken by LF, CR LF or CR, its cells parted by tabs, else by
// semicolons, else by spaces (a column of numbers whose digits are grouped by spaces is taken
// as one number a line). A first line of text only (a header) is left out, and so are empty
// cells. Each cell becomes a line of number text in the user's separator: a point or a comma as
// the decimal mark, a dash such as U+2212 as the minus, the spaces grouping its digits by threes
// and any invisible characters taken out; the cells follow each other line by line.
TableSample sampleFromTable(std::string_view table, DecimalSeparator separator);

} // namespace samplestat
