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

} // namespace samplestat
