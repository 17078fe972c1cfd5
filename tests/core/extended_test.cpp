/*
 * Checks the extended-precision operations in two ways: which error each raises on bad operands or
 * results, and how results are rounded. The error cases are closures run by one parameterized
 * test, which compares the message of the CommandError caught. The remaining tests compare exact
 * bit patterns, first for the 64-bit result of each operation and then for the second rounding
 * that storeAsDouble makes. They need a long double with a 64-bit significand.
 */
#include "command_error.h"
#include "extended.h"

#include <gtest/gtest.h>

#include <ostream>
#include <cfloat>
#include <functional>
#include <limits>
#include <string>

namespace samplestat {
namespace {

// The name becomes part of the generated test name, so it must be unique within the suite and hold
// only letters, digits or underscores.
struct FailingOperation {
    const char* name;
    std::function<void()> run;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; otherwise the parameter would be printed as raw bytes.
void PrintTo(const FailingOperation& c, std::ostream* os) { *os << c.name; }

class ExtendedErrors : public ::testing::TestWithParam<FailingOperation> {};

TEST_P(ExtendedErrors, RaiseTheirMessage) {
    try {
        GetParam().run();
        FAIL() << "no error raised";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

constexpr Extended Huge = std::numeric_limits<Extended>::max();

// Zero divided by zero is an invalid operation, while any other number over zero is a division by
// zero. The square of 1e3000 would be 1e6000, past the extended limit of about 1.19e4932. An
// infinite operand is refused as invalid and not reported as an overflow.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, ExtendedErrors,
    ::testing::Values(
        FailingOperation{"NonzeroByZero", [] { divide(1, 0); }, messages::DivisionByZero},
        FailingOperation{"NegativeByZero", [] { divide(-5, 0); }, messages::DivisionByZero},
        FailingOperation{"ZeroByZero", [] { divide(0, 0); }, messages::InvalidOperation},
        FailingOperation{"RootOfNegative", [] { squareRoot(-1e-30L); }, messages::InvalidOperation},
        FailingOperation{"ExtendedSumOverflows", [] { add(Huge, Huge); }, messages::Overflow},
        FailingOperation{"ExtendedProductOverflows", [] { multiply(Huge, 2); }, messages::Overflow},
        FailingOperation{"ExtendedSquareOverflows", [] { square(1e3000L); }, messages::Overflow},
        FailingOperation{"StoringTooLargeForDouble", [] { storeAsDouble(1e400L); },
                         messages::Overflow},
        FailingOperation{"StoringJustPastDoubleMax",
                         [] { storeAsDouble(static_cast<Extended>(DBL_MAX) * 1.0000001L); },
                         messages::Overflow},
        FailingOperation{"InfinityOperand",
                         [] { add(std::numeric_limits<Extended>::infinity(), 1); },
                         messages::InvalidOperation},
        FailingOperation{"NaNStored",
                         [] { storeAsDouble(std::numeric_limits<Extended>::quiet_NaN()); },
                         messages::InvalidOperation}),
    [](const auto& test) { return std::string(test.param.name); });

struct Rounding {
    const char* name;
    Extended result;
    Extended expected; // the exact result rounded to 64 bits, as a 64-bit integer times 2^k
};

// Each result needs more than a double's 53 bits; done in double, or rounded twice, it would
// be another value.
TEST(Extended, EachOperationRoundsOnceToTheSixtyFourBitSignificand) {
    // The sum is 2^63 + 2^3 as an integer, times 2^-63. The product is 1 + 2^-30 + 2^-62, whose
    // last term a double would drop.
    const Rounding cases[] = {
        {"sum", add(1, 0x1p-60L), 0x8000000000000008p-63L},
        {"difference", subtract(1, 0x1p-64L), 0xffffffffffffffffp-64L},
        {"product", multiply(1 + 0x1p-31L, 1 + 0x1p-31L), 0x8000000200000002p-63L},
        {"square", square(1 + 0x1p-31L), 0x8000000200000002p-63L},
        {"quotient", divide(1, 3), 0xaaaaaaaaaaaaaaabp-65L},
        {"root", squareRoot(2), 0xb504f333f9de6484p-63L},
    };
    for (const Rounding& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(Extended, StoringRoundsToTheNearestDoubleTiesToEven) {
    EXPECT_EQ(storeAsDouble(add(1, 0x1p-60L)), 1.0);
    // 1 + 2^-53 lies halfway between 1 and the next double, 1 + 3 * 2^-53 between the next two.
    EXPECT_EQ(storeAsDouble(add(1, 0x1p-53L)), 1.0);
    // The neighbours are 1 + 2^-52 and 1 + 2^-51, and the second has the even significand, so this
    // tie goes up where the one above goes down.
    EXPECT_EQ(storeAsDouble(add(1, 0x3p-53L)), 1.0 + 0x1p-51);
}

TEST(Extended, ResultsBeyondTheDoubleRangeAreFineUntilStored) {
    // About 1.8e310, which no double can hold; dividing by 1000 brings it back to about 1.8e307.
    const Extended big = multiply(DBL_MAX, 100);
    EXPECT_EQ(storeAsDouble(divide(big, 1000)), static_cast<double>(DBL_MAX / 10.0L));
}

TEST(Extended, TinyValuesStoreAsSubnormalOrZeroSilently) {
    EXPECT_EQ(storeAsDouble(1e-320L), 1e-320);
    EXPECT_EQ(storeAsDouble(1e-400L), 0.0);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of the zero is not checked.
    EXPECT_EQ(storeAsDouble(-1e-400L), 0.0);
}

} // namespace
} // namespace samplestat
