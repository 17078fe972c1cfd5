#pragma once

#include "ordered_points.h"
#include "plot_series.h"

class QLineSeries;

namespace samplestat {

// The chart's line series as the commands' plot series. A line series draws its points in the
// order it holds them, so the points are kept in the series' order (ascending x, points of
// equal x in the order they were added) and given to the line series in one call by
// handOver(): one change, one relayout, however many points a command adds. The command's
// runner hands them over once the command has ended, also when it failed part-way, so the
// points added before the error stay. Destroying the object hands nothing over.
class ChartSeries : public PlotSeries {
public:
    // Starts from the points the series holds when the first point is added.
    explicit ChartSeries(QLineSeries& series) : series_(series) {}
    ChartSeries(const ChartSeries&) = delete;
    ChartSeries& operator=(const ChartSeries&) = delete;

    void clear() override;
    void addPoint(double x, double y) override;

    // Gives the line series the points, if they changed, and starts again from what it holds.
    // Running out of memory here leaves the line series as it was.
    void handOver();

private:
    QLineSeries& series_;
    OrderedPoints points_; // the series' points as they will be, once started
    bool started_ = false; // whether points_ holds them
};

} // namespace samplestat
