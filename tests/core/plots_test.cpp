#include "command_error.h"
#include "empirical_distribution.h"
#include "equal_interval_histogram.h"
#include "equal_probability_histogram.h"
#include "initial_store.h"
#include "recording_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <ostream>
#include <utility>
#include <vector>

namespace samplestat {
namespace {

using testing::RecordingSeries;

SampleStore filled(double value) {
    SampleStore store;
    store.fill(value);
    return store;
}

// A sorted store 0, 1, ..., 99 scaled so that its range is [0, top].
SampleStore evenlySpread(double top) {
    SampleStore store;
    for (int i = 0; i < SampleSize; ++i)
        store[static_cast<std::size_t>(i)] = top * i / (SampleSize - 1);
    return store;
}

using Points = std::vector<PlotPoint>;

Points draw(void (*builder)(const SampleStore&, PlotSeries&), const SampleStore& store) {
    RecordingSeries series;
    series.addPoint(-1, -1); // a left-over point of an earlier plot
    builder(store, series);
    return series.points();
}

// Runs a builder that must fail; returns the points it left.
Points drawFailing(void (*builder)(const SampleStore&, PlotSeries&), const SampleStore& store,
                   const char* message) {
    RecordingSeries series;
    try {
        builder(store, series);
        ADD_FAILURE() << "no error";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), message);
    }
    return series.points();
}

// ----------------------------------------------------------------------------------------------
// Empirical distribution function

TEST(EmpiricalDistribution, InitialSampleRisesAtEachOfItsDistinctValues) {
    const Points points = draw(drawEmpiricalDistribution, testing::initialSample());
    ASSERT_EQ(points.size(), 77u);
    EXPECT_EQ(Points(points.begin(), points.begin() + 6),
              (Points{{0, 0}, {0, 0.02}, {0.06, 0.02}, {0.06, 0.06}, {0.12, 0.06}, {0.12, 0.1}}));
    EXPECT_EQ(
        Points(points.end() - 6, points.end()),
        (Points{
            {4.17, 0.96}, {4.29, 0.96}, {4.29, 0.98}, {4.59, 0.98}, {4.59, 0.99}, {5.3, 0.99}}));
}

// The store's values by runs: {value, count}, ascending, counts adding up to 100.
SampleStore runs(std::initializer_list<std::pair<double, int>> values) {
    SampleStore store;
    std::size_t i = 0;
    for (const auto& [value, count] : values)
        for (int n = 0; n < count; ++n)
            store.at(i++) = value;
    EXPECT_EQ(i, store.size());
    return store;
}

