#include "command_error.h"
#include "number_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace samplestat {
namespace {

const DecimalSeparator Comma = DecimalSeparator::comma();
const DecimalSeparator Point = DecimalSeparator::point();

struct ReadCase {
    const char* text;
    Extended expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadsValid : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsValid, ToTheExtendedValue) {
    Extended value = -12345;
    ASSERT_TRUE(tryReadNumber(GetParam().text, Comma, value)) << GetParam().text;
    EXPECT_EQ(value, GetParam().expected) << GetParam().text;
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().expected)) << GetParam().text;
}

// Each expected value is the correctly rounded extended value, as the compiler rounds its
// literals: N and the power are exact for these texts, so the one operation is the only rounding.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ReadsValid,
    ::testing::Values(ReadCase{"1,135", 1.135L}, ReadCase{"0,30", 0.3L}, ReadCase{"0", 0.0L},
                      ReadCase{"  4,29   ", 4.29L}, ReadCase{"+5", 5.0L},
                      ReadCase{"-0,0001", -0.0001L}, ReadCase{"5,", 5.0L}, ReadCase{",5", 0.5L},
                      ReadCase{",", 0.0L}, ReadCase{"+,", 0.0L}, ReadCase{"-,", -0.0L},
                      ReadCase{"-0", -0.0L}, ReadCase{"5E", 5.0L}, ReadCase{"5e+", 5.0L},
                      ReadCase{"5E- ", 5.0L}, ReadCase{",E7", 0.0L}, ReadCase{"2,5E-3", 0.0025L},
                      ReadCase{"1e3", 1000.0L}, ReadCase{"12E+02", 1200.0L},
                      ReadCase{"000000000000000000000000001,5", 1.5L},
                      ReadCase{"1,0000000000000000000000000", 1.0L},
                      ReadCase{"9999999999999999999", 9999999999999999999.0L},
                      ReadCase{"0,1234567890123456789", 0.1234567890123456789L},
                      ReadCase{"123456789012345678,9e-9", 123456789.0123456789L}));

INSTANTIATE_TEST_SUITE_P(
    RangeAndRounding, ReadsValid,
    ::testing::Values(
        // Beyond the double range but inside the extended one. Past 10^27 the power of ten is
        // itself rounded, so the result is N times or by the nearest power, not the nearest value.
        ReadCase{"1E400", 1e400L}, ReadCase{"-2,5e-400", -(25.0L / 1e401L)},
        ReadCase{"1,18973149535723176e4932", 118973149535723176.0L * 1e4915L},
        // The exponent scan stops at 500: three digits make 500, a fourth would be left over.
        ReadCase{"1E499", 1e499L}, ReadCase{"1E500", 1e500L}, ReadCase{"1E0500", 1e500L},
        ReadCase{"1E-499", 1.0L / 1e499L},
        // 10^4940 lies beyond the extended range: the value itself is rounded once.
        ReadCase{"7e-4940", 7e-4940L},
        // More than 19 digits: the integer rounded once, then one exact division.
        ReadCase{"12345678901234567890123", 12345678901234567890123.0L},
        ReadCase{"0,000000000000000000000000000001", 1.0L / 1e30L}));

struct InvalidCase {
    DecimalSeparator separator;
    const char* text;
};

void PrintTo(const InvalidCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" with '" << c.separator.text() << "'";
}

class RejectsInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(RejectsInvalid, WithTheWholeTextInTheMessage) {
    const std::string text = GetParam().text;
    try {
        readNumber(text, GetParam().separator);
        FAIL() << "read '" << text << "'";
    } catch (const CommandError& error) {
        EXPECT_EQ(error.what(), "'" + text + "' is not a valid floating point value");
    }
    Extended value = 0;
    EXPECT_FALSE(tryReadNumber(text, GetParam().separator, value));
}

