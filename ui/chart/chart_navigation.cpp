#include "chart_navigation.h"

#include "chart_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>

#include <cmath>

namespace samplestat {

namespace {

// One wheel notch or one + shows 80 % of the span; the opposite notch or - undoes it.
constexpr double ZoomPerNotch = 0.8;
constexpr double NotchAngle = 120;
// An arrow key moves the view by this part of its span.
constexpr double PanPerKey = 0.1;
// A smaller rubber band is a click that slipped, not a zoom.
constexpr int SmallestBand = 4;

// Where a chart x lies across the plot area: 0 at its left edge, 1 at its right.
double fractionAcross(const QRectF& plot, double x) { return (x - plot.left()) / plot.width(); }

// Where a chart y lies up the plot area: 0 at its bottom edge, 1 at its top.
double fractionUp(const QRectF& plot, double y) { return (plot.bottom() - y) / plot.height(); }

} // namespace

ChartNavigation::ChartNavigation(ChartView* view)
    : QObject(view), view_(view), band_(new QRubberBand(QRubberBand::Rectangle, view)) {
    view_->setMouseTracking(true);
    view_->installEventFilter(this);
}

bool ChartNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: return key(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress: return mousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return mouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return mouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick: return mouseDoubleClick(static_cast<QMouseEvent*>(event));
    case QEvent::Wheel: return wheel(static_cast<QWheelEvent*>(event));
    default: return false;
    }
}

QRect ChartNavigation::plotRect() const { return view_->chartLayout().plot.toAlignedRect(); }

QPointF ChartNavigation::valueAt(QPoint position) const {
    return view_->chartLayout().valueAt(position);
}

ValueRange ChartNavigation::rangeX() const { return view_->chartLayout().x; }
ValueRange ChartNavigation::rangeY() const { return view_->chartLayout().y; }

// Both spans change or neither, so a zoom or pan never distorts the view along one axis only.
void ChartNavigation::setRanges(std::optional<ValueRange> x, std::optional<ValueRange> y) {
    view_->showRanges(x, y);
}

bool ChartNavigation::mousePress(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (drag_ != Drag::None)
        return true; // a second button during a drag does nothing
    if (event->button() == Qt::LeftButton && plotRect().contains(position)) {
        drag_ = Drag::Zoom;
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
    case Drag::None: return false;
    case Drag::Zoom:
        dragEnd_ = position;
        band_->setGeometry(QRect(dragOrigin_, dragEnd_).normalized() & plotRect());
        break;
    case Drag::PanPending:
        // Until the mouse travels a little, the press may still be a click for the menu.
        if ((position - dragOrigin_).manhattanLength() < QApplication::startDragDistance())
            break;
        drag_ = Drag::Pan;
        [[fallthrough]];
    case Drag::Pan:
        placeUnder(grabbed_, position); // on the plot as it stands
        placeUnder(grabbed_, position); // and on the plot the new spans' labels leave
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
    if (drag_ != Drag::None || !plotRect().contains(position) || event->angleDelta().y() == 0) {
        event->ignore();
        return false;
    }
    zoomAround(position, std::pow(ZoomPerNotch, event->angleDelta().y() / NotchAngle));
    return true;
}

bool ChartNavigation::key(QKeyEvent* event) {
    const QPoint centre = plotRect().center();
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
    case Qt::Key_Home: emit fitRequested(); break;
    default: return false;
    }
    return true;
}

void ChartNavigation::zoomToBand(QPoint from, QPoint to) {
    if (std::abs(to.x() - from.x()) < SmallestBand || std::abs(to.y() - from.y()) < SmallestBand)
        return;
    const QRectF plot = view_->chartLayout().plot;
    setRanges(subRange(rangeX(), fractionAcross(plot, from.x()), fractionAcross(plot, to.x())),
              subRange(rangeY(), fractionUp(plot, from.y()), fractionUp(plot, to.y())));
}

void ChartNavigation::zoomAround(QPoint position, double factor) {
    const QPointF value = valueAt(position);
    setRanges(zoomedRange(rangeX(), value.x(), factor), zoomedRange(rangeY(), value.y(), factor));
    placeUnder(value, position);
}

// The value goes under the pixel on the plot as it stands: after new spans, whose labels may be
// of other widths and so move the plot's edges, once more.
void ChartNavigation::placeUnder(QPointF value, QPoint pixel) {
    const QRectF plot = view_->chartLayout().plot;
    const QPointF now = valueAt(pixel);
    if (now == value)
        return;
    setRanges(placedRange(rangeX(), value.x(), fractionAcross(plot, pixel.x())),
              placedRange(rangeY(), value.y(), fractionUp(plot, pixel.y())));
}

// The view moves by fractions of its spans: positive shows larger x and larger y.
void ChartNavigation::pan(double across, double up) {
    const ValueRange x = rangeX();
    const ValueRange y = rangeY();
    setRanges(shiftedRange(x, x.width() * across), shiftedRange(y, y.width() * up));
}

} // namespace samplestat
