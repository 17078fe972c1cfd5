#include "table_sample.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace samplestat {
namespace {

const DecimalSeparator Comma = DecimalSeparator::comma();
const DecimalSeparator Point = DecimalSeparator::point();

// A block of rows x columns cells parted by `part`, cell (r, c) holding "r<mark>c", with a
// header line first when one is given; and the same numbers one a line in `separator`.
std::string block(int rows, int columns, char part, char mark, const std::string& header = "") {
    std::string text = header.empty() ? "" : header + "\r\n";
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c)
            text += std::to_string(r) + mark + std::to_string(c) + (c < columns ? part : '\r');
        text += '\n';
    }
    return text;
}

std::string oneALine(int rows, int columns, DecimalSeparator separator) {
    std::string text;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            text += std::to_string(r) + std::string(separator.text()) + std::to_string(c) + "\n";
    return text;
}

struct TableCase {
    const char* what;
    std::string table;
    DecimalSeparator separator;
    std::string lines; // "" where a cell is refused
    std::optional<TableCell> refused;
};

TEST(SampleFromTable, TurnsColumnsRowsAndBlocksIntoOneNumberALine) {
    const TableCase cases[] = {
        {"a column with a header", "Время, с\n1,5\n2\n-3,25\n", Comma, "1,5\n2\n-3,25\n", {}},
        {"a row parted by tabs, points under a comma", "1.5\t2.5\t3", Comma, "1,5\n2,5\n3\n", {}},
        {"a 10 x 10 block with a header, CR LF, commas under a point",
         block(10, 10, '\t', ',', "a\tb\tc\td\te\tf\tg\th\ti\tj"),
         Point,
         oneALine(10, 10, Point),
         {}},
        {"semicolons", "1,5; 2,5;3,5;\r\n4;", Comma, "1,5\n2,5\n3,5\n4\n", {}},
        {"spaces, a run of them parting cells as one",
         "1,5 2,5   3,5\n 4 ",
         Comma,
         "1,5\n2,5\n3,5\n4\n",
         {}},
        {"CR alone", "1\r2\r", Comma, "1\n2\n", {}},
        {"empty cells and lines are no values", "1\t\t3\n\n\t5\n", Comma, "1\n3\n5\n", {}},
        {"a minus sign, no-break spaces of thousands, a byte order mark",
         "\uFEFF\u22121\u00A0234,5\t2\u202F000\u00A0",
         Comma,
         "-1234,5\n2000\n",
         {}},
        {"a column grouped by plain spaces",
         "1 234,5\n12 345\n7\n",
         Comma,
         "1234,5\n12345\n7\n",
         {}},
        {"a row whose spaces do not group digits", "1 234,5 12", Comma, "1\n234,5\n12\n", {}},
        {"exponents", "1,5E-3\t2e+10", Point, "1.5E-3\n2e+10\n", {}},
        {"nothing to take", "\n \n", Comma, "", {}},
        // The first cell that is not a number, by its line and column.
        {"a word in the block", "1\t2\n3\tx\n", Comma, "", TableCell{2, 2, "x"}},
        {"text under the first line is no header", "1\nВремя\n", Comma, "",
         TableCell{2, 1, "Время"}},
        {"a cell with both marks", "1,234.5", Comma, "", TableCell{1, 1, "1,234.5"}},
        {"a unit", "12,5 см\n13 см", Comma, "", TableCell{1, 2, "см"}},
        {"text in another encoding is no header", "\xC2\xF0\xE5\xEC\xFF\n1", Comma, "",
         TableCell{1, 1, "\xC2\xF0\xE5\xEC\xFF"}},
    };
    for (const TableCase& c : cases) {
        const TableSample sample = sampleFromTable(c.table, c.separator);
        EXPECT_EQ(sample.lines, c.lines) << c.what;
        EXPECT_EQ(sample.refused, c.refused) << c.what;
    }
}

// Random tables of the characters a copied table holds: what goes in is always a sample that
// reads, line by line, and a refused cell never reads as a number.
TEST(SampleFromTable, GivesOnlyLinesThatReadOrACellThatDoesNot) {
    const std::vector<std::string> pieces = {"1",  "23",   "456",    ",",      ".", " ", "\t", ";",
                                             "\n", "\r\n", "\u2212", "\u00A0", "-", "E", "x",  "Ж"};
    std::mt19937 random(2027);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int run = 0; run < 3000; ++run) {
        std::string table;
        for (int n = length(random); n > 0; --n)
            table += pieces[piece(random)];
        for (const DecimalSeparator separator : {Comma, Point}) {
            const TableSample sample = sampleFromTable(table, separator);
            Extended value = 0;
            if (sample.refused) {
                EXPECT_TRUE(sample.lines.empty()) << table;
                EXPECT_FALSE(tryReadNumber(sample.refused->text, separator, value)) << table;
                continue;
            }
            std::istringstream lines(sample.lines);
            for (std::string line; std::getline(lines, line);)
                EXPECT_TRUE(tryReadNumber(line, separator, value)) << table << " gave " << line;
        }
    }
}

} // namespace
} // namespace samplestat
