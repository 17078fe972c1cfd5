#pragma once

#include "number_text.h"
#include "sample_list.h"
#include "sample_store.h"

namespace samplestat {

// Reads lines 0 to SampleSize - 1 and stores each value as a double as soon as it is read.
// An invalid line or a value too large for a double stops the reading there: the entries
// before it hold the new values, the rest keep theirs. The error's cause names the line and
// its text.
void readSample(const SampleList& lines, DecimalSeparator separator, SampleStore& store);

// Sorts the store in place into the variational series.
void sortIntoSeries(SampleStore& store);

// Appends "Вариационный ряд:" and the number text of every value, smallest first.
void appendSeries(SampleList& lines, const SampleStore& store, DecimalSeparator separator);

} // namespace samplestat
