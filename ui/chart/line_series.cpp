#include "line_series.h"

namespace samplestat {

void LineSeries::replace(const QList<QPointF>& points) {
    points_ = points;
    emit pointsChanged();
}

void LineSeries::append(QPointF point) {
    points_.append(point);
    emit pointsChanged();
}

} // namespace samplestat
