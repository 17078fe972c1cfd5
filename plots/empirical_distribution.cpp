#include "empirical_distribution.h"

#include "extended.h"
#include "extended_precision.h"

namespace samplestat {

namespace {

// A position's share of the sample, as a double.
double share(int position) { return storeAsDouble(divide(position, SampleSize)); }

// The first position after k holding a value strictly greater than x; SampleSize if none.
int nextGreater(const SampleStore& store, int k, double x) {
    int i = k + 1;
    while (i < SampleSize && !(store[static_cast<std::size_t>(i)] > x))
        ++i;
    return i;
}

} // namespace

void drawEmpiricalDistribution(const SampleStore& store, PlotSeries& series) {
    const ExtendedPrecision precision;
    series.clear();
    const double largest = store[SampleSize - 1];
    // k always stands on the first position of a distinct value and only moves forward.
    int k = 0;
    for (;;) {
        const double x = store[static_cast<std::size_t>(k)];
        const int i = nextGreater(store, k, x);
        if (i == SampleSize) {
            // The walk stopped on the first of several equal largest values, with no rise
            // there: the level it reached runs on to them and rises at them to the closing
            // height, so that no step of the staircase slopes.
            series.addPoint(largest, share(k));
            break;
        }
        series.addPoint(x, share(k));
        series.addPoint(x, share(i));
        k = i;
        if (k == SampleSize - 1)
            break;
    }
    series.addPoint(largest, 0.99);
}

} // namespace samplestat
