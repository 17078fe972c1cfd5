#pragma once

#include "number_text.h"
#include "sample_list.h"
#include "sample_store.h"

namespace samplestat {

// Appends the mean, the unbiased and the biased variance and the standard deviation of the
// sorted store, each under its label. The mean and the sum of squared deviations are
// accumulated as doubles in series order; the quotients and the root are written from their
// extended results without being stored.
void appendPointEstimates(SampleList& lines, const SampleStore& store, DecimalSeparator separator);

} // namespace samplestat
