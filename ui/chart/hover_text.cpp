#include "hover_text.h"

#include "chart_drawing.h"
#include "extended.h"
#include "nearest_point.h"
#include "value_text.h"

#include <algorithm>
#include <cmath>

namespace samplestat {

namespace {

// How near to a step or above a bar's top, in pixels, the cursor still counts as on it.
constexpr double ReachPixels = 4;
// The values a histogram's bars share.
constexpr Extended SampleCount = 100;

// The bar's count of values over the sample's size. A bar's height is its count, whole or a
// half, over the sample's size times its width: the count is the nearest half to
// height * width * size, whatever the roundings on the way.
Extended shareOf(double left, double right, double height) {
    const Extended count = multiply(multiply(height, subtract(right, left)), SampleCount);
    const Extended halves = std::round(multiply(count, 2));
    return divide(divide(halves, 2), SampleCount);
}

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
        return QStringLiteral("Интервал [%1; %2]\nВысота %3\nДоля выборки %4")
            .arg(valueText(left, separator), valueText(right, separator),
                 valueText(height, separator),
                 QString::fromStdString(writeNumber(shareOf(left, right, height), separator)));
    }
    return {};
}

// F(x) is the share of values below x, so each level holds on the half-open interval from the
// rise below it, exclusive, to the next rise, inclusive; at and left of the first rise it is 0.
QString stepText(const QList<QPointF>& points, QPointF value, QPointF perPixel,
                 DecimalSeparator separator) {
    const double reach = ReachPixels * perPixel.y();
    if (!points.isEmpty() && value.x() <= points[0].x() && std::abs(value.y()) <= reach)
        return QStringLiteral("x ≤ %1\nF(x) = 0").arg(valueText(points[0].x(), separator));
    // A step runs from the top of a rise to the next point, when that point is on its level.
    for (qsizetype i = 1; i + 1 < points.size(); i += 2) {
        const QPointF from = points[i], to = points[i + 1];
        if (from.y() != to.y() || value.x() < from.x() || value.x() > to.x())
            continue;
        if (std::abs(value.y() - from.y()) > reach)
            continue;
        return QStringLiteral("x ∈ (%1; %2]\nF(x) = %3")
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

namespace {

// The values one pixel of the plot spans along each axis, each end divided first so a span
// wider than the doubles still has a width.
QPointF valuesPerPixel(const ChartLayout& layout) {
    const QRectF& plot = layout.plot;
    return {layout.x.max / plot.width() - layout.x.min / plot.width(),
            layout.y.max / plot.height() - layout.y.min / plot.height()};
}

QString nearestPointText(const ChartLayout& layout, const QList<QPointF>& points, QPointF position,
                         DecimalSeparator separator) {
    QList<QPointF> positions;
    positions.reserve(points.size());
    for (const QPointF& point : points)
        positions.append(layout.positionOf(point));
    // Half a pixel of slack keeps the points on the plot's edges inside despite rounding.
    const auto nearest =
        nearestPoint(positions, position, layout.plot.adjusted(-0.5, -0.5, 0.5, 0.5));
    return nearest ? pointText(points[*nearest], separator) : QString();
}

} // namespace

QString hoverText(const ChartLayout& layout, const QList<QPointF>& points, PlotShape shape,
                  QPointF position, DecimalSeparator separator) {
    if (layout.plot.isEmpty() || !layout.plot.contains(position))
        return {};
    const QPointF value = layout.valueAt(position);
    const QString text = shapeText(shape, points, value, valuesPerPixel(layout), separator);
    return text.isEmpty() ? nearestPointText(layout, points, position, separator) : text;
}

} // namespace samplestat
