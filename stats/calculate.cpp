#include "calculate.h"

#include "extended_precision.h"
#include "point_estimates.h"
#include "variational_series.h"

namespace samplestat {

void calculate(SampleList& lines, SampleStore& store, DecimalSeparator separator) {
    const ExtendedPrecision precision;
    readSample(lines, separator, store);
    sortIntoSeries(store);
    appendSeries(lines, store, separator);
    appendPointEstimates(lines, store, separator);
}

} // namespace samplestat
