#include "chart_series.h"

#include <QLineSeries>

namespace samplestat {

ChartSeries::ChartSeries(QLineSeries& series) : series_(series) {
    for (const QPointF& point : series.points())
        points_.add({point.x(), point.y()});
}

void ChartSeries::clear() {
    points_.clear();
    series_.clear();
}

void ChartSeries::addPoint(double x, double y) {
    const std::size_t index = points_.add({x, y});
    series_.insert(static_cast<int>(index), QPointF(x, y));
}

} // namespace samplestat
