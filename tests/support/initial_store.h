#pragma once

#include "initial_sample.h"
#include "memory_sample_list.h"
#include "sample_store.h"
#include "variational_series.h"

namespace samplestat::testing {

// The store as the plot commands find it once the initial sample is calculated: the designed
// values sorted into the variational series.
inline SampleStore initialSample() {
    MemorySampleList lines(initialSampleLines(DecimalSeparator::comma()));
    SampleStore store{};
    readSample(lines, DecimalSeparator::comma(), store);
    sortIntoSeries(store);
    return store;
}

} // namespace samplestat::testing
