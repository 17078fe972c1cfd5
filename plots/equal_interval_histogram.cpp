#include "equal_interval_histogram.h"

#include "command_error.h"
#include "extended.h"
#include "extended_precision.h"

namespace samplestat {

namespace {

struct BarCount {
    double count = 0; // may hold halves
    double carry = 0; // the halves the right edge passes on to the next bar
};

// Counts the values of bar (l, r). Values strictly inside count 1, values on r count a half
// here and a half in the next bar; in the first bar, values on its left edge count 1.
BarCount countBar(const SampleStore& store, double l, double r, bool firstBar, double carried) {
    BarCount bar{carried, 0};
    for (double v : store) {
        if (l < v && v < r) {
            bar.count = storeAsDouble(add(bar.count, 1));
        } else if (v == r) {
            bar.count = storeAsDouble(add(bar.count, 0.5));
            bar.carry = storeAsDouble(add(bar.carry, 0.5));
        } else if (firstBar && v == l) {
            bar.count = storeAsDouble(add(bar.count, 1));
        }
    }
    return bar;
}

} // namespace

void drawEqualIntervalHistogram(const SampleStore& store, PlotSeries& series) {
    const ExtendedPrecision precision;
    series.clear();
    const double a = store[0];
    const double b = store[SampleSize - 1];
    const double h = storeAsDouble(divide(subtract(b, a), 10));

    double r = a;
    double carried = 0;
    for (int bars = 0; bars < MaxEqualIntervalBars; ++bars) {
        const double l = r;
        r = storeAsDouble(add(r, h));
        // A width too small to move the edge would never reach b; the bars drawn stay.
        if (h != 0 && r == l)
            break;
        const BarCount bar = countBar(store, l, r, bars == 0, carried);
        series.addPoint(l, 0);
        double y = 0;
        try {
            y = storeAsDouble(divide(bar.count, multiply(100, h)));
        } catch (CommandError& error) {
            // Every bar's width is a tenth of the range from the smallest to the largest value.
            error.cause().step = FailingStep::BarHeight;
            error.cause().bar = {bars + 1, l, r, 1, SampleSize, a, b};
            throw;
        }
        series.addPoint(l, y);
        series.addPoint(r, y);
        carried = bar.carry;
        if (r > b)
            break;
    }
}

} // namespace samplestat
