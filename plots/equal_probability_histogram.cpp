#include "equal_probability_histogram.h"

#include "extended.h"
#include "extended_precision.h"

namespace samplestat {

void drawEqualProbabilityHistogram(const SampleStore& store, PlotSeries& series) {
    const ExtendedPrecision precision;
    series.clear();
    constexpr int Bars = 10;
    constexpr int ValuesPerBar = SampleSize / Bars;
    double left = store[0];
    for (int m = 1; m <= Bars; ++m) {
        const double right = store[static_cast<std::size_t>(ValuesPerBar * m - 1)];
        const double y = storeAsDouble(divide(10, multiply(subtract(right, left), 100)));
        series.addPoint(left, 0);
        series.addPoint(left, y);
        series.addPoint(right, y);
        left = right;
    }
}

} // namespace samplestat
