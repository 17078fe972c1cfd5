/*
 * Reads the sample from the lines, sorts it and appends it as text, all through the caller's
 * store; appendSeries keeps the store's order, so the sorting has to come before it.
 */
#include "variational_series.h"

#include "extended.h"

#include <algorithm>

namespace samplestat {

void readSample(const SampleList& lines, DecimalSeparator separator, SampleStore& store) {
    for (int i = 0; i < SampleSize; ++i)
        store[static_cast<std::size_t>(i)] = storeAsDouble(readNumber(lines.line(i), separator));
}

void sortIntoSeries(SampleStore& store) { std::sort(store.begin(), store.end()); }

void appendSeries(SampleList& lines, const SampleStore& store, DecimalSeparator separator) {
    lines.append("Вариационный ряд:");
    for (double value : store)
        lines.append(writeNumber(value, separator));
}

} // namespace samplestat
