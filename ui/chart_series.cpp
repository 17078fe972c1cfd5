/*
 * Edits touch only the ordered copy and set a flag, which handOver() reads to decide whether to
 * replace the line series' points.
 */
#include "chart_series.h"

#include <QLineSeries>

namespace samplestat {

ChartSeries::ChartSeries(QLineSeries& series) : series_(series) {
    // Loading leaves changed_ false, so a command that edits nothing causes no replacement.
    for (const QPointF& point : series.points())
        points_.add({point.x(), point.y()});
}

void ChartSeries::handOver() {
    if (!changed_)
        return;
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(points_.points().size()));
    for (const PlotPoint& point : points_.points())
        points.append(QPointF(point.x, point.y));
    series_.replace(points);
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
