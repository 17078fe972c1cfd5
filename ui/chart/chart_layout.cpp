#include "chart_layout.h"

#include "axis_ticks.h"
#include "point_legend.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsLayout>

#include <algorithm>
#include <cmath>

namespace samplestat {

namespace {

// Room between the plot area (with the half of its last label that stands out) and the
// legend, and between the legend and the view's right edge.
constexpr int LegendGap = 4;
constexpr int LegendInset = 2;

ChartLayout::Inputs::Axis axisInputs(QCategoryAxis& axis) {
    ChartLayout::Inputs::Axis inputs{
        axis.min(), axis.max(), axis.startValue(), axis.categoriesLabels(), {}};
    inputs.ends.reserve(inputs.labels.size());
    for (const QString& label : inputs.labels)
        inputs.ends.append(axis.endValue(label));
    return inputs;
}

// A rectangle of the chart's coordinates in the view's viewport, in whole pixels.
QRect viewportRect(const QChartView& view, QRectF inChart) {
    return view.mapFromScene(view.chart()->mapToScene(inChart)).boundingRect();
}

// The legend's share of the view and the chart's margins that make room for it.
struct LegendRoom {
    int width = 0; // 0: no legend
    QMargins margins;
};

// The room for a legend whose entries need entriesWidth and which may take mostWidth.
LegendRoom legendRoom(int entriesWidth, int mostWidth, QMargins baseMargins) {
    LegendRoom room{std::clamp(entriesWidth, 0, std::max(mostWidth, 0)), baseMargins};
    if (room.width > 0)
        room.margins.setRight(std::max(baseMargins.right(), room.width + LegendGap + LegendInset));
    return room;
}

// The most width the legend may take out of the chart's right margin: the plot area's width
// with that margin added back, less half the view's width and the gaps around the legend.
int mostLegendWidth(int widthWithRightMargin, int viewWidth) {
    return widthWithRightMargin - viewWidth / 2 - LegendGap - LegendInset;
}

// A widget shown (the legend, or its scroll bar when the entries outgrow it) asks for its
// first paint by a posted event, which would run after the paint already asked for and paint
// it again: delivered now, it paints with the chart.
void joinPendingPaint(QWidget& widget) {
    QCoreApplication::sendPostedEvents(&widget, QEvent::UpdateLater);
    for (QWidget* child : widget.findChildren<QWidget*>())
        QCoreApplication::sendPostedEvents(child, QEvent::UpdateLater);
}

// The plot area Qt laid out, with edges half a pixel inside its own: Qt clips the series to
// the plot area widened to the next whole pixel, so a line along an edge on a whole pixel
// would lose the half of its pen outside, and at some scales of the screen all of it.
QRectF alignedPlotArea(QRectF automatic) {
    const double left = std::ceil(automatic.left() - 0.5) + 0.5;
    const double top = std::ceil(automatic.top() - 0.5) + 0.5;
    return {left, top, std::floor(automatic.right() - left), std::floor(automatic.bottom() - top)};
}

} // namespace

ChartLayout::ChartLayout(QChartView& view, QCategoryAxis& labelsX, QCategoryAxis& labelsY,
                         PointLegend& legend)
    : view_(view), labelsX_(labelsX), labelsY_(labelsY), legend_(legend),
      baseMargins_(view.chart()->margins()) {}

QRect ChartLayout::plotArea() const { return viewportRect(view_, currentPlotArea()); }

QRectF ChartLayout::currentPlotArea() const {
    return mode_ == Mode::Computed ? automaticPlotArea() : view_.chart()->plotArea();
}

QRectF ChartLayout::content() const {
    QChart* chart = view_.chart();
    qreal left = 0, top = 0, right = 0, bottom = 0;
    chart->layout()->getContentsMargins(&left, &top, &right, &bottom);
    const QMargins margins = chart->margins();
    return QRectF(QPointF(0, 0), chart->size())
        .adjusted(left + margins.left(), top + margins.top(), -right - margins.right(),
                  -bottom - margins.bottom());
}

double ChartLayout::widestLabelY() const {
    const QFontMetricsF metrics(labelsY_.labelsFont());
    double widest = 0;
    for (const QString& label : labelsY_.categoriesLabels())
        widest = std::max(widest, metrics.horizontalAdvance(label));
    return widest;
}

bool ChartLayout::knowsPaddings() const {
    const QChart* chart = view_.chart();
    return hasPaddings_ && paddings_.fontX == labelsX_.labelsFont() &&
           paddings_.fontY == labelsY_.labelsFont() && paddings_.titleFont == chart->titleFont() &&
           paddings_.title == chart->title();
}

void ChartLayout::pass() {
    QGraphicsLayout* layout = view_.chart()->layout();
    layout->invalidate(); // a null plot area alone does not lay out anew
    layout->activate();
}

void ChartLayout::learnPaddings() {
    const QChart* chart = view_.chart();
    const QRectF plot = chart->plotArea();
    const QRectF around = content();
    paddings_ = {labelsX_.labelsFont(),
                 labelsY_.labelsFont(),
                 chart->titleFont(),
                 chart->title(),
                 plot.left() - around.left() - widestLabelY(),
                 plot.top() - around.top(),
                 around.right() - plot.right(),
                 around.bottom() - plot.bottom()};
    hasPaddings_ = true;
}

QRectF ChartLayout::automaticPlotArea() const {
    return content().adjusted(paddings_.left + widestLabelY(), paddings_.top, -paddings_.right,
                              -paddings_.bottom);
}

QRect ChartLayout::panel() const {
    QChart* chart = view_.chart();
    qreal left = 0, top = 0, right = 0, bottom = 0;
    chart->layout()->getContentsMargins(&left, &top, &right, &bottom);
    const QRectF panel = QRectF(QPointF(0, 0), chart->size()).adjusted(left, top, -right, -bottom);
    return viewportRect(view_, panel);
}

// Qt shares out among an axis' labels the length of the chart's content across, and no less
// than the plot's height up; across, it hides a label that reaches left of the content.
LabelSpace ChartLayout::labelRoom(bool across, double lineHeight) const {
    const QChart* chart = view_.chart();
    const QRectF plot = currentPlotArea();
    // Before the first layout the plot area is empty: any labels do until it has a size.
    const double length = std::max(across ? plot.width() : plot.height(), 1.0);
    LabelSpace room{length, length, lineHeight};
    if (across) {
        const QRectF content = chart->geometry().marginsRemoved(chart->margins());
        room.labelsLength = std::max(content.width(), length);
        room.before = std::max(plot.left() - content.left(), 0.0);
    }
    return room;
}

bool ChartLayout::isOwed() const { return laidOutFor_ != inputs(); }

void ChartLayout::begin(bool byPasses) {
    mode_ = byPasses || !knowsPaddings() ? Mode::Passes : Mode::Computed;
    if (mode_ == Mode::Passes) {
        view_.chart()->setPlotArea(QRectF()); // Qt's own plot area again
        pass();
    }
}

void ChartLayout::labelsChanged() {
    if (mode_ == Mode::Passes)
        pass();
}

// The legend's width depends on the plot area's height (a scroll bar or not), which does not
// depend on the margin, so the two settle at once.
void ChartLayout::makeRoomForLegend() {
    QChart* chart = view_.chart();
    const QRect plot = plotArea();
    const int entries = legend_.widthFor(plot.height());
    const int viewWidth = view_.viewport()->width();
    // The plot area widens by what the right margin narrows, give or take the last label's
    // overhang: a second round corrects the estimate.
    int most = mostLegendWidth(plot.width() + chart->margins().right(), viewWidth);
    for (int round = 0; round < 2; ++round) {
        const LegendRoom room = legendRoom(entries, most, baseMargins_);
        if (chart->margins() != room.margins) {
            chart->setMargins(room.margins);
            if (mode_ == Mode::Passes)
                chart->layout()->activate();
        }
        const int missing = viewWidth / 2 - static_cast<int>(currentPlotArea().width());
        legendWidth_ = room.width;
        if (room.width == 0 || missing <= 0)
            return;
        most = room.width - missing;
    }
    legendWidth_ = legendRoom(entries, most, baseMargins_).width;
}

// The legend stands inside the chart's panel at its right, beside the plot area and as tall
// as it. Qt's layout also places the title and the axes' labels, so it runs even for the plot
// area computed: once, on its own, since for a plot area it is given Qt leaves the title
// where it stood.
bool ChartLayout::settle() {
    QChart* chart = view_.chart();
    if (mode_ == Mode::Computed) {
        const QRectF computed = automaticPlotArea();
        chart->setPlotArea(QRectF());
        pass();
        if (chart->plotArea() != computed) {
            learnPaddings();
            return false;
        }
    }
    learnPaddings();
    chart->setPlotArea(alignedPlotArea(chart->plotArea()));
    mode_ = Mode::Settled;
    const QPoint origin = view_.viewport()->geometry().topLeft();
    const QRect plot = plotArea().translated(origin);
    const QRect shown = panel().translated(origin);
    legend_.setGeometry(shown.right() + 1 - LegendInset - legendWidth_, plot.top(), legendWidth_,
                        plot.height());
    legend_.setVisible(legendWidth_ > 0);
    joinPendingPaint(legend_);
    laidOutFor_ = inputs();
    return true;
}

// The legend's entries are measured for the plot area as it stands, which a layout keeps in
// height.
ChartLayout::Inputs ChartLayout::inputs() const {
    const QChart* chart = view_.chart();
    return {chart->size(),
            chart->margins(),
            axisInputs(labelsX_),
            axisInputs(labelsY_),
            legend_.widthFor(plotArea().height()),
            view_.viewport()->geometry()};
}

} // namespace samplestat
