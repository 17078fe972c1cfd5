#include "equal_probability_histogram.h"

#include "command_error.h"
#include "extended.h"
#include "extended_precision.h"

namespace samplestat {

void drawEqualProbabilityHistogram(const SampleStore& store, PlotSeries& series) {
    const ExtendedPrecision precision;
    series.clear();
    constexpr int Bars = 10;
    constexpr int ValuesPerBar = SampleSize / Bars;
    double left = store[0];
    int leftPosition = 1; // 1-based: the first bar starts at the smallest value
    for (int m = 1; m <= Bars; ++m) {
        const int rightPosition = ValuesPerBar * m;
        const double right = store[static_cast<std::size_t>(rightPosition - 1)];
        double y = 0;
        try {
            y = storeAsDouble(divide(10, multiply(subtract(right, left), 100)));
        } catch (CommandError& error) {
            error.cause().step = FailingStep::BarHeight;
            error.cause().bar = {m, left, right, leftPosition, rightPosition, left, right};
            throw;
        }
        series.addPoint(left, 0);
        series.addPoint(left, y);
        series.addPoint(right, y);
        left = right;
        leftPosition = rightPosition;
    }
}

} // namespace samplestat
