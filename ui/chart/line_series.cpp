#include "line_series.h"

namespace samplestat {

void LineSeries::replace(const QList<QPointF>& points) {
    points_ = points;
    emit pointsChanged();
}

} // namespace samplestat
