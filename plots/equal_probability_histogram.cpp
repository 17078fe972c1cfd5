#include "equal_probability_histogram.h"

#include "command_error.h"
#include "extended.h"
#include "extended_precision.h"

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
    const ExtendedPrecision precision;
    series.clear();
    for (int m = 1; m <= EqualProbabilityBars; ++m) {
        const EqualProbabilityBar bar = equalProbabilityBar(store, m);
        double y = 0;
        try {
            y = equalProbabilityHeight(bar);
        } catch (CommandError& error) {
            // 1-based positions: the first bar starts at the smallest value.
            const int rightPosition = ValuesPerEqualProbabilityBar * m;
            const int leftPosition = m == 1 ? 1 : rightPosition - ValuesPerEqualProbabilityBar;
            error.cause().step = FailingStep::BarHeight;
            error.cause().bar = {m,        bar.left, bar.right, leftPosition, rightPosition,
                                 bar.left, bar.right};
            throw;
        }
        series.addPoint(bar.left, 0);
        series.addPoint(bar.left, y);
        series.addPoint(bar.right, y);
    }
}

} // namespace samplestat
