#include "chart_series.h"

#include <QLineSeries>

#include <utility>

namespace samplestat {

void ChartSeries::clear() {
    points_.clear();
    started_ = true;
}

void ChartSeries::addPoint(double x, double y) {
    if (!started_) {
        for (const QPointF& point : series_.points())
            points_.add({point.x(), point.y()});
        started_ = true;
    }
    points_.add({x, y});
}

void ChartSeries::handOver() {
    if (!started_)
        return;
    // Taken out first: whatever happens below, the next command starts from the line series.
    const OrderedPoints points = std::exchange(points_, OrderedPoints());
    started_ = false;
    QList<QPointF> handed;
    handed.reserve(static_cast<qsizetype>(points.points().size()));
    for (const PlotPoint& point : points.points())
        handed.append(QPointF(point.x, point.y));
    series_.replace(handed);
}

} // namespace samplestat
