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

struct FailingOperation {
    const char* name;
    std::function<void()> run;
    const char* message;
};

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

TEST(Extended, KeepsTheSixtyFourBitSignificandUntilStored) {
    // 1 + 2^-60 is exact in extended and rounds back to 1 only when stored as a double.
    const Extended sum = add(1, 0x1p-60L);
    EXPECT_NE(sum, 1.0L);
    EXPECT_EQ(storeAsDouble(sum), 1.0);
    // Ties to even on storing: 1 + 2^-53 lies halfway between 1 and the next double.
    EXPECT_EQ(storeAsDouble(add(1, 0x1p-53L)), 1.0);
    EXPECT_EQ(storeAsDouble(add(1, 0x3p-53L)), 1.0 + 0x1p-51);
}

TEST(Extended, ResultsBeyondTheDoubleRangeAreFineUntilStored) {
    const Extended big = multiply(DBL_MAX, 100);
    EXPECT_EQ(storeAsDouble(divide(big, 1000)), static_cast<double>(DBL_MAX / 10.0L));
}

TEST(Extended, TinyValuesStoreAsSubnormalOrZeroSilently) {
    EXPECT_EQ(storeAsDouble(1e-320L), 1e-320);
    EXPECT_EQ(storeAsDouble(1e-400L), 0.0);
    EXPECT_EQ(storeAsDouble(-1e-400L), 0.0);
}

TEST(Extended, RoundsOnceToNearestEven) {
    EXPECT_EQ(divide(1, 3), 1.0L / 3.0L);
    EXPECT_EQ(squareRoot(2), 1.41421356237309504880L);
    EXPECT_EQ(subtract(0.1, 0.1L), 0.1 - 0.1L); // the double 0.1 is not the extended 0.1
}

} // namespace
} // namespace samplestat
