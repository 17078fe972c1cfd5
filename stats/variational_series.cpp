#include "variational_series.h"

#include "command_error.h"
#include "extended.h"

#include <algorithm>

namespace samplestat {

void readSample(const SampleList& lines, DecimalSeparator separator, SampleStore& store) {
    for (int i = 0; i < SampleSize; ++i) {
        std::string text = lines.line(i);
        try {
            store[static_cast<std::size_t>(i)] = storeAsDouble(readNumber(text, separator));
        } catch (CommandError& error) {
            FailureCause& cause = error.cause();
            cause.step = FailingStep::ReadingLine;
            cause.line = i;
            cause.lineText = std::move(text);
            throw;
        }
    }
}

void sortIntoSeries(SampleStore& store) { std::sort(store.begin(), store.end()); }

void appendSeries(SampleList& lines, const SampleStore& store, DecimalSeparator separator) {
    lines.append("Вариационный ряд:");
    for (double value : store)
        lines.append(writeNumber(value, separator));
}

} // namespace samplestat
