#include "chart_series.h"

#include <utility>

namespace samplestat {

ChartSeries::ChartSeries(const QList<QPointF>& points, HandOver handOver)
    : handOver_(std::move(handOver)) {
    for (const QPointF& point : points)
        points_.add({point.x(), point.y()});
}

void ChartSeries::handOver() {
    if (!changed_)
        return;
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(points_.points().size()));
    for (const PlotPoint& point : points_.points())
        points.append(QPointF(point.x, point.y));
    handOver_(points);
    changed_ = false;
}

void ChartSeries::clear() {
    points_.clear();
    changed_ = true;
}

void ChartSeries::addPoint(double x, double y) {
    points_.add({x, y});
    changed_ = true;
}

} // namespace samplestat
