/*
 * Builds the start-up sample from a fixed table written with decimal commas. The memo text is made
 * from the same lines, so both forms agree for a given separator.
 */
#include "initial_sample.h"

#include <array>
#include <string_view>

namespace samplestat {

namespace {

// In unsorted order, with repeated values kept. The size is fixed at 100: a missing entry would
// become an empty line, an extra one would not compile.
constexpr std::array<std::string_view, 100> DesignedLines = {
    "4,29", "4,29", "0,42", "1,55", "0,83", "2,74", "0,77", "0,06", "3,57", "1,31", "0,66", "0,42",
    "0,3",  "0,12", "0,54", "2,03", "0,18", "0,48", "0,71", "0,54", "0,18", "1,91", "0,48", "1,91",
    "0,95", "3,04", "0,71", "1,25", "0,06", "0,66", "0,48", "0,3",  "0,83", "0,48", "0,48", "0,77",
    "1,01", "0,48", "1,43", "1,31", "2,38", "0,66", "0,18", "4,17", "0,36", "0,06", "0,6",  "0,54",
    "0,83", "0,66", "0,66", "0,36", "0,18", "0,48", "2,56", "0",    "0,12", "5,3",  "0,12", "4,59",
    "0,48", "1,19", "2,62", "0,24", "0,48", "1,49", "1,49", "0,71", "3,69", "0,3",  "2,56", "0,3",
    "0,12", "0,36", "1,43", "0,54", "1,31", "2,98", "0,71", "1,91", "1,01", "0,18", "0,24", "0,18",
    "0,18", "0,42", "0,77", "1,91", "2,74", "0",    "0,36", "1,43", "0,18", "0,66", "0,06", "0,3",
    "2,38", "0,36", "3,39", "2,5",
};

} // namespace

std::vector<std::string> initialSampleLines(DecimalSeparator separator) {
    std::vector<std::string> lines;
    lines.reserve(DesignedLines.size());
    for (std::string_view designed : DesignedLines) {
        std::string line;
        for (char c : designed) {
            // The separator may take several bytes in UTF-8, so it is appended as text; with a
            // point, "4,29" becomes "4.29".
            if (c == ',')
                line += separator.text();
            else
                line += c;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string initialMemoText(DecimalSeparator separator) {
    std::string text;
    for (const std::string& line : initialSampleLines(separator))
        text += line + '\n';
    return text;
}

} // namespace samplestat
