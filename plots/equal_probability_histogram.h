#pragma once

#include "plot_series.h"
#include "sample_store.h"

namespace samplestat {

// Draws the histogram of ten bars of ten consecutive values of the sorted store: bar m runs
// from the value at position 10(m - 1) - 1 (the smallest value for the first bar) to the
// value at 10m - 1, with height 10 / ((R - L) * 100). R = L raises
// "Floating point division by zero"; the bars before it stay.
void drawEqualProbabilityHistogram(const SampleStore& store, PlotSeries& series);

} // namespace samplestat
