#include "report_plot.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace samplestat {

namespace {

QString written(double value, DecimalSeparator separator) {
    return QString::fromStdString(writeNumber(value, separator));
}

struct Span {
    double low;
    double high;
};

using Coordinate = double PlotPoint::*;

Span spanOf(const std::vector<PlotPoint>& points, Coordinate coordinate) {
    Span span{points.front().*coordinate, points.front().*coordinate};
    for (const PlotPoint& point : points) {
        span.low = std::min(span.low, point.*coordinate);
        span.high = std::max(span.high, point.*coordinate);
    }
    return span;
}

double placed(double value, Span span, double from, double to) {
    if (span.high == span.low)
        return (from + to) / 2;
    return from + (value - span.low) / (span.high - span.low) * (to - from);
}

} // namespace

void drawReportPlot(QPainter& painter, const QRectF& area, const ReportPlot& plot,
                    DecimalSeparator separator) {
    painter.save();
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    QFont titleFont = painter.font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line * 1.5),
                     Qt::AlignHCenter | Qt::AlignVCenter, QString::fromStdString(plot.title));
    QFont plain = titleFont;
    plain.setBold(false);
    painter.setFont(plain);

    double labelWidth = line * 2;
    if (!plot.points.empty()) {
        const Span ys = spanOf(plot.points, &PlotPoint::y);
        for (double y : {ys.low, ys.high})
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(written(y, separator)));
    }
    const double left = labelWidth + line * 0.5;
    const QRectF frame(area.left() + left, area.top() + line * 2.5, area.width() - left - line * 2,
                       area.height() - line * 5);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(frame);
    painter.drawText(QRectF(area.left(), frame.top() - line * 1.5, line * 4, line),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(plot.yCaption));
    painter.drawText(QRectF(frame.right() + line * 0.3, frame.bottom() - line / 2, line * 2, line),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(plot.xCaption));
    if (!plot.failure.empty())
        painter.drawText(frame, Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromStdString(plot.failure));
    if (!plot.points.empty()) {
        const Span xs = spanOf(plot.points, &PlotPoint::x);
        const Span ys = spanOf(plot.points, &PlotPoint::y);
        QPolygonF polyline;
        for (const PlotPoint& point : plot.points)
            polyline << QPointF(placed(point.x, xs, frame.left(), frame.right()),
                                placed(point.y, ys, frame.bottom(), frame.top()));
        painter.setPen(QPen(Qt::black, line / 12));
        painter.drawPolyline(polyline);
        painter.setPen(QPen(Qt::black, 0));
        for (double x : {xs.low, xs.high})
            painter.drawText(QRectF(placed(x, xs, frame.left(), frame.right()) - line * 4,
                                    frame.bottom() + line * 0.2, line * 8, line),
                             Qt::AlignHCenter | Qt::AlignTop, written(x, separator));
        for (double y : {ys.low, ys.high})
            painter.drawText(QRectF(area.left(),
                                    placed(y, ys, frame.bottom(), frame.top()) - line / 2,
                                    labelWidth, line),
                             Qt::AlignRight | Qt::AlignVCenter, written(y, separator));
    }
    painter.restore();
}

} // namespace samplestat
