#include "plot_description.h"

#include "value_text.h"

#include <QWidget>
#include <QXYSeries>

#include <algorithm>

namespace samplestat {

namespace {

// 1 точка, 2 точки, 5 точек, 11 точек, 21 точка.
QString pointCount(qsizetype count) {
    const qsizetype lastTwo = count % 100;
    const qsizetype last = count % 10;
    const char* noun = "точек";
    if (last == 1 && lastTwo != 11)
        noun = "точка";
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        noun = "точки";
    return QString::number(count) + u' ' + QString::fromUtf8(noun);
}

QString range(const char* axis, double min, double max, DecimalSeparator separator) {
    return QStringLiteral("%1 от %2 до %3")
        .arg(QLatin1String(axis), valueText(min, separator), valueText(max, separator));
}

} // namespace

QString plotDescription(const QString& plotName, const QList<QPointF>& points,
                        DecimalSeparator separator) {
    if (points.isEmpty())
        return plotName + QStringLiteral(": нет точек");
    const auto [left, right] = std::minmax_element(
        points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const auto [bottom, top] = std::minmax_element(
        points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    return plotName + QStringLiteral(": ") + pointCount(points.size()) + QStringLiteral(", ") +
           range("x", left->x(), right->x(), separator) + QStringLiteral(", ") +
           range("y", bottom->y(), top->y(), separator);
}

void describePlot(QWidget& chart, const QXYSeries& series, const QString& plotName,
                  DecimalSeparator separator) {
    chart.setAccessibleDescription(plotDescription(plotName, series.points(), separator));
}

} // namespace samplestat
