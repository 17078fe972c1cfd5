#pragma once

#include "plot_series.h"
#include "sample_store.h"

namespace samplestat {

// Draws the histogram of bars of width h = (b - a) / 10 from the smallest value a to past the
// largest value b. Each edge is the previous edge plus h, rounded to double. A value on an
// edge shared by two bars counts one half in each; values equal to a count fully in the
// first bar. Each bar is drawn as (l, 0), (l, y), (r, y) with y = n / (100 h).
// b = a raises "Floating point division by zero" after the point (a, 0).
void drawEqualIntervalHistogram(const SampleStore& store, PlotSeries& series);

// No run draws more bars than this, whatever the store holds.
inline constexpr int MaxEqualIntervalBars = 10'000;

// The histogram's bars one at a time, counted as the drawing counts them:
//   for (EqualIntervalBars bars(store); bars.next();) use(bars.left(), bars.count(), ...);
class EqualIntervalBars {
public:
    explicit EqualIntervalBars(const SampleStore& store);

    // Moves to the next bar; false once the bar past the largest value has been given, or
    // when the width is too small to move an edge.
    bool next();
    double left() const { return left_; }
    double right() const { return right_; }
    // The values in the bar; may hold halves.
    double count() const { return count_; }
    // n / (100 h); raises "Floating point division by zero" when h = 0.
    double height() const;

private:
    const SampleStore& store_;
    double largest_;
    double width_;
    double left_ = 0;
    double right_;
    double count_ = 0;
    double carried_ = 0; // the halves the last right edge passed on
    int bars_ = 0;
    bool done_ = false;
};

} // namespace samplestat
