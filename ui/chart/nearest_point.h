#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace samplestat {

// The index of the position nearest to target among those inside area (edges included), by
// distance in the plane; the first of equally near ones; nothing when none is inside.
std::optional<qsizetype> nearestPoint(const QList<QPointF>& positions, QPointF target,
                                      const QRectF& area);

} // namespace samplestat
