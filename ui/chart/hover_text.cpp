#include "hover_text.h"

#include "extended.h"
#include "value_text.h"

#include <algorithm>
#include <cmath>

namespace samplestat {

namespace {

// How near to a step or above a bar's top, in pixels, the cursor still counts as on it.
constexpr double ReachPixels = 4;

QString barText(const QList<QPointF>& points, QPointF value, QPointF perPixel,
                DecimalSeparator separator) {
    // A bar cut short by an error part-way through its command has no top yet.
    for (qsizetype i = 0; i + 2 < points.size(); i += 3) {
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

QString shapeText(PlotShape shape, const QList<QPointF>& points, QPointF value, QPointF perPixel,
                  DecimalSeparator separator) {
    switch (shape) {
    case PlotShape::Histogram: return barText(points, value, perPixel, separator);
    case PlotShape::Distribution: return stepText(points, value, perPixel, separator);
    case PlotShape::Points: break;
    }
    return {};
}

} // namespace samplestat
