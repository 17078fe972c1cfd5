#pragma once

#include "plot_series.h"

#include <vector>

namespace samplestat {

struct PlotPoint {
    double x;
    double y;
    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// Points in the order the series draws them: ascending x, and points of equal x in the order
// they were added; y plays no part.
class OrderedPoints {
public:
    void clear() { points_.clear(); }
    // Inserts the point after every point of its x or less.
    void add(PlotPoint point);
    const std::vector<PlotPoint>& points() const { return points_; }

private:
    std::vector<PlotPoint> points_;
};

// A plot series that keeps its points in memory, in the order the chart draws them.
class PointsSeries : public PlotSeries {
public:
    void clear() override { points_.clear(); }
    void addPoint(double x, double y) override { points_.add({x, y}); }
    const std::vector<PlotPoint>& points() const { return points_.points(); }

private:
    OrderedPoints points_;
};

} // namespace samplestat
