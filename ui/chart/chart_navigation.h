#pragma once

// How a person looks closer at the chart, with the mouse and the keyboard:
//   left drag       zooms into the dragged rectangle;
//   wheel           zooms in or out around the cursor;
//   right drag      pans;
//   double click    returns to the fitted view;
//   + and -         zoom in and out around the middle of the plot area;
//   arrow keys      pan by a tenth of the span;
//   0 and Home      return to the fitted view.
// It changes the two spans the view shows and nothing else; fitting the view to the points and the
// menu of a right click are the view's, which it asks for with signals.

#include "value_range.h"

#include <QObject>
#include <QPoint>
#include <QPointF>

#include <optional>

class QKeyEvent;
class QMouseEvent;
class QRubberBand;
class QWheelEvent;

namespace samplestat {

class ChartView;

class ChartNavigation : public QObject {
    Q_OBJECT

public:
    // Watches the view's mouse and keys within its plot; the view owns this object.
    explicit ChartNavigation(ChartView* view);

signals:
    void fitRequested();
    void menuRequested(QPoint globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, Zoom, PanPending, Pan };

    bool mousePress(QMouseEvent* event);
    bool mouseMove(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);
    bool mouseDoubleClick(QMouseEvent* event);
    bool wheel(QWheelEvent* event);
    bool key(QKeyEvent* event);

    QRect plotRect() const;
    QPointF valueAt(QPoint position) const;
    ValueRange rangeX() const;
    ValueRange rangeY() const;
    void setRanges(std::optional<ValueRange> x, std::optional<ValueRange> y);
    void zoomToBand(QPoint from, QPoint to);
    void zoomAround(QPoint position, double factor);
    void placeUnder(QPointF value, QPoint pixel);
    void pan(double across, double up);

    ChartView* view_;
    QRubberBand* band_;
    Drag drag_ = Drag::None;
    QPoint dragOrigin_;
    QPoint dragEnd_;
    QPointF grabbed_;
};

} // namespace samplestat
