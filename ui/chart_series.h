#pragma once

#include "ordered_points.h"
#include "plot_series.h"

#include <QList>
#include <QPointF>

#include <functional>

namespace samplestat {

// The chart's line series as the commands' plot series. The chart joins its points in the
// order it holds them, so the points are kept in the series' order (ascending x, points of
// equal x in the order they were added) and handed to the chart in one call by handOver(): one
// change, one layout, however many points a command adds. runCommand calls it once the command
// has ended, also when it failed part-way, so the points added before the failure stay. A
// command therefore makes its own series.
class ChartSeries : public PlotSeries {
public:
    using HandOver = std::function<void(const QList<QPointF>& points)>;

    // Starts from the points the chart's series holds now; handOver gives it the new ones.
    ChartSeries(const QList<QPointF>& points, HandOver handOver);
    ChartSeries(const ChartSeries&) = delete;
    ChartSeries& operator=(const ChartSeries&) = delete;

    void clear() override;
    void addPoint(double x, double y) override;
    // Gives the chart's series the points, if the command changed them.
    void handOver();

private:
    HandOver handOver_;
    OrderedPoints points_; // the series' points as they will be
    bool changed_ = false;
};

} // namespace samplestat
