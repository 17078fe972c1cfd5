#include "chart_navigation.h"

#include "chart_layout.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QValueAxis>
#include <QWheelEvent>

#include <cmath>

namespace samplestat {

ValueRange rangeOf(const QValueAxis* axis) { return {axis->min(), axis->max()}; }

namespace {

// One wheel notch or one + shows 80 % of the span; the opposite notch or - undoes it.
constexpr double ZoomPerNotch = 0.8;
constexpr double NotchAngle = 120;
// An arrow key moves the view by this part of its span.
constexpr double PanPerKey = 0.1;
// A smaller rubber band is a click that slipped, not a zoom.
constexpr int SmallestBand = 4;
// How often a grip follows the plot area's edges after one move of the mouse.
constexpr int GripHolds = 3;

// Where a chart x lies across the plot area: 0 at its left edge, 1 at its right.
double fractionAcross(const QRectF& plot, double x) { return (x - plot.left()) / plot.width(); }

// Where a chart y lies up the plot area: 0 at its bottom edge, 1 at its top.
double fractionUp(const QRectF& plot, double y) { return (plot.bottom() - y) / plot.height(); }

} // namespace

ChartNavigation::ChartNavigation(QChartView* view, const ChartLayout& layout, QValueAxis* axisX,
                                 QValueAxis* axisY)
    : QObject(view), view_(view), layout_(layout), axisX_(axisX), axisY_(axisY),
      band_(new QRubberBand(QRubberBand::Rectangle, view->viewport())) {
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
}

bool ChartNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        if (event->type() == QEvent::KeyPress)
            return key(static_cast<QKeyEvent*>(event));
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: return mousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return mouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return mouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick: return mouseDoubleClick(static_cast<QMouseEvent*>(event));
    case QEvent::Wheel: return wheel(static_cast<QWheelEvent*>(event));
    default: return false;
    }
}

QPointF ChartNavigation::toChart(QPoint viewportPosition) const {
    return view_->chart()->mapFromScene(view_->mapToScene(viewportPosition));
}

QPointF ChartNavigation::valueAt(QPoint viewportPosition) const {
    const QRectF plot = view_->chart()->plotArea();
    const QPointF at = toChart(viewportPosition);
    return {std::lerp(axisX_->min(), axisX_->max(), fractionAcross(plot, at.x())),
            std::lerp(axisY_->min(), axisY_->max(), fractionUp(plot, at.y()))};
}

// Both axes change or neither, so a zoom or pan never distorts the view along one axis only.
void ChartNavigation::setRanges(std::optional<ValueRange> x, std::optional<ValueRange> y) {
    if (!x || !y)
        return;
    axisX_->setRange(x->min, x->max);
    axisY_->setRange(y->min, y->max);
}

// New ranges bring new labels, and labels of another width move the plot area's edges: the
// grip puts its value back under its pixel. Only a few times, though: the last label and the
// right edge can chase each other by a pixel or two for ever.
void ChartNavigation::plotAreaSettled() {
    if (grip_ && grip_->remainingHolds > 0) {
        --grip_->remainingHolds;
        holdGrip();
    }
}

void ChartNavigation::holdGrip() {
    const QRectF plot = view_->chart()->plotArea();
    const QPointF at = toChart(grip_->pixel);
    setRanges(placedRange(rangeOf(axisX_), grip_->value.x(), fractionAcross(plot, at.x())),
              placedRange(rangeOf(axisY_), grip_->value.y(), fractionUp(plot, at.y())));
}

bool ChartNavigation::mousePress(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (drag_ != Drag::None)
        return true; // a second button during a drag does nothing
    if (event->button() == Qt::LeftButton && layout_.plotArea().contains(position)) {
        drag_ = Drag::Zoom;
        grip_.reset();
        dragOrigin_ = dragEnd_ = position;
        band_->setGeometry(QRect(position, QSize()));
        band_->show();
        view_->setFocus(Qt::MouseFocusReason);
        return true;
    }
    if (event->button() == Qt::RightButton) {
        drag_ = Drag::PanPending;
        dragOrigin_ = position;
        grabbed_ = valueAt(position);
        return true;
    }
    return false;
}

