#include "axis_ticks.h"

#include "truthful_tick_labels.h"
#include "value_range.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <string>
#include <vector>

namespace samplestat {
namespace {

std::vector<std::string> labelsOf(const std::vector<Tick>& ticks) {
    std::vector<std::string> labels;
    for (const Tick& tick : ticks)
        labels.push_back(tick.label);
    return labels;
}

TEST(TickSteps, RunFromTheFinestWithinTenTicksToTheCoarsestThatLeavesOne) {
    struct Case {
        ValueRange range;
        std::vector<TickStep> expected;
    };
    const Case cases[] = {
        {{0, 1}, {{2, -1}, {25, -2}, {5, -1}, {1, 0}}},
        {{0, 5.300000000000002}, {{1, 0}, {2, 0}, {25, -1}, {5, 0}}},
        {{-2e20, 2e20}, {{5, 19}, {1, 20}, {2, 20}, {25, 19}}},
        {{1e-300, 2e-300}, {{2, -301}, {25, -302}, {5, -301}, {1, -300}}},
        // The widest span of doubles is finite in extended.
        {{-1.7976931348623157e308, 1.7976931348623157e308},
         {{5, 307}, {1, 308}, {2, 308}, {25, 307}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.range.min << " ... " << c.range.max);
        EXPECT_EQ(tickSteps(c.range, 10), c.expected);
    }
    EXPECT_TRUE(tickSteps({1, 1}, 10).empty());
    EXPECT_TRUE(tickSteps({0, std::nan("")}, 10).empty());
}

TEST(AxisTicks, LabelEachRoundValueInsideTheRangeExactlyAndAlike) {
    struct Case {
        ValueRange range;
        TickStep step;
        DecimalSeparator separator;
        std::vector<std::string> expected;
    };
    const DecimalSeparator comma = DecimalSeparator::comma();
    const Case cases[] = {
        {{0, 5.300000000000002}, {1, 0}, comma, {"0", "1", "2", "3", "4", "5"}},
        {{0, 0.99}, {2, -1}, comma, {"0,0", "0,2", "0,4", "0,6", "0,8"}},
        {{0, 1}, {25, -2}, comma, {"0,00", "0,25", "0,50", "0,75", "1,00"}},
        {{0, 1}, {25, -2}, DecimalSeparator::point(), {"0.00", "0.25", "0.50", "0.75", "1.00"}},
        {{-0.35, 0.3}, {1, -1}, comma, {"-0,3", "-0,2", "-0,1", "0,0", "0,1", "0,2", "0,3"}},
        {{-40, 40}, {2, 1}, comma, {"-40", "-20", "0", "20", "40"}},
        {{100000, 199000}, {2, 4}, comma, {"100000", "120000", "140000", "160000", "180000"}},
        {{1e6, 1.99e6}, {2, 5}, comma, {"1000000", "1200000", "1400000", "1600000", "1800000"}},
        {{999999.5, 1000000.5},
         {25, -2},
         comma,
         {"999999,50", "999999,75", "1000000,00", "1000000,25", "1000000,50"}},
        // From 1E15 up and below 1E-3 each label has its exponent, all mantissas alike.
        {{1e15, 1.99e15}, {2, 14}, comma, {"1,0E15", "1,2E15", "1,4E15", "1,6E15", "1,8E15"}},
        {{1e-5, 1.99e-5}, {2, -6}, comma, {"1,0E-5", "1,2E-5", "1,4E-5", "1,6E-5", "1,8E-5"}},
        {{0, 2e15}, {5, 14}, comma, {"0,0", "5,0E14", "1,0E15", "1,5E15", "2,0E15"}},
        {{-2e20, 2e20}, {1, 20}, comma, {"-2E20", "-1E20", "0", "1E20", "2E20"}},
        {{1e-9, 5e-9}, {1, -9}, comma, {"1E-9", "2E-9", "3E-9", "4E-9", "5E-9"}},
        {{1e300, 1.5e300},
         {1, 299},
         comma,
         {"1,0E300", "1,1E300", "1,2E300", "1,3E300", "1,4E300", "1,5E300"}},
        // Fourteen units in the last place above 1: every digit the ticks need.
        {{1, 1.0000000000000031},
         {1, -15},
         comma,
         {"1,000000000000000", "1,000000000000001", "1,000000000000002", "1,000000000000003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.range.min << " ... " << c.range.max);
        const std::vector<Tick> ticks = axisTicks(c.range, c.step, c.separator);
        EXPECT_EQ(labelsOf(ticks), c.expected);
        for (const Tick& tick : ticks) {
            SCOPED_TRACE(tick.label);
            EXPECT_GE(tick.value, c.range.min);
            EXPECT_LE(tick.value, c.range.max);
            EXPECT_EQ(tick.value, static_cast<double>(readNumber(tick.label, c.separator)));
        }
    }
    // Either notation when asked for, and fixed only where it can write the ticks plainly.
    const DecimalSeparator point = DecimalSeparator::point();
    EXPECT_EQ(labelsOf(axisTicks({0, 2e6}, {1, 6}, point, Notation::Scientific)),
              (std::vector<std::string>{"0", "1E6", "2E6"}));
    EXPECT_EQ(labelsOf(axisTicks({1e-4, 2e-4}, {5, -5}, point, Notation::Fixed)),
              std::vector<std::string>{});
    EXPECT_EQ(labelsOf(axisTicks({0, 2e15}, {1, 15}, point, Notation::Fixed)),
              std::vector<std::string>{});
}

// The axes of the window's chart at its design size, and every state a person can reach.
TEST(FittingTicks, LabelsReadBackToTheirTicksAndStandApartAtEveryScale) {
    constexpr double Largest = std::numeric_limits<double>::max();
    constexpr double Epsilon = std::numeric_limits<double>::epsilon();
    struct Case {
        ValueRange range;
        std::size_t fewest;
    };
    std::vector<Case> cases = {
        {{0, 5.300000000000002}, 4},
        {{0, 0.99}, 4},
        {{1e6, 1.99e6}, 4},
        {{1e-5, 1.99e-5}, 4},
        {{100000, 199000}, 4},
        {{1.01e-6, 1.02e-6}, 4},
        {{1e-300, 3e-300}, 4},
        {{1e300, 1.7e300}, 4},
        {{-1e300, 1e300}, 4},
        {{-7.5, -2.25}, 4},
        {{-0.35, 0.3}, 4},
        {{-2e-4, 5e-4}, 4},
        {{-Largest, Largest}, 3},
        {{0.1 - 1e-17, 0.1}, 1},
        // Around 1E6 each label needs its exponent and seven decimals: only a few fit.
        {{999999.5, 1000000.5}, 2},
        // Fourteen units in the last place: the labels need all their digits.
        {{1, 1 + 14 * Epsilon}, 1},
    };
    // A hundred wheel notches into the empirical distribution, then the arrow keys.
    ValueRange zoomed{0, 0.99};
    for (int notch = 1; notch <= 120; ++notch) {
        zoomed = zoomedRange(zoomed, 0.505, 0.8).value_or(zoomed);
        if (notch % 20 == 0)
            cases.push_back({zoomed, 2});
    }
    for (double shift : {0.1, 0.1, -0.3, 0.1})
        cases.push_back({*shiftedRange(zoomed, shift * zoomed.width()), 2});

    const QFont font; // the chart's labels use the application's font
    const QFontMetricsF metrics(font);
    for (DecimalSeparator separator : {DecimalSeparator::comma(), DecimalSeparator::point()})
        for (const Case& c : cases)
            for (const double length : {420.0, 330.0}) { // across and up the plot area
                const bool across = length > 400;
                // The chart shares out its content's width among the labels across.
                const double labelsLength = across ? length + 40 : length;
                SCOPED_TRACE(::testing::Message()
                             << std::setprecision(17) << c.range.min << " ... " << c.range.max
                             << (across ? " across" : " up") << " in '" << separator.text() << "'");
                const LabelExtent extent = testing::labelExtent(metrics, across);
                testing::expectTruthfulTickLabels(
                    fittingTicks(c.range, 10, separator, {length, labelsLength, metrics.height()},
                                 extent),
                    c.range, separator, length, extent, c.fewest);
            }
}

} // namespace
} // namespace samplestat
