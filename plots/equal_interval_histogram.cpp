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

EqualIntervalBars::EqualIntervalBars(const SampleStore& store)
    : store_(store), largest_(store[SampleSize - 1]),
      width_(storeAsDouble(divide(subtract(largest_, store[0]), 10))), right_(store[0]) {}

bool EqualIntervalBars::next() {
    if (done_ || bars_ == MaxEqualIntervalBars)
        return false;
    left_ = right_;
    right_ = storeAsDouble(add(right_, width_));
    // A width too small to move the edge would never reach b; the bars given stay.
    if (width_ != 0 && right_ == left_) {
        done_ = true;
        return false;
    }
    const BarCount bar = countBar(store_, left_, right_, bars_ == 0, carried_);
    count_ = bar.count;
    carried_ = bar.carry;
    ++bars_;
    done_ = right_ > largest_;
    return true;
}

double EqualIntervalBars::height() const {
    try {
        return storeAsDouble(divide(count_, multiply(100, width_)));
    } catch (CommandError& error) {
        // Every bar's width is a tenth of the range from the smallest to the largest value.
        error.cause().step = FailingStep::BarHeight;
        error.cause().bar = {bars_, left_, right_, 1, SampleSize, store_[0], largest_};
        throw;
    }
}

void drawEqualIntervalHistogram(const SampleStore& store, PlotSeries& series) {
    const ExtendedPrecision precision;
    series.clear();
    for (EqualIntervalBars bars(store); bars.next();) {
        series.addPoint(bars.left(), 0);
        const double y = bars.height();
        series.addPoint(bars.left(), y);
        series.addPoint(bars.right(), y);
    }
}

} // namespace samplestat
