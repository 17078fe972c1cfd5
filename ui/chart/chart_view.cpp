#include "chart_view.h"

#include "axis_labels.h"
#include "accessible_role.h"
#include "chart_image_export.h"
#include "nearest_point.h"
#include "point_legend.h"
#include "value_text.h"

#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGraphicsLayout>
#include <QLegend>
#include <QMenu>
#include <QRubberBand>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

namespace samplestat {

namespace {

// One wheel notch shows 80 % of the span; the opposite notch undoes it.
constexpr double ZoomPerNotch = 0.8;
constexpr double NotchAngle = 120;
// A smaller rubber band is a click that slipped, not a zoom.
constexpr int SmallestBand = 4;
// How often a grip follows the plot area's edges after one move of the mouse.
constexpr int GripHolds = 3;
// Room between the last label of the horizontal axis and the legend.
constexpr int LegendGap = 12;

// Where a chart x lies across the plot area: 0 at its left edge, 1 at its right.
double fractionAcross(const QRectF& plot, double x) {
    return (x - plot.left()) / plot.width();
}

// Where a chart y lies up the plot area: 0 at its bottom edge, 1 at its top.
double fractionUp(const QRectF& plot, double y) {
    return (plot.bottom() - y) / plot.height();
}

ValueRange rangeOf(const QValueAxis* axis) {
    return {axis->min(), axis->max()};
}

} // namespace

ChartView::ChartView(QChart* chart, QWidget* parent)
    : QChartView(chart, parent), series_(qobject_cast<QXYSeries*>(chart->series().value(0))),
      axisX_(new QValueAxis), axisY_(new QValueAxis), legend_(new PointLegend(series_, this)),
      band_(new QRubberBand(QRubberBand::Rectangle, viewport())), menu_(new QMenu(this)),
      baseMargins_(chart->margins()) {
    // A chart whose children, the legend among them, a screen reader can reach.
    giveAccessibleRole(staticMetaObject, QAccessible::Chart);
    // Without a frame the view, the chart and a copied image all have the same size.
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    chart->legend()->hide();
    chart->setLocalizeNumbers(true);
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    series_->attachAxis(axisX_);
    series_->attachAxis(axisY_);

    QAction* copy = menu_->addAction(QStringLiteral("Копировать изображение"));
    connect(copy, &QAction::triggered, this, &ChartView::copyImage);
    QAction* save = menu_->addAction(QStringLiteral("Сохранить изображение…"));
    connect(save, &QAction::triggered, this, [this] { askAndSaveChartImage(*this); });

    // A point added widens the bounds; any other change has them recomputed from all points.
    connect(series_, &QXYSeries::pointAdded, this, &ChartView::includePoint);
    connect(series_, &QXYSeries::pointRemoved, this, &ChartView::staleBounds);
    connect(series_, &QXYSeries::pointsRemoved, this, &ChartView::staleBounds);
    connect(series_, &QXYSeries::pointReplaced, this, &ChartView::staleBounds);
    connect(series_, &QXYSeries::pointsReplaced, this, &ChartView::staleBounds);
    for (QValueAxis* axis : {axisX_, axisY_}) {
        connect(axis, &QValueAxis::rangeChanged, this, [this, axis] { relabel(axis); });
        connect(axis, &QValueAxis::tickCountChanged, this, [this, axis] { relabel(axis); });
        relabel(axis);
    }
    connect(legend_, &PointLegend::entriesChanged, this, &ChartView::scheduleRefresh);
    connect(chart, &QChart::plotAreaChanged, this, &ChartView::plotAreaChanged);

    setDecimalSeparator(separator_);
    recomputeBounds();
    fitToPoints();
    layOutLegend();
}

void ChartView::setDecimalSeparator(DecimalSeparator separator) {
    separator_ = separator;
    chart()->setLocale(labelLocale(separator));
    legend_->setDecimalSeparator(separator);
}

void ChartView::fitToPoints() {
    if (boundsStale_)
        recomputeBounds();
    grip_.reset();
    setRanges(bounds_.xRange(), bounds_.yRange());
}

void ChartView::recomputeBounds() {
    bounds_.clear();
    for (const QPointF& point : series_->points())
        bounds_.include(point.x(), point.y());
    boundsStale_ = false;
}

void ChartView::includePoint(int index) {
    const QPointF point = series_->at(index);
    bounds_.include(point.x(), point.y());
    refitPending_ = true;
    scheduleRefresh();
}

void ChartView::staleBounds() {
    boundsStale_ = true;
    refitPending_ = true;
    scheduleRefresh();
}

// A new axis range makes Qt recompute the whole polyline, so a command adding thousands of
// points one by one gets its axes and the legend's room once, when it has returned.
void ChartView::scheduleRefresh() {
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, &ChartView::refresh, Qt::QueuedConnection);
}

