/*
 * Checks how numbers are written with at most 15 significant digits: the choice of fixed or
 * scientific notation, the rounding and the separator. Tables of values and exact texts go through
 * one parameterized test. Randomised tests then compare the fast rounding with the exact one and
 * check that a written text survives being read and written again.
 */
#include "command_error.h"
#include "number_text.h"
#include "number_text/fifteen_digits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace samplestat {
namespace {

const DecimalSeparator Comma = DecimalSeparator::comma();

// The value is extended, so a literal without the L suffix is rounded to double first and brings
// that error along: 0.1 + 0.2 arrives slightly above 0.3 and must still be written as "0,3".
struct WriteCase {
    Extended value;
    const char* expected;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << '"' << c.expected << '"'; }

class Writes : public ::testing::TestWithParam<WriteCase> {};

TEST_P(Writes, TheFifteenDigitText) {
    EXPECT_EQ(writeNumber(GetParam().value, Comma), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Notation, Writes,
    ::testing::Values(WriteCase{0.0L, "0"}, WriteCase{-0.0L, "0"}, WriteCase{1.135, "1,135"},
                      WriteCase{0.3, "0,3"}, WriteCase{0.1 + 0.2, "0,3"}, WriteCase{5.3, "5,3"},
                      WriteCase{-2.5, "-2,5"}, WriteCase{100, "100"}, WriteCase{1234.5, "1234,5"},
                      // fixed from 0.1e-3 ...
                      WriteCase{0.0001, "0,0001"}, WriteCase{0.00012345, "0,00012345"},
                      WriteCase{-0.0001, "-0,0001"},
                      // ... scientific below it
                      WriteCase{0.00001, "1E-5"}, WriteCase{0.000099, "9,9E-5"},
                      WriteCase{1.5e-7, "1,5E-7"},
                      // fixed up to 15 integer digits, scientific from 1E15 on
                      WriteCase{999999999999999.0, "999999999999999"}, WriteCase{1e15, "1E15"},
                      WriteCase{1.5e20, "1,5E20"}, WriteCase{-1.5e20, "-1,5E20"},
                      WriteCase{123456789012345678.0L, "1,23456789012346E17"},
                      WriteCase{1e100, "1E100"}, WriteCase{1e-100, "1E-100"}));

INSTANTIATE_TEST_SUITE_P(
    Rounding, Writes,
    ::testing::Values(
        WriteCase{1.0L / 3, "0,333333333333333"}, WriteCase{2.0L / 3, "0,666666666666667"},
        WriteCase{1.41396666666666666667L, "1,41396666666667"},
        // A carry that changes the exponent, and one that changes the notation.
        WriteCase{0.99999999999999995L, "1"}, WriteCase{0.00099999999999999995L, "0,001"},
        WriteCase{999999999999999.5L, "1E15"}, WriteCase{0.000099999999999999995L, "0,0001"},
        // 18 digits first: ...454996 rounds to ...4550, then up by the 16th digit;
        // rounding straight to 15 digits would give ...345.
        WriteCase{0.1234567890123454996L, "0,123456789012346"},
        WriteCase{0.1234567890123454994L, "0,123456789012345"},
        // Ties at the 18th digit go to even (both are exact in extended).
        WriteCase{1234567890123454995.0L, "1,23456789012346E18"},
        WriteCase{1234567890123454985.0L, "1,23456789012345E18"}));

// DBL_MIN shows only 14 digits because its 15th is a zero, and trailing zeros are dropped.
INSTANTIATE_TEST_SUITE_P(
    Limits, Writes,
    ::testing::Values(WriteCase{DBL_MAX, "1,79769313486232E308"},
                      WriteCase{-DBL_MAX, "-1,79769313486232E308"},
                      WriteCase{DBL_MIN, "2,2250738585072E-308"},
                      WriteCase{std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
                      WriteCase{std::numeric_limits<Extended>::max(), "1,18973149535723E4932"},
                      WriteCase{std::numeric_limits<Extended>::denorm_min(),
                                "3,64519953188247E-4951"},
                      WriteCase{1.79286569368412e-30L, "1,79286569368412E-30"}));

TEST(WriteNumber, UsesTheGivenSeparator) {
    EXPECT_EQ(writeNumber(1.135, DecimalSeparator::point()), "1.135");
    EXPECT_EQ(writeNumber(1.5e20, DecimalSeparator::point()), "1.5E20");
    // This separator takes two bytes in UTF-8, so it must be inserted as a string and not as a
    // single char.
    EXPECT_EQ(writeNumber(0.0001, DecimalSeparator::firstCharacterOf("٫")), "0٫0001");
}

TEST(WriteNumber, RefusesNonFiniteValues) {
    EXPECT_THROW(writeNumber(std::numeric_limits<Extended>::infinity(), Comma), CommandError);
    EXPECT_THROW(writeNumber(std::numeric_limits<Extended>::quiet_NaN(), Comma), CommandError);
}

// The fast path must agree with the exact 18-digit conversion everywhere, including values
// whose digits sit near the rounding thresholds.
TEST(RoundTo15Digits, FastPathAgreesWithTheExactConversion) {
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<int> exponent(-60, 60);
    std::uniform_int_distribution<std::uint64_t> significand;
    for (int i = 0; i < 200000; ++i) {
        // Setting bit 63 puts the significand between 2^63 and 2^64 - 1, so all 64 bits count.
        // Taking 63 off the exponent then gives a value from 2^e up to 2^(e+1), with e from -60 to
        // 60.
        const Extended value = std::ldexp(static_cast<Extended>(significand(random) | (1ULL << 63)),
                                          exponent(random) - 63);
        ASSERT_EQ(roundTo15Digits(value), roundTo15DigitsExact(value))
            << static_cast<double>(value);
        // The same number with only 53 significant bits, as values that come from a double have.
        const double stored = static_cast<double>(value);
        ASSERT_EQ(roundTo15Digits(stored), roundTo15DigitsExact(stored)) << stored;
    }
    // Each q has 15 digits, so the fraction is exactly what rounding removes. At 18 digits
    // 0.49949999 becomes 0.499 and goes down, while 0.49950001 becomes 0.500 and goes up; 0.4995
    // sits on the border, where a shortcut is most likely to differ.
    for (std::uint64_t q = 100000000000000; q < 100000000000000 + 20000; ++q) {
        // Fractions right at 0.4995 and 0.5 of the 15th digit.
        for (Extended fraction : {0.4995L, 0.49949999L, 0.49950001L, 0.5L}) {
            const Extended value = (static_cast<Extended>(q) + fraction) / 1e14L;
            ASSERT_EQ(roundTo15Digits(value), roundTo15DigitsExact(value)) << q;
        }
    }
}

TEST(WriteNumber, FifteenDigitTextsReadBackToTheSameDouble) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (int i = 0; i < 20000; ++i) {
        // The product stays between 1e-300 and about 1e301, inside the normal double range, where
        // 15 digits are sure to survive a trip through a double.
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const std::string text = writeNumber(value, Comma);
        const double again = static_cast<double>(readNumber(text, Comma));
        // Compares texts and not numbers: value may need up to 17 digits, so again can differ from
        // it in the last bits while both are written alike.
        ASSERT_EQ(writeNumber(again, Comma), text);
    }
}

} // namespace
} // namespace samplestat