INSTANTIATE_TEST_SUITE_P(Texts, RejectsInvalid,
                         ::testing::Values(InvalidCase{Comma, ""}, InvalidCase{Comma, "   "},
                                           InvalidCase{Comma, "-"}, InvalidCase{Comma, "+"},
                                           InvalidCase{Comma, "E5"}, InvalidCase{Comma, "e"},
                                           InvalidCase{Comma, " 4.29 "}, InvalidCase{Point, "4,29"},
                                           InvalidCase{Comma, "\t1"}, InvalidCase{Comma, "1\t"},
                                           InvalidCase{Comma, "1 2"}, InvalidCase{Comma, "1,2,3"},
                                           InvalidCase{Comma, "1e5x"}, InvalidCase{Comma, "0x10"},
                                           InvalidCase{Comma, "++1"}, InvalidCase{Comma, "1E+-5"},
                                           InvalidCase{Comma, "1 E5"}, InvalidCase{Comma, "١"},
                                           InvalidCase{Comma, "inf"}, InvalidCase{Comma, "nan"},
                                           InvalidCase{Comma, "1\n"}, InvalidCase{Comma, "пять"}));

INSTANTIATE_TEST_SUITE_P(Range, RejectsInvalid,
                         ::testing::Values(
                             // A digit left over after the exponent reached 500.
                             InvalidCase{Comma, "1E5000"}, InvalidCase{Comma, "1E-5000"},
                             InvalidCase{Comma, "0E5000"},
                             // Beyond the extended range.
                             InvalidCase{Comma, "1E4933"}, InvalidCase{Comma, "1,2E4932"},
                             InvalidCase{Comma, "-1E4999"}));

// Why a text does not read: the character that breaks the form, or that the value is too large.
TEST(ReadNumber, SaysWhereTheFormBreaksOrThatTheValueIsBeyondTheRange) {
    using Kind = NumberTextFault::Kind;
    struct FaultCase {
        const char* text;
        NumberTextFault fault;
    };
    const FaultCase cases[] = {
        {"", {Kind::Form, 0}},
        {"-", {Kind::Form, 1}},
        {"1,5a", {Kind::Form, 3}},
        {"12,5 см", {Kind::Form, 5}},
        {"1 2", {Kind::Form, 2}},
        {"\t1", {Kind::Form, 0}},
        {"1E5000", {Kind::ExponentDigits, 5}},
        {"1E-50001", {Kind::ExponentDigits, 6}},
        {"1E4933", {Kind::BeyondExtended, 6}},
    };
    for (const FaultCase& c : cases) {
        try {
            readNumber(c.text, Comma);
            ADD_FAILURE() << "read '" << c.text << "'";
        } catch (const CommandError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::NotANumber) << c.text;
            EXPECT_EQ(error.cause().textFault, c.fault) << c.text;
        }
    }
}

// The message keeps the whole line, a NUL included, and says where the line lies in it.
TEST(ReadNumber, QuotesTheWholeLineInTheMessage) {
    using namespace std::string_literals;
    const std::string text = "1,\0"
                             "5 пять"s;
    try {
        readNumber(text, Comma);
        FAIL() << "read the line";
    } catch (const CommandError& error) {
        EXPECT_EQ(error.message(), "'" + text + "' is not a valid floating point value");
        EXPECT_EQ(error.message().substr(error.quoteBegin(), error.quoteLength()), text);
    }
}

TEST(ReadNumber, AcceptsAMultiByteSeparator) {
    const DecimalSeparator arabic = DecimalSeparator::firstCharacterOf("٫");
    EXPECT_EQ(arabic.text(), "٫");
    EXPECT_EQ(readNumber("1٫5", arabic), 1.5L);
    EXPECT_THROW(readNumber("1,5", arabic), CommandError);
}

TEST(DecimalSeparator, IsTheFirstCharacterOrAPoint) {
    EXPECT_EQ(DecimalSeparator::firstCharacterOf(",").text(), ",");
    EXPECT_EQ(DecimalSeparator::firstCharacterOf(".,").text(), ".");
    EXPECT_EQ(DecimalSeparator::firstCharacterOf("").text(), ".");
    EXPECT_EQ(DecimalSeparator::firstCharacterOf("\xD9").text(), "."); // truncated UTF-8
    EXPECT_EQ(DecimalSeparator::firstCharacterOf("\x80x").text(), ".");
}

TEST(ReadNumber, LongTextsBeyondTheExtendedRangeOfTheirIntegerStillRead) {
    // 5000 digits after the separator: N alone exceeds the extended range; the value does not.
    const std::string text = "0," + std::string(4999, '3') + "4";
    const Extended value = readNumber(text, Comma);
    EXPECT_EQ(value, 0.33333333333333333333L);
    EXPECT_EQ(readNumber("0," + std::string(6000, '0') + "1", Comma), 0.0L);
}

} // namespace
} // namespace samplestat
