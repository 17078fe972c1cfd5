#pragma once

#include "plot_series.h"
#include "sample_store.h"

namespace samplestat {

// Draws the empirical distribution function of the sorted store as a staircase: a rise at
// each distinct value from k/100 to i/100 (k values below it, i up to it), closed by the point
// (largest value, 0.99). The rise at the largest value is drawn only when it occurs more than
// once, from the share below it up to 0.99.
void drawEmpiricalDistribution(const SampleStore& store, PlotSeries& series);

} // namespace samplestat