// A change of the series returns to the fitted view; new legend entries (another separator)
// only need room.
void ChartView::refresh() {
    refreshPending_ = false;
    if (refitPending_) {
        refitPending_ = false;
        fitToPoints();
    }
    layOutLegend();
}

void ChartView::relabel(QValueAxis* axis) {
    axis->setLabelFormat(labelFormat(rangeOf(axis), axis->tickCount()));
}

// Both axes change or neither, so a zoom or pan never distorts the view along one axis only.
void ChartView::setRanges(std::optional<ValueRange> x, std::optional<ValueRange> y) {
    if (!x || !y)
        return;
    axisX_->setRange(x->min, x->max);
    axisY_->setRange(y->min, y->max);
}

// The legend stands right of the plot area, as tall as it, and at most a third of the view
// wide (longer entries are cut short); the chart's right margin leaves it room. Its width
// depends on the plot area's height (a scroll bar or not), which does not depend on the
// margin, so the two settle at once.
void ChartView::layOutLegend() {
    const int height = plotRectInViewport().height();
    const int width =
        legend_->count() == 0 ? 0 : std::min(legend_->widthFor(height), viewport()->width() / 3);
    QMargins margins = baseMargins_;
    margins.setRight(baseMargins_.right() + (width == 0 ? 0 : width + LegendGap));
    if (chart()->margins() != margins) {
        chart()->setMargins(margins);
        // The plot area makes room at once, so the legend never stands over it.
        chart()->layout()->activate();
    }
    const QRect plot = plotRectInViewport().translated(viewport()->pos());
    legend_->setGeometry(viewport()->geometry().right() + 1 - baseMargins_.right() - width,
                         plot.top(), width, plot.height());
    legend_->setVisible(width > 0);
}

// New ranges bring new labels, and labels of another width move the plot area's edges: the
// grip puts its value back under its pixel. Only a few times, though: the last label and the
// right edge can chase each other by a pixel or two for ever.
void ChartView::plotAreaChanged() {
    layOutLegend();
    if (grip_ && grip_->holdsLeft > 0) {
        --grip_->holdsLeft;
        holdGrip();
    }
}

QPointF ChartView::toChart(QPoint viewportPosition) const {
    return chart()->mapFromScene(mapToScene(viewportPosition));
}

QRect ChartView::plotRectInViewport() const {
    return mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect();
}

QPointF ChartView::valueAt(QPoint viewportPosition) const {
    const QRectF plot = chart()->plotArea();
    const QPointF at = toChart(viewportPosition);
    return {std::lerp(axisX_->min(), axisX_->max(), fractionAcross(plot, at.x())),
            std::lerp(axisY_->min(), axisY_->max(), fractionUp(plot, at.y()))};
}

void ChartView::holdGrip() {
    const QRectF plot = chart()->plotArea();
    const QPointF at = toChart(grip_->pixel);
    setRanges(placedRange(rangeOf(axisX_), grip_->value.x(), fractionAcross(plot, at.x())),
              placedRange(rangeOf(axisY_), grip_->value.y(), fractionUp(plot, at.y())));
}

