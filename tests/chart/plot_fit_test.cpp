// The three plots of generated samples, as the chart shows them: every point inside the axes
// and off their frame by the margin, labels that read back as their ticks and stand whole,
// and a distribution drawn as a staircase.

#include "chart_window.h"
#include "command_error.h"
#include "empirical_distribution.h"
#include "equal_interval_histogram.h"
#include "equal_probability_histogram.h"
#include "truthful_tick_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace samplestat::testing {
namespace {

// A uniform number in [0, 1) from the engine's bits alone, the same on every standard library.
double unit(std::mt19937_64& engine) { return static_cast<double>(engine() >> 11) * 0x1p-53; }

// A sample as the calculate command leaves it, sorted.
using Generator = std::function<double(std::mt19937_64&, int position)>;

SampleStore sample(std::uint64_t seed, const Generator& value) {
    std::mt19937_64 engine(seed);
    SampleStore store{};
    for (int i = 0; i < SampleSize; ++i)
        store[static_cast<std::size_t>(i)] = value(engine, i);
    std::sort(store.begin(), store.end());
    return store;
}

struct Family {
    const char* name;
    Generator value;
};

const Family Families[] = {
    {"1E-300 to 1E300, spread over the exponents",
     [](std::mt19937_64& e, int) { return std::pow(10.0, -300 + 600 * unit(e)); }},
    {"a tiny span near zero", [](std::mt19937_64& e, int) { return 1e-200 * unit(e); }},
    {"a tiny span near one", [](std::mt19937_64& e, int) { return 1 + 1e-12 * unit(e); }},
    {"a huge span of either sign",
     [](std::mt19937_64& e, int) { return 1e300 * (2 * unit(e) - 1); }},
    {"near 1E6", [](std::mt19937_64& e, int) { return 999990 + std::round(20 * unit(e)); }},
    {"negative marks with ties",
     [](std::mt19937_64& e, int) { return -std::floor(5 * unit(e)) - 2; }},
    {"ties at the smallest value",
     [](std::mt19937_64& e, int i) { return i < 30 ? 0.0 : std::round(100 * unit(e)) / 10; }},
    {"ties at the largest value",
     [](std::mt19937_64& e, int i) { return i < 30 ? 10.0 : std::round(100 * unit(e)) / 10; }},
    {"all equal", [](std::mt19937_64&, int) { return 2.5; }},
    {"99 zeros and 1E13", [](std::mt19937_64&, int i) { return i == 0 ? 1e13 : 0.0; }},
    {"99 zeros and 1E100", [](std::mt19937_64&, int i) { return i == 0 ? 1e100 : 0.0; }},
    {"99 equal and one below", [](std::mt19937_64&, int i) { return i == 0 ? -3e-5 : 7.0; }},
};

struct Plot {
    const char* name;
    void (*draw)(const SampleStore&, PlotSeries&);
};

const Plot Plots[] = {
    {"empirical distribution", drawEmpiricalDistribution},
    {"equal-interval histogram", drawEqualIntervalHistogram},
    {"equal-probability histogram", drawEqualProbabilityHistogram},
};

// The axis spans the coordinates with a margin of MarginShare of their span at either end,
// give or take rounding, and a single value in the middle third.
void expectFitted(ValueRange range, double smallest, double largest) {
    EXPECT_LE(range.min, smallest);
    EXPECT_GE(range.max, largest);
    const long double span = static_cast<long double>(largest) - smallest;
    if (span == 0) {
        EXPECT_GT(smallest, range.min + range.width() / 3);
        EXPECT_LT(smallest, range.max - range.width() / 3);
        return;
    }
    const long double below = (smallest - static_cast<long double>(range.min)) / span;
    const long double above = (range.max - static_cast<long double>(largest)) / span;
    for (const long double margin : {below, above}) {
        EXPECT_GE(margin, MarginShare * 0.99L) << "a point on the frame";
        EXPECT_LE(margin, 0.05L) << "more room than a few per cent";
    }
}

void expectNoSlantedSegment(const QList<QPointF>& points) {
    for (qsizetype i = 1; i < points.size(); ++i)
        EXPECT_TRUE(points[i].x() == points[i - 1].x() || points[i].y() == points[i - 1].y())
            << "slanted from point " << i - 1;
}

TEST(PlotFit, EveryPlotOfGeneratedSamplesFitsItsAxesWithTruthfulLabels) {
    ChartWindow window;
    const DecimalSeparator comma = DecimalSeparator::comma();
    window.view().setDecimalSeparator(comma);
    for (const Family& family : Families)
        for (const std::uint64_t seed : {1u, 2u, 3u}) {
            const SampleStore store = sample(seed, family.value);
            for (const Plot& plot : Plots) {
                SCOPED_TRACE(std::string(plot.name) + " of " + family.name + ", seed " +
                             std::to_string(seed));
                // A command that fails part-way leaves its points drawn, as in the window.
                window.draw([&](PlotSeries& series) {
                    try {
                        plot.draw(store, series);
                    } catch (const CommandError&) {}
                });
                const QList<QPointF> points = window.series()->points();
                if (points.isEmpty())
                    continue; // a first bar of zero width drew nothing
                const auto [left, right] =
                    std::minmax_element(points.begin(), points.end(),
                                        [](QPointF a, QPointF b) { return a.x() < b.x(); });
                const auto [bottom, top] =
                    std::minmax_element(points.begin(), points.end(),
                                        [](QPointF a, QPointF b) { return a.y() < b.y(); });
                expectFitted(window.rangeX(), left->x(), right->x());
                expectFitted(window.rangeY(), bottom->y(), top->y());
                expectTruthfulLabels(window, comma, 2);
                if (plot.draw == drawEmpiricalDistribution)
                    expectNoSlantedSegment(points);
            }
            if (::testing::Test::HasFailure())
                return; // one sample's faults are enough to read
        }
}

} // namespace
} // namespace samplestat::testing
