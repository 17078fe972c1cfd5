#include "hover_text.h"

#include "extended.h"
#include "value_text.h"

#include <algorithm>
#include <cmath>

namespace samplestat {

namespace {

// How near to a step or above a bar's top, in pixels, the cursor still counts as on it.
constexpr double ReachPixels = 4;

bool isHistogram(const QList<QPointF>& points) {
    if (points.isEmpty() || points.size() % 3 != 0)
        return false;
    for (qsizetype i = 0; i < points.size(); i += 3) {
        const QPointF foot = points[i], rise = points[i + 1], top = points[i + 2];
        if (foot.y() != 0 || foot.x() != rise.x() || rise.y() != top.y())
            return false;
    }
    return true;
}

bool isDistribution(const QList<QPointF>& points) {
    if (points.size() < 3 || points.size() % 2 != 1)
        return false;
    for (qsizetype i = 0; i + 1 < points.size(); i += 2) {
        const QPointF from = points[i], to = points[i + 1];
        if (from.x() != to.x() || !(from.y() < to.y()))
            return false;
        if (i > 0 && from.y() != points[i - 1].y())
            return false; // each rise starts from the level the last one reached
    }
    return true;
}

QString barText(const QList<QPointF>& points, QPointF value, QPointF perPixel,
                DecimalSeparator separator) {
    for (qsizetype i = 0; i < points.size(); i += 3) {
        const double left = points[i].x(), right = points[i + 2].x();
        const double height = points[i + 1].y();
        const double reach = ReachPixels * perPixel.y();
        if (!(left < right) || value.x() < left || value.x() > right)
            continue;
        if (value.y() < std::min(0.0, height) - reach || value.y() > std::max(0.0, height) + reach)
            continue;
        const Extended share = multiply(height, subtract(right, left));
        return QStringLiteral("Интервал [%1; %2]\nВысота %3\nДоля выборки %4")
            .arg(valueText(left, separator), valueText(right, separator),
                 valueText(height, separator),
                 QString::fromStdString(writeNumber(share, separator)));
    }
    return {};
}

QString stepText(const QList<QPointF>& points, QPointF value, QPointF perPixel,
                 DecimalSeparator separator) {
    // A step runs from the top of a rise to the next point, when that point is on its level.
    for (qsizetype i = 1; i + 1 < points.size(); i += 2) {
        const QPointF from = points[i], to = points[i + 1];
        if (from.y() != to.y() || value.x() < from.x() || value.x() > to.x())
            continue;
        if (std::abs(value.y() - from.y()) > ReachPixels * perPixel.y())
            continue;
        return QStringLiteral("x ∈ [%1; %2)\nF(x) = %3")
            .arg(valueText(from.x(), separator), valueText(to.x(), separator),
                 valueText(from.y(), separator));
    }
    return {};
}

} // namespace

QString shapeText(const QList<QPointF>& points, QPointF value, QPointF perPixel,
                  DecimalSeparator separator) {
    if (isDistribution(points))
        return stepText(points, value, perPixel, separator);
    if (isHistogram(points))
        return barText(points, value, perPixel, separator);
    return {};
}

} // namespace samplestat
