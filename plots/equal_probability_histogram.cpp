#include "equal_probability_histogram.h"

#include "extended.h"

namespace samplestat {

namespace {

double valueAt(const SampleStore& store, int position) {
    return store[static_cast<std::size_t>(position)];
}

} // namespace

EqualProbabilityBar equalProbabilityBar(const SampleStore& store, int m) {
    const double left =
        m == 1 ? store[0] : valueAt(store, ValuesPerEqualProbabilityBar * (m - 1) - 1);
    return {left, valueAt(store, ValuesPerEqualProbabilityBar * m - 1)};
}

double equalProbabilityHeight(EqualProbabilityBar bar) {
    return storeAsDouble(divide(10, multiply(subtract(bar.right, bar.left), 100)));
}

void drawEqualProbabilityHistogram(const SampleStore& store, PlotSeries& series) {
    series.clear();
    for (int m = 1; m <= EqualProbabilityBars; ++m) {
        const EqualProbabilityBar bar = equalProbabilityBar(store, m);
        const double y = equalProbabilityHeight(bar);
        series.addPoint(bar.left, 0);
        series.addPoint(bar.left, y);
        series.addPoint(bar.right, y);
    }
}

} // namespace samplestat
