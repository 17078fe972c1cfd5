/*
 * Pins down the arithmetic on axis ranges: padding data to a range, then zooming, shifting,
 * placing and cutting it, and collecting the extremes of points that the padding starts from.
 * Operations that can refuse return a result that tests false. Many cases sit at the limits of
 * double, where sums overflow or differences vanish.
 */
#include "point_bounds.h"
#include "value_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace samplestat {
namespace {

constexpr double Largest = std::numeric_limits<double>::max();
constexpr double Tiniest = std::numeric_limits<double>::denorm_min();

TEST(PaddedRange, AddsAMarginOfTheSpanAtEitherEndAndPadsASingleValue) {
    struct Case {
        double smallest, largest;
        ValueRange expected;
    };
    // The margin is 0.04 of the span: 5.3 * 0.04 = 0.212 at either end. A single value is padded
    // by half its magnitude, so -4 gives -6 to -2, and zero by 0.5.
    const Case cases[] = {
        {0, 5.3, {-0.212, 5.512}},
        {-3, -1, {-3.08, -0.92}},
        {0, 1e-300, {-4e-302, 1.04e-300}}, // a tiny span is a span like any other
        {1e6, 1e6 + 0.5, {1e6 - 0.02, 1e6 + 0.52}},
        {-Largest, Largest, {-Largest, Largest}}, // the margin held to the finite doubles
        {2, 2, {1, 3}},
        {-4, -4, {-6, -2}},
        {0, 0, {-0.5, 0.5}},
        {Tiniest, Tiniest, {Tiniest - 0.5, Tiniest + 0.5}}, // too small to halve
        {Largest, Largest, {Largest / 2, Largest}},         // held to the finite doubles
        {-Largest, -Largest, {-Largest, -Largest / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.smallest << " ... " << c.largest);
        const ValueRange padded = paddedRange(c.smallest, c.largest);
        EXPECT_DOUBLE_EQ(padded.min, c.expected.min); // the margin rounds to the nearest double
        EXPECT_DOUBLE_EQ(padded.max, c.expected.max);
    }
}

TEST(ZoomedRange, KeepsTheAnchorAtItsPlace) {
    const ValueRange range{-2, 6};
    const double anchor = 4; // three quarters across
    for (double factor : {0.8, 1.25, 0.01}) {
        SCOPED_TRACE(factor);
        const auto zoomed = zoomedRange(range, anchor, factor);
        ASSERT_TRUE(zoomed);
        EXPECT_NEAR(zoomed->width(), range.width() * factor, 1e-12);
        // Before zooming the anchor stands at (4 - -2) / 8 = 0.75 of the width, and it must keep
        // that share whatever the factor.
        EXPECT_NEAR((anchor - zoomed->min) / zoomed->width(), 0.75, 1e-12);
    }
}

TEST(ZoomedRange, RefusesSpansTooNarrowOrTooWide) {
    // The new width would be 1e-12, while neighbouring doubles near 1e6 lie about 1e-10 apart, so
    // both ends would fall on the same number.
    EXPECT_FALSE(zoomedRange({1e6, 1e6 + 1e-3}, 1e6, 1e-9));      // ends a few digits apart
    EXPECT_FALSE(zoomedRange({-Largest / 2, Largest / 2}, 0, 4)); // beyond the doubles
    EXPECT_FALSE(zoomedRange({-1, 1}, 0, 0));
}

TEST(ShiftedRange, KeepsTheWidthOrRefusesToLeaveTheDoubles) {
    EXPECT_EQ(shiftedRange({1, 3}, -0.5), (ValueRange{0.5, 2.5}));
    EXPECT_FALSE(shiftedRange({Largest / 2, Largest}, Largest));
}

TEST(PlacedRange, PutsTheValueAtTheFractionKeepingTheWidth) {
    // The start is the value less the fraction of the width: 5 - 0.25 * 8 = 3 here, and 5 - 1.5 *
    // 8 = -7 in the next case.
    EXPECT_EQ(placedRange({0, 8}, 5, 0.25), (ValueRange{3, 11}));
    EXPECT_EQ(placedRange({0, 8}, 5, 1.5), (ValueRange{-7, 1})); // a fraction past the end
    EXPECT_FALSE(placedRange({0, Largest}, -Largest, 0.5));
}

TEST(SubRange, TakesFractionsInEitherOrderHeldToTheRange) {
    const ValueRange range{0.1, 0.7};
    EXPECT_EQ(subRange(range, 0, 1), range); // the ends exactly, no rounding past them
    EXPECT_EQ(subRange(range, 1, 0), range);
    EXPECT_EQ(subRange(range, -0.5, 1.5), range);
    const auto middle = subRange({0, 8}, 0.75, 0.25);
    ASSERT_TRUE(middle);
    EXPECT_EQ(*middle, (ValueRange{2, 6}));
    EXPECT_FALSE(subRange(range, 0.5, 0.5));
}

TEST(PointBounds, SpansThePointsSeenAndStartsAgainWhenCleared) {
    PointBounds bounds;
    EXPECT_EQ(bounds.xRange(), (ValueRange{0, 1}));
    EXPECT_EQ(bounds.yRange(), (ValueRange{0, 1}));

    bounds.include(3, -1);
    EXPECT_EQ(bounds.xRange(), (ValueRange{1.5, 4.5}));
    EXPECT_EQ(bounds.yRange(), (ValueRange{-1.5, -0.5}));

    bounds.include(-2, 5);
    bounds.include(std::nan(""), 100); // no place on an axis
    bounds.include(1, std::numeric_limits<double>::infinity());
    // The 100 that came with the NaN must not widen y, although it is finite itself: a point
    // counts whole or not at all.
    EXPECT_EQ(bounds.xRange(), paddedRange(-2, 3));
    EXPECT_EQ(bounds.yRange(), paddedRange(-1, 5));

    bounds.clear();
    EXPECT_TRUE(bounds.empty());
    bounds.include(7, 7);
    // Were the earlier extremes still held, x would span -2 to 7 instead of the single 7.
    EXPECT_EQ(bounds.xRange(), (ValueRange{3.5, 10.5}));
}

} // namespace
} // namespace samplestat
