#include "chart_layout.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>

#include <algorithm>
#include <cmath>

namespace samplestat {

namespace {

// Room between the plot area (with the half of its last label that stands out) and the
// legend, and between the legend and the view's right edge.
constexpr int LegendGap = 4;
constexpr int LegendInset = 2;

LayoutInputs::Axis axisInputs(QCategoryAxis& axis) {
    LayoutInputs::Axis inputs{
        axis.min(), axis.max(), axis.startValue(), axis.categoriesLabels(), {}};
    inputs.ends.reserve(inputs.labels.size());
    for (const QString& label : inputs.labels)
        inputs.ends.append(axis.endValue(label));
    return inputs;
}

} // namespace

QRect viewportRect(const QChartView& view, QRectF inChart) {
    return view.mapFromScene(view.chart()->mapToScene(inChart)).boundingRect();
}

QRect plotRectInViewport(const QChartView& view) {
    return viewportRect(view, view.chart()->plotArea());
}

QRect panelRectInViewport(const QChartView& view) {
    QChart* chart = view.chart();
    qreal left = 0, top = 0, right = 0, bottom = 0;
    chart->layout()->getContentsMargins(&left, &top, &right, &bottom);
    const QRectF panel = QRectF(QPointF(0, 0), chart->size()).adjusted(left, top, -right, -bottom);
    return viewportRect(view, panel);
}

LayoutInputs layoutInputs(QChart& chart, QCategoryAxis& x, QCategoryAxis& y, int legendEntriesWidth,
                          QRect viewport) {
    return {chart.size(),  chart.margins(),    axisInputs(x),
            axisInputs(y), legendEntriesWidth, viewport};
}

int mostLegendWidth(int widthWithRightMargin, int viewWidth) {
    return widthWithRightMargin - viewWidth / 2 - LegendGap - LegendInset;
}

LegendRoom legendRoom(int entriesWidth, int mostWidth, QMargins baseMargins) {
    LegendRoom room{std::clamp(entriesWidth, 0, std::max(mostWidth, 0)), baseMargins};
    if (room.width > 0)
        room.margins.setRight(std::max(baseMargins.right(), room.width + LegendGap + LegendInset));
    return room;
}

QRect legendGeometry(int legendWidth, QRect viewportGeometry, QRect panelInViewport,
                     QRect plotInViewport) {
    const QRect plot = plotInViewport.translated(viewportGeometry.topLeft());
    const QRect panel = panelInViewport.translated(viewportGeometry.topLeft());
    return {panel.right() + 1 - LegendInset - legendWidth, plot.top(), legendWidth, plot.height()};
}

double wholePixelWidth(double width, double pixelRatio) {
    return std::max(1.0, std::round(width * pixelRatio)) / pixelRatio;
}

QRectF alignedPlotArea(QRectF automatic) {
    const double left = std::ceil(automatic.left() - 0.5) + 0.5;
    const double top = std::ceil(automatic.top() - 0.5) + 0.5;
    return {left, top, std::floor(automatic.right() - left), std::floor(automatic.bottom() - top)};
}

} // namespace samplestat
