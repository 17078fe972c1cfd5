#pragma once

#include "number_text.h"
#include "sample_list.h"
#include "sample_store.h"

namespace samplestat {

// The calculate command: reads and sorts the sample into the store, then appends the
// variational series and the point estimates (109 lines).
void calculate(SampleList& lines, SampleStore& store, DecimalSeparator separator);

} // namespace samplestat
