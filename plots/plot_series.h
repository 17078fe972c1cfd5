#pragma once

namespace samplestat {

// The chart's one line series, as the plot commands see it. The series keeps its points in
// ascending x; a point whose x equals that of points already present goes after them.
class PlotSeries {
public:
    virtual ~PlotSeries() = default;
    virtual void clear() = 0;
    virtual void addPoint(double x, double y) = 0;
};

} // namespace samplestat
