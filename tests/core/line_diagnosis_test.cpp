#include "line_diagnosis.h"

#include <gtest/gtest.h>

#include <string>

namespace samplestat {

// gtest finds it beside the type.
void PrintTo(const LineDiagnosis& d, std::ostream* os) {
    *os << "shape " << static_cast<int>(d.shape) << ", position " << d.position << ", U+"
        << std::hex << static_cast<unsigned>(d.character) << std::dec << ", count " << d.count
        << ", unit '" << d.unit << "', corrected '" << d.corrected << "'";
}

namespace {

const DecimalSeparator Comma = DecimalSeparator::comma();
const DecimalSeparator Point = DecimalSeparator::point();

struct DiagnosisCase {
    std::string text;
    DecimalSeparator separator;
    LineDiagnosis expected;
};

using enum LineShape;

TEST(LineDiagnosis, TellsWhatALineThatDoesNotReadMostLikelyIs) {
    const DiagnosisCase cases[] = {
        {"4.29", Comma, {OtherSeparator, 0, U'.', 0, "", ""}},
        {"4,29", Point, {OtherSeparator, 0, U',', 0, "", ""}},
        {"\"13,32\"", Comma, {Quoted, 1, U'"', 0, "", "13,32"}},
        {" «13,32» ", Comma, {Quoted, 2, U'«', 0, "", "13,32"}},
        {"\u22121,25", Comma, {DashForMinus, 1, U'\u2212', 0, "", "-1,25"}},
        {"1E\u20135", Comma, {DashForMinus, 3, U'\u2013', 0, "", "1E-5"}},
        // Thousands: each of the spaces that look alike, named with the first one's place.
        {"1 234,5", Comma, {GroupedThousands, 2, U' ', 0, "", "1234,5"}},
        {"1\u00A0234\u00A0567", Comma, {GroupedThousands, 2, U'\u00A0', 0, "", "1234567"}},
        {" -12\u202F345.5", Point, {GroupedThousands, 5, U'\u202F', 0, "", "-12345.5"}},
        // Groups of other sizes are several numbers.
        {"10 20", Comma, {SeveralNumbers, 0, U' ', 2, "", ""}},
        {"1,5\t2,5\t\t3", Comma, {SeveralNumbers, 0, U'\t', 3, "", ""}},
        {"1,5; 2,5;", Comma, {SeveralNumbers, 0, U';', 2, "", ""}},
        {"1.5\t2.5", Comma, {SeveralNumbers, 0, U'\t', 2, "", ""}},
        {"1.5, 2.5, 3", Point, {SeveralNumbers, 0, U',', 3, "", ""}},
        // Invisible characters, the first named.
        {"\t1", Comma, {InvisibleCharacter, 1, U'\t', 1, "", "1"}},
        {"1,5\u200B\t", Comma, {InvisibleCharacter, 4, U'\u200B', 2, "", "1,5"}},
        {"\uFEFF5", Comma, {InvisibleCharacter, 1, U'\uFEFF', 1, "", "5"}},
        {"5\u00A0", Comma, {InvisibleCharacter, 2, U'\u00A0', 1, "", "5"}},
        // Words, units and signs.
        {"Время, с", Comma, {Word, 1, U'В', 0, "", ""}},
        {"  x1", Comma, {Word, 3, U'x', 0, "", ""}},
        {"12,5 см", Comma, {UnitAfter, 6, 0, 0, "см", "12,5"}},
        {"12,5%", Comma, {UnitAfter, 5, 0, 0, "%", "12,5"}},
        {"12,54;", Comma, {UnitAfter, 6, 0, 0, ";", "12,54"}},
        {"12,5EUR", Comma, {UnitAfter, 5, 0, 0, "EUR", "12,5"}},
        {"3e+ м", Comma, {UnitAfter, 2, 0, 0, "e+ м", "3"}},
        // None of these: the character that stops the number, or the end.
        {"1,5.5", Comma, {Unreadable, 4, U'.', 0, "", ""}},
        {"1 2,5 x", Comma, {Unreadable, 3, U'2', 0, "", ""}},
        {"#5", Comma, {Unreadable, 1, U'#', 0, "", ""}},
        {"-", Comma, {Unreadable, 2, 0, 0, "", ""}},
        {"\xFF"
         "1",
         Comma,
         {Unreadable, 1, U'\uFFFD', 0, "", ""}},
    };
    for (const DiagnosisCase& c : cases) {
        Extended value = 0;
        NumberTextFault fault;
        ASSERT_FALSE(tryReadNumber(c.text, c.separator, value, fault)) << c.text;
        EXPECT_EQ(diagnoseLine(c.text, c.separator, fault), c.expected) << c.text;
    }
}

} // namespace
} // namespace samplestat
