#pragma once

#include "ordered_points.h"
#include "plot_series.h"

class QLineSeries;

namespace samplestat {

// The chart's line series as the commands' plot series. A line series draws its points in the
// order they were inserted, so each point is inserted where the series' order puts it:
// ascending x, points of equal x in the order they were added.
class ChartSeries : public PlotSeries {
public:
    // Starts from the points the series holds now.
    explicit ChartSeries(QLineSeries& series);

    void clear() override;
    void addPoint(double x, double y) override;

private:
    QLineSeries& series_;
    OrderedPoints points_; // the series' points, to find where the next one goes
};

} // namespace samplestat
