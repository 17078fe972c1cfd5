/*
 * Runs the real command functions on a private copy of the store and on an in-memory list or
 * series, and returns what they left there. A CommandError becomes the prediction's failure text,
 * and the output made before the throw is still collected.
 */
#include "command_oracle.h"

#include "calculate.h"
#include "command_error.h"
#include "memory_sample_list.h"
#include "recording_series.h"

namespace samplestat::testing {

Prediction predictCalculate(const std::vector<std::string>& lines, const SampleStore& store,
                            DecimalSeparator separator) {
    Prediction prediction;
    prediction.store = store;
    MemorySampleList list(lines);
    try {
        calculate(list, prediction.store, separator);
    } catch (const CommandError& error) {
        prediction.failure = error.what();
    }
    // The list starts out holding the input, so with 100 input lines the appended ones begin at
    // index 100.
    prediction.appended.assign(list.lines().begin() + static_cast<std::ptrdiff_t>(lines.size()),
                               list.lines().end());
    return prediction;
}

Prediction predictPlot(PlotBuilder draw, const SampleStore& store,
                       const std::vector<PlotPoint>& pointsBefore) {
    Prediction prediction;
    prediction.store = store;
    RecordingSeries series;
    for (const PlotPoint& point : pointsBefore)
        series.addPoint(point.x, point.y);
    try {
        draw(store, series);
    } catch (const CommandError& error) {
        prediction.failure = error.what();
    }
    prediction.points = series.points();
    return prediction;
}

} // namespace samplestat::testing
