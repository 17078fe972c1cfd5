#include "report_plot.h"

#include "chart_drawing.h"

#include <QPainter>

namespace samplestat {

void drawReportPlot(QPainter& painter, const QRectF& area, const ReportPlot& plot,
                    DecimalSeparator separator) {
    ChartDrawing drawing;
    drawing.title = QString::fromStdString(plot.title);
    drawing.captionX = QString::fromStdString(plot.xCaption);
    drawing.captionY = QString::fromStdString(plot.yCaption);
    drawing.legend = LegendMode::None;
    drawing.separator = separator;
    drawing.font = painter.font();
    if (!plot.failure.empty())
        drawing.notice =
            QStringLiteral("Построение прервано: ") + QString::fromStdString(plot.failure);
    QList<QPointF> points;
    for (const PlotPoint& point : plot.points)
        points << QPointF(point.x, point.y);
    drawChart(painter, area, points, drawing);
}

} // namespace samplestat