bool ChartNavigation::mouseMove(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    switch (drag_) {
    case Drag::None:
        grip_.reset(); // the mouse has moved on from what it held
        return false;
    case Drag::Zoom:
        dragEnd_ = position;
        band_->setGeometry(QRect(dragOrigin_, dragEnd_).normalized() & layout_.plotArea());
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
    return true;
}

bool ChartNavigation::mouseRelease(QMouseEvent* event) {
    if (drag_ == Drag::Zoom && event->button() == Qt::LeftButton) {
        drag_ = Drag::None;
        band_->hide();
        zoomToBand(dragOrigin_, dragEnd_);
    } else if ((drag_ == Drag::PanPending || drag_ == Drag::Pan) &&
               event->button() == Qt::RightButton) {
        const bool clicked = drag_ == Drag::PanPending;
        drag_ = Drag::None;
        if (clicked)
            emit menuRequested(event->globalPosition().toPoint());
    } else if (drag_ == Drag::None) {
        return false;
    }
    return true;
}

bool ChartNavigation::mouseDoubleClick(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return false;
    emit fitRequested();
    return true;
}

bool ChartNavigation::wheel(QWheelEvent* event) {
    const QPoint position = event->position().toPoint();
    if (drag_ != Drag::None || !layout_.plotArea().contains(position) ||
        event->angleDelta().y() == 0) {
        event->ignore();
        return false;
    }
    zoomAround(position, std::pow(ZoomPerNotch, event->angleDelta().y() / NotchAngle));
    return true;
}

bool ChartNavigation::key(QKeyEvent* event) {
    const QPoint centre = layout_.plotArea().center();
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on most layouts
        zoomAround(centre, ZoomPerNotch);
        break;
    case Qt::Key_Minus: zoomAround(centre, 1 / ZoomPerNotch); break;
    case Qt::Key_Left: pan(-PanPerKey, 0); break;
    case Qt::Key_Right: pan(PanPerKey, 0); break;
    case Qt::Key_Up: pan(0, PanPerKey); break;
    case Qt::Key_Down: pan(0, -PanPerKey); break;
    case Qt::Key_0:
    case Qt::Key_Home:
        grip_.reset();
        emit fitRequested();
        break;
    default: return false;
    }
    return true;
}

void ChartNavigation::zoomToBand(QPoint from, QPoint to) {
    if (std::abs(to.x() - from.x()) < SmallestBand || std::abs(to.y() - from.y()) < SmallestBand)
        return;
    const QRectF plot = view_->chart()->plotArea();
    const QPointF a = toChart(from);
    const QPointF b = toChart(to);
    setRanges(subRange(rangeOf(axisX_), fractionAcross(plot, a.x()), fractionAcross(plot, b.x())),
              subRange(rangeOf(axisY_), fractionUp(plot, a.y()), fractionUp(plot, b.y())));
}

void ChartNavigation::zoomAround(QPoint viewportPosition, double factor) {
    const QPointF value = valueAt(viewportPosition);
    const auto x = zoomedRange(rangeOf(axisX_), value.x(), factor);
    const auto y = zoomedRange(rangeOf(axisY_), value.y(), factor);
    if (x && y) {
        grip_ = Grip{value, viewportPosition, GripHolds};
        setRanges(x, y);
    }
}

// The view moves by fractions of its spans: positive shows larger x and larger y.
void ChartNavigation::pan(double across, double up) {
    grip_.reset();
    const ValueRange x = rangeOf(axisX_);
    const ValueRange y = rangeOf(axisY_);
    setRanges(shiftedRange(x, x.width() * across), shiftedRange(y, y.width() * up));
}

} // namespace samplestat
