#pragma once

#include "number_text.h"
#include "ordered_points.h"
#include "plot_series.h"
#include "sample_store.h"

#include <optional>
#include <string>
#include <vector>

namespace samplestat::testing {

using PlotBuilder = void (*)(const SampleStore&, PlotSeries&);

// What a command should do, found by running the core on copies of what the window holds.
struct Prediction {
    std::optional<std::string> failure; // the error's message
    std::vector<std::string> appended;  // the lines the command appends, before any failure
    std::vector<PlotPoint> points;      // the series afterwards
    SampleStore store{};                // the sample store afterwards
};

// The calculate command on the memo's first lines (each given as the memo hands it over).
Prediction predictCalculate(const std::vector<std::string>& lines, const SampleStore& store,
                            DecimalSeparator separator);

// A plot command on the store, with the series holding these points before.
Prediction predictPlot(PlotBuilder draw, const SampleStore& store,
                       const std::vector<PlotPoint>& pointsBefore);

} // namespace samplestat::testing
