#pragma once

#include "ordered_points.h"
#include "plot_series.h"

#include <vector>

namespace samplestat::testing {

// A plot series that keeps its points in the series' order, as the chart draws them.
class RecordingSeries : public PlotSeries {
public:
    void clear() override { points_.clear(); }
    void addPoint(double x, double y) override { points_.add({x, y}); }
    const std::vector<PlotPoint>& points() const { return points_.points(); }

private:
    OrderedPoints points_;
};

} // namespace samplestat::testing
