#pragma once

#include "plot_series.h"
#include "sample_store.h"

namespace samplestat {

// Draws the histogram of ten bars of ten consecutive values of the sorted store: bar m runs
// from the value at position 10(m - 1) - 1 (the smallest value for the first bar) to the
// value at 10m - 1, with height 10 / ((R - L) * 100). R = L raises
// "Floating point division by zero"; the bars before it stay.
void drawEqualProbabilityHistogram(const SampleStore& store, PlotSeries& series);

inline constexpr int EqualProbabilityBars = 10;
inline constexpr int ValuesPerEqualProbabilityBar = SampleSize / EqualProbabilityBars;

struct EqualProbabilityBar {
    double left;
    double right;
};

// Bar m, 1 to EqualProbabilityBars, as the drawing places it.
EqualProbabilityBar equalProbabilityBar(const SampleStore& store, int m);
// 10 / ((R - L) * 100); R = L raises "Floating point division by zero".
double equalProbabilityHeight(EqualProbabilityBar bar);

} // namespace samplestat
