#include "hover_text.h"

#include "extended.h"
#include "nearest_point.h"
#include "value_text.h"

#include <QChart>
#include <QValueAxis>
#include <QXYSeries>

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

namespace {

const QValueAxis* attachedAxis(QXYSeries& series, Qt::Orientation orientation) {
    for (QAbstractAxis* axis : series.attachedAxes())
        if (axis->orientation() == orientation)
            return qobject_cast<const QValueAxis*>(axis);
    return nullptr;
}

// The values one pixel of the plot area spans along each axis, each end divided first so a
// span wider than the doubles still has a width.
QPointF valuesPerPixel(QXYSeries& series, const QRectF& plotArea) {
    const QValueAxis* x = attachedAxis(series, Qt::Horizontal);
    const QValueAxis* y = attachedAxis(series, Qt::Vertical);
    if (!x || !y)
        return {};
    return {x->max() / plotArea.width() - x->min() / plotArea.width(),
            y->max() / plotArea.height() - y->min() / plotArea.height()};
}

QString nearestPointText(QChart& chart, QXYSeries& series, const QList<QPointF>& points,
                         QPointF position, DecimalSeparator separator) {
    QList<QPointF> positions;
    positions.reserve(points.size());
    for (const QPointF& point : points)
        positions.append(chart.mapToPosition(point, &series));
    // Half a pixel of slack keeps the points on the plot area's edges, where fitted axes put
    // the extreme ones, inside despite rounding.
    const auto nearest =
        nearestPoint(positions, position, chart.plotArea().adjusted(-0.5, -0.5, 0.5, 0.5));
    return nearest ? pointText(points[*nearest], separator) : QString();
}

} // namespace

QString hoverText(QChart& chart, QXYSeries& series, PlotShape shape, QPointF position,
                  DecimalSeparator separator) {
    const QRectF plotArea = chart.plotArea();
    if (plotArea.isEmpty())
        return {};
    const QList<QPointF> points = series.points();
    const QPointF value = chart.mapToValue(position, &series);
    const QString text =
        shapeText(shape, points, value, valuesPerPixel(series, plotArea), separator);
    return text.isEmpty() ? nearestPointText(chart, series, points, position, separator) : text;
}

} // namespace samplestat
