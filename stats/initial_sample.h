#pragma once

#include "number_text.h"

#include <string>
#include <vector>

namespace samplestat {

// The 100 lines the window starts with, written with the given separator (with a comma they
// are the sample exactly as designed).
std::vector<std::string> initialSampleLines(DecimalSeparator separator);

// The memo's text at start-up: those lines, each followed by a line break.
std::string initialMemoText(DecimalSeparator separator);

} // namespace samplestat
