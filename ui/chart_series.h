#pragma once

#include "ordered_points.h"
#include "plot_series.h"

class QLineSeries;

namespace samplestat {

// The chart's line series as the commands' plot series. A line series draws its points in the
// order it holds them, so the points are kept in the series' order (ascending x, points of
// equal x in the order they were added) and handed to the line series in one call by
// handOver(): one change, one relayout, however many points a command adds. runCommand calls it
// once the command has ended, also when it failed part-way, so the points added before the
// failure stay. A command therefore makes its own series.
class ChartSeries : public PlotSeries {
public:
    // Starts from the points the series holds now.
    explicit ChartSeries(QLineSeries& series);
    ChartSeries(const ChartSeries&) = delete;
    ChartSeries& operator=(const ChartSeries&) = delete;

    void clear() override;
    void addPoint(double x, double y) override;
    // Gives the line series the points, if the command changed them.
    void handOver();

private:
    QLineSeries& series_;
    OrderedPoints points_; // the series' points as they will be
    bool changed_ = false;
};

} // namespace samplestat