struct EndCase {
    const char* name;
    SampleStore store;
    std::size_t count;
    Points last; // the points the series ends with
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EmpiricalDistributionEnd : public ::testing::TestWithParam<EndCase> {};

// The walk leaves no rise at a largest value that occurs more than once; the level it reached
// runs on to that value and rises there to the closing point, so every segment is level or
// upright.
TEST_P(EmpiricalDistributionEnd, EndsInALevelAndARiseAtTheLargestValue) {
    const Points points = draw(drawEmpiricalDistribution, GetParam().store);
    const Points& last = GetParam().last;
    ASSERT_EQ(points.size(), GetParam().count);
    EXPECT_EQ(Points(points.end() - static_cast<std::ptrdiff_t>(last.size()), points.end()), last);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_TRUE(points[i - 1].x == points[i].x || points[i - 1].y == points[i].y)
            << "slanted from (" << points[i - 1].x << "; " << points[i - 1].y << ") to ("
            << points[i].x << "; " << points[i].y << ")";
}

SampleStore descending() {
    SampleStore store = evenlySpread(99);
    std::reverse(store.begin(), store.end());
    return store;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, EmpiricalDistributionEnd,
    ::testing::Values(
        EndCase{
            "LargestOnce", testing::initialSample(), 77, {{4.59, 0.98}, {4.59, 0.99}, {5.3, 0.99}}},
        EndCase{"LargestThreeTimes",
                runs({{0, 96}, {96, 1}, {120, 3}}),
                6,
                {{0, 0.96}, {96, 0.96}, {96, 0.97}, {120, 0.97}, {120, 0.99}}},
        EndCase{
            "LargestTwice", runs({{1, 98}, {2, 2}}), 4, {{1, 0}, {1, 0.98}, {2, 0.98}, {2, 0.99}}},
        EndCase{
            "TwoHalves", runs({{-1, 50}, {1, 50}}), 4, {{-1, 0}, {-1, 0.5}, {1, 0.5}, {1, 0.99}}},
        EndCase{"FourValuesTiedAlike",
                runs({{2, 25}, {3, 25}, {4, 25}, {5, 25}}),
                8,
                {{4, 0.5}, {4, 0.75}, {5, 0.75}, {5, 0.99}}},
        EndCase{"AllEqual", filled(2.5), 2, {{2.5, 0}, {2.5, 0.99}}},
        EndCase{"BeforeAnyCalculation", SampleStore{}, 2, {{0, 0}, {0, 0.99}}},
        EndCase{"UnsortedDescending", descending(), 2, {{0, 0}, {0, 0.99}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(EmpiricalDistribution, WalksOnlyForwardOnAnUnsortedStore) {
    SampleStore store = evenlySpread(99);
    store[0] = 50; // left unsorted by a failed calculation
    const Points points = draw(drawEmpiricalDistribution, store);
    EXPECT_EQ(points.front(), (PlotPoint{50, 0}));
    EXPECT_EQ(points.back(), (PlotPoint{99, 0.99}));
    EXPECT_TRUE(
        std::is_sorted(points.begin(), points.end(), [](auto a, auto b) { return a.x < b.x; }));
}

// ----------------------------------------------------------------------------------------------
// Equal-interval histogram

// The bars of a histogram as (left edge, right edge, height); checks the three points of each.
struct Bar {
    double left, right, height;
};

std::vector<Bar> barsOf(const Points& points) {
    std::vector<Bar> bars;
    EXPECT_EQ(points.size() % 3, 0u);
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        EXPECT_EQ(points[i].y, 0);
        EXPECT_EQ(points[i].x, points[i + 1].x);
        EXPECT_EQ(points[i + 1].y, points[i + 2].y);
        bars.push_back({points[i].x, points[i + 2].x, points[i + 1].y});
    }
    return bars;
}

TEST(EqualIntervalHistogram, InitialSampleHasTenBarsOnAccumulatedEdges) {
    const Points points = draw(drawEqualIntervalHistogram, testing::initialSample());
    ASSERT_EQ(points.size(), 30u);
    const std::vector<Bar> bars = barsOf(points);
    const std::vector<double> rightEdges = {0.53,
                                            1.06,
                                            1.59,
                                            2.12,
                                            2.6500000000000004,
                                            3.1800000000000006,
                                            3.710000000000001,
                                            4.240000000000001,
                                            4.770000000000001,
                                            5.300000000000002};
    // count / (100 * 0.53), the quotient rounded to extended and then to double, worked out in
    // exact rational arithmetic; the counts are 42, 24, 11, 5, 6, 4, 3, 1, 3, 1, the two zeros
    // on the first bar's left edge counting in it, so the areas add up to 1. Formed in doubles
    // alone, most of them would be a step off.
    const std::vector<double> heights = {
        0.7924528301886792,   0.45283018867924524, 0.20754716981132074,  0.09433962264150943,
        0.11320754716981131,  0.07547169811320754, 0.056603773584905655, 0.018867924528301886,
        0.056603773584905655, 0.018867924528301886};
    double left = 0, area = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].left, left) << i;
        EXPECT_EQ(bars[i].right, rightEdges[i]) << i;
        EXPECT_EQ(bars[i].height, heights[i]) << i;
        area += bars[i].height * 0.53;
        left = rightEdges[i];
    }
    EXPECT_NEAR(area, 1.0, 1e-12);
}

// The three points of each bar [k, k + 1] of height heights[k], as a sorted store draws them.
Points unitBars(std::initializer_list<double> heights) {
    Points points;
    double left = 0;
    for (double height : heights) {
        points.insert(points.end(), {{left, 0}, {left, height}, {left + 1, height}});
        ++left;
    }
    return points;
}

// 0 and 10 with 98 values between them: h = 1, so every edge is exact.
SampleStore zeroToTenWith(double value, double another) {
    SampleStore store = filled(value);
    store[0] = 0;
    store[50] = another;
    store[99] = 10;
    std::sort(store.begin(), store.end());
    return store;
}

SampleStore lastBelowFirst() {
    SampleStore store = evenlySpread(99);
    std::swap(store[0], store[99]); // a = 99, b = 0: h is negative
    return store;
}

SampleStore tooNarrowToMoveAnEdge() {
    SampleStore store = filled(1);
    store[99] = std::nextafter(1.0, 2.0); // h is a tenth of the spacing: r + h == r
    return store;
}

struct HistogramCase {
    const char* name;
    SampleStore store;
    Points expected;
};

TEST(EqualIntervalHistogram, DrawsTheBarsOfTheEdgeCases) {
    const double half = 0.005;                    // a value counted half: 0.5 / (100 * 1)
    const double backward = -0.00101010101010101; // 1 / (100 * -9.9)
    const HistogramCase cases[] = {
        // A value on an inner edge counts half in each bar beside it; the largest value lies
        // on the tenth edge, so it counts half in an eleventh bar.
        {"a value on an inner edge", zeroToTenWith(0.5, 3),
         unitBars({0.98, 0, half, half, 0, 0, 0, 0, 0, half, half})},
        {"the least value counts whole in the first bar", zeroToTenWith(4.5, 4.5),
         unitBars({0.01, 0, 0, 0, 0.98, 0, 0, 0, 0, half, half})},
        // The one bar runs backwards, so the series puts its right edge's (r, y) first.
        {"an unsorted store with the last below the first",
         lastBelowFirst(),
         {{89.1, backward}, {99, 0}, {99, backward}}},
        // The edges would never reach the largest value; it stops without an error.
        {"a range too narrow to move an edge", tooNarrowToMoveAnEdge(), {}},
    };
    for (const HistogramCase& c : cases)
        EXPECT_EQ(draw(drawEqualIntervalHistogram, c.store), c.expected) << c.name;
}

TEST(EqualIntervalHistogram, EqualValuesLeaveThePoint_a_0_AndDivideByZero) {
    for (double value : {0.0, 3.25}) {
        const Points points = drawFailing(drawEqualIntervalHistogram, filled(value),
                                          "Floating point division by zero");
        EXPECT_EQ(points, (Points{{value, 0}})) << value;
    }
}

TEST(EqualIntervalHistogram, ARangeOfAFewSpacingsStillEnds) {
    SampleStore store = filled(1);
    double top = 1;
    for (int i = 0; i < 6; ++i)
        top = std::nextafter(top, 2.0);
    store[99] = top; // h is 0.6 of the spacing: every edge moves by one spacing
    const std::vector<Bar> bars = barsOf(draw(drawEqualIntervalHistogram, store));
    ASSERT_EQ(bars.size(), 7u);
    EXPECT_GT(bars.back().right, top);
}

// ----------------------------------------------------------------------------------------------
// Equal-probability histogram

TEST(EqualProbabilityHistogram, InitialSampleHasTenBarsOfTenValues) {
    const Points points = draw(drawEqualProbabilityHistogram, testing::initialSample());
    ASSERT_EQ(points.size(), 30u);
    const std::vector<Bar> bars = barsOf(points);
    const std::vector<double> edges = {0,    0.12, 0.24, 0.36, 0.48, 0.66,
                                       0.77, 1.31, 1.91, 2.74, 5.3};
    // 10 / ((R - L) * 100) with each step rounded to extended and the quotient to double,
    // worked out in exact rational arithmetic. In doubles alone the fifth and sixth would be a
    // step higher.
    const std::vector<double> exactHeights = {
        0.8333333333333334,  0.8333333333333334, 0.8333333333333334,  0.8333333333333334,
        0.5555555555555554,  0.9090909090909092, 0.18518518518518517, 0.1666666666666667,
        0.12048192771084333, 0.03906250000000001};
    for (std::size_t m = 0; m < bars.size(); ++m) {
        EXPECT_EQ(bars[m].left, edges[m]) << m;
        EXPECT_EQ(bars[m].right, edges[m + 1]) << m;
        EXPECT_EQ(bars[m].height, exactHeights[m]) << m;
    }
}

TEST(EqualProbabilityHistogram, EqualEdgesDivideByZeroKeepingTheBarsBefore) {
    SampleStore store = evenlySpread(99);
    std::fill(store.begin() + 9, store.begin() + 20, 9.0); // positions 9 and 19 equal
    const Points points =
        drawFailing(drawEqualProbabilityHistogram, store, "Floating point division by zero");
    EXPECT_EQ(points.size(), 3u);
    EXPECT_TRUE(
        drawFailing(drawEqualProbabilityHistogram, SampleStore{}, "Floating point division by zero")
            .empty());
}

TEST(EqualProbabilityHistogram, ABackwardBarOfAnUnsortedStoreHasANegativeHeight) {
    SampleStore store = evenlySpread(99);
    store[19] = 1; // the second bar runs from 9 back to 1
    const Points points = draw(drawEqualProbabilityHistogram, store);
    ASSERT_EQ(points.size(), 30u);
    const double height = -0.0125; // 10 / ((1 - 9) * 100)
    EXPECT_NE(std::find(points.begin(), points.end(), PlotPoint{1, height}), points.end());
    EXPECT_NE(std::find(points.begin(), points.end(), PlotPoint{9, height}), points.end());
}

// ----------------------------------------------------------------------------------------------
// The series' order

TEST(OrderedPoints, KeepsAscendingXAndEqualXInTheOrderAdded) {
    OrderedPoints points;
    for (PlotPoint p : Points{{2, 1}, {1, 5}, {2, 0}, {1, 4}, {3, 9}, {2, 7}, {0, 3}, {3, 1}})
        points.add(p);
    EXPECT_EQ(points.points(),
              (Points{{0, 3}, {1, 5}, {1, 4}, {2, 1}, {2, 0}, {2, 7}, {3, 9}, {3, 1}}));
}

} // namespace
} // namespace samplestat