bool ChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        showPointTip(help->pos(), help->globalPos());
        return true;
    }
    return QChartView::viewportEvent(event);
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (drag_ != Drag::None) {
        event->accept(); // a second button during a drag does nothing
    } else if (event->button() == Qt::LeftButton && plotRectInViewport().contains(position)) {
        drag_ = Drag::Zoom;
        grip_.reset();
        dragOrigin_ = dragEnd_ = position;
        band_->setGeometry(QRect(position, QSize()));
        band_->show();
        event->accept();
    } else if (event->button() == Qt::RightButton) {
        drag_ = Drag::PanPending;
        dragOrigin_ = position;
        grabbed_ = valueAt(position);
        event->accept();
    } else {
        QChartView::mousePressEvent(event);
    }
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    switch (drag_) {
    case Drag::None:
        grip_.reset(); // the mouse has moved on from what it held
        QChartView::mouseMoveEvent(event);
        return;
    case Drag::Zoom:
        dragEnd_ = position;
        band_->setGeometry(QRect(dragOrigin_, dragEnd_).normalized() & plotRectInViewport());
        break;
    case Drag::PanPending:
        // Until the mouse travels a little, the press may still be a click for the menu.
        if ((position - dragOrigin_).manhattanLength() < QApplication::startDragDistance())
            break;
        drag_ = Drag::Pan;
        [[fallthrough]];
    case Drag::Pan:
        grip_ = Grip{grabbed_, position, GripHolds};
        holdGrip();
        break;
    }
    event->accept();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (drag_ == Drag::Zoom && event->button() == Qt::LeftButton) {
        drag_ = Drag::None;
        band_->hide();
        zoomToBand(dragOrigin_, dragEnd_);
    } else if ((drag_ == Drag::PanPending || drag_ == Drag::Pan) &&
               event->button() == Qt::RightButton) {
        const bool clicked = drag_ == Drag::PanPending;
        drag_ = Drag::None;
        if (clicked)
            menu_->exec(event->globalPosition().toPoint());
    } else if (drag_ == Drag::None) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QChartView::mouseDoubleClickEvent(event);
        return;
    }
    fitToPoints();
    event->accept();
}

void ChartView::wheelEvent(QWheelEvent* event) {
    const QPoint position = event->position().toPoint();
    if (drag_ != Drag::None || !plotRectInViewport().contains(position) ||
        event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    zoomAround(position, std::pow(ZoomPerNotch, event->angleDelta().y() / NotchAngle));
    event->accept();
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse's menu opens on a right button released without a drag (mouseReleaseEvent),
    // whenever the platform sends this event; the keyboard's opens here.
    if (event->reason() == QContextMenuEvent::Keyboard)
        menu_->exec(viewport()->mapToGlobal(plotRectInViewport().center()));
    event->accept();
}

void ChartView::zoomToBand(QPoint from, QPoint to) {
    if (std::abs(to.x() - from.x()) < SmallestBand || std::abs(to.y() - from.y()) < SmallestBand)
        return;
    const QRectF plot = chart()->plotArea();
    const QPointF a = toChart(from);
    const QPointF b = toChart(to);
    setRanges(subRange(rangeOf(axisX_), fractionAcross(plot, a.x()), fractionAcross(plot, b.x())),
              subRange(rangeOf(axisY_), fractionUp(plot, a.y()), fractionUp(plot, b.y())));
}

void ChartView::zoomAround(QPoint viewportPosition, double factor) {
    const QPointF value = valueAt(viewportPosition);
    const auto x = zoomedRange(rangeOf(axisX_), value.x(), factor);
    const auto y = zoomedRange(rangeOf(axisY_), value.y(), factor);
    if (x && y) {
        grip_ = Grip{value, viewportPosition, GripHolds};
        setRanges(x, y);
    }
}

void ChartView::showPointTip(QPoint viewportPosition, QPoint globalPosition) {
    const QList<QPointF> points = series_->points();
    QList<QPointF> positions;
    positions.reserve(points.size());
    for (const QPointF& point : points)
        positions.append(chart()->mapToPosition(point, series_));
    // Half a pixel of slack keeps the points on the plot area's edges, where fitted axes put
    // the extreme ones, inside despite rounding.
    const QRectF visible = chart()->plotArea().adjusted(-0.5, -0.5, 0.5, 0.5);
    const auto nearest = plotRectInViewport().contains(viewportPosition)
                             ? nearestPoint(positions, toChart(viewportPosition), visible)
                             : std::nullopt;
    if (!nearest) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(globalPosition, pointText(points[*nearest], separator_), viewport());
}

void ChartView::copyImage() {
    QGuiApplication::clipboard()->setImage(grab().toImage());
}

} // namespace samplestat
