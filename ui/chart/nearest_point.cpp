/*
 * Scans the positions once, keeping the index and squared distance of the best one inside the area
 * so far.
 */
#include "nearest_point.h"

#include <limits>

namespace samplestat {

namespace {

double squaredDistance(QPointF a, QPointF b) {
    const QPointF d = a - b;
    return QPointF::dotProduct(d, d);
}

} // namespace

std::optional<qsizetype> nearestPoint(const QList<QPointF>& positions, QPointF target,
                                      const QRectF& area) {
    std::optional<qsizetype> nearest;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < positions.size(); ++i) {
        const double distance = squaredDistance(positions[i], target);
        // The strict comparison keeps the first of equal distances, and a NaN distance compares
        // false, so it is not chosen.
        if (area.contains(positions[i]) && distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace samplestat
