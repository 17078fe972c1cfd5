#include "plot_description.h"

#include "value_text.h"

#include <algorithm>

namespace samplestat {

namespace {

// The count with its noun in the form the number takes: 1 точка, 2 точки, 5 точек, 11 точек,
// 21 точка.
struct Noun {
    const char* one;
    const char* few;
    const char* many;
};

QString counted(qsizetype count, Noun noun) {
    const qsizetype lastTwo = count % 100;
    const qsizetype last = count % 10;
    const char* form = noun.many;
    if (last == 1 && lastTwo != 11)
        form = noun.one;
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        form = noun.few;
    return QString::number(count) + u' ' + QString::fromUtf8(form);
}

constexpr Noun Points{"точка", "точки", "точек"};
constexpr Noun Bars{"столбец", "столбца", "столбцов"};
constexpr Noun Jumps{"скачок", "скачка", "скачков"};

QString range(const char* axis, double min, double max, DecimalSeparator separator) {
    return QStringLiteral("%1 от %2 до %3")
        .arg(QLatin1String(axis), valueText(min, separator), valueText(max, separator));
}

// Bars drawn whole: a command stopped by an error may leave a bar's first point alone.
qsizetype barCount(const QList<QPointF>& points) { return points.size() / 3; }

// Rises of the staircase: two points in a row at one x and different heights.
qsizetype jumpCount(const QList<QPointF>& points) {
    qsizetype jumps = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        if (points[i].x() == points[i - 1].x() && points[i].y() != points[i - 1].y())
            ++jumps;
    return jumps;
}

// What the points draw, ahead of the points themselves.
QString drawnParts(PlotShape shape, const QList<QPointF>& points) {
    switch (shape) {
    case PlotShape::Histogram: return counted(barCount(points), Bars) + QStringLiteral(", ");
    case PlotShape::Distribution: return counted(jumpCount(points), Jumps) + QStringLiteral(", ");
    case PlotShape::Points: break;
    }
    return {};
}

QString xText(QPointF point, DecimalSeparator separator) {
    return QStringLiteral("x = ") + valueText(point.x(), separator);
}

} // namespace

QString plotDescription(const QString& plotName, PlotShape shape, const QList<QPointF>& points,
                        DecimalSeparator separator) {
    if (points.isEmpty())
        return plotName + QStringLiteral(": нет точек");
    const auto [left, right] = std::minmax_element(
        points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const auto [bottom, top] = std::minmax_element(
        points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    return plotName + QStringLiteral(": ") + drawnParts(shape, points) +
           counted(points.size(), Points) + QStringLiteral(", ") +
           range("x", left->x(), right->x(), separator) + QStringLiteral(", ") +
           range("y", bottom->y(), top->y(), separator);
}

QString pointRole(PlotShape shape, const QList<QPointF>& points, qsizetype index,
                  DecimalSeparator separator) {
    const QPointF point = points[index];
    switch (shape) {
    case PlotShape::Histogram: {
        const qsizetype bar = index / 3;
        if (3 * bar + 2 >= points.size())
            break; // a bar cut short by an error
        return QStringLiteral("столбец %1 из %2: [%3; %4]")
            .arg(bar + 1)
            .arg(barCount(points))
            .arg(valueText(points[3 * bar].x(), separator),
                 valueText(points[3 * bar + 2].x(), separator));
    }
    case PlotShape::Distribution: {
        // A level runs from this point to the next one on its height.
        if (index + 1 < points.size() && points[index + 1].y() == point.y() &&
            points[index + 1].x() > point.x())
            return QStringLiteral("x ∈ (%1; %2]")
                .arg(valueText(point.x(), separator), valueText(points[index + 1].x(), separator));
        break;
    }
    case PlotShape::Points: break;
    }
    return xText(point, separator);
}

} // namespace samplestat
