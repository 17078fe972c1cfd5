#pragma once

// How a person looks closer at the chart, with the mouse and the keyboard:
//   left drag       zooms into the dragged rectangle;
//   wheel           zooms in or out around the cursor;
//   right drag      pans;
//   double click    returns to the fitted view;
//   + and -         zoom in and out around the middle of the plot area;
//   arrow keys      pan by a tenth of the span;
//   0 and Home      return to the fitted view.
// It changes the two axes' ranges and nothing else; fitting the view to the points and the
// menu of a right click are the view's, which it asks for with signals.

#include "value_range.h"

#include <QObject>
#include <QPoint>
#include <QPointF>

#include <optional>

class QChartView;
class QKeyEvent;
class QMouseEvent;
class QRubberBand;
class QValueAxis;
class QWheelEvent;

namespace samplestat {

class ChartLayout;

// The range an axis shows.
ValueRange rangeOf(const QValueAxis* axis);

class ChartNavigation : public QObject {
    Q_OBJECT

public:
    // Watches the view's mouse and keys within the plot area the layout tells; the view keeps
    // its layout and its axes and owns this object.
    ChartNavigation(QChartView* view, const ChartLayout& layout, QValueAxis* axisX,
                    QValueAxis* axisY);

    // Forgets the value the mouse held, as when the view is fitted again.
    void releaseGrip() { grip_.reset(); }
    // Called once the view has laid the chart out: new labels may have moved the plot area's
    // edges, and the value the mouse holds goes back under its pixel.
    void plotAreaSettled();

signals:
    void fitRequested();
    void menuRequested(QPoint globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, Zoom, PanPending, Pan };
    // A value the mouse holds under a pixel: the point grabbed by a pan, the one under the
    // cursor of a wheel zoom. New axis labels may move the plot area's edges; the grip
    // keeps its value under its pixel all the same (see plotAreaSettled).
    struct Grip {
        QPointF value;
        QPoint pixel;
        int remainingHolds;
    };

    bool mousePress(QMouseEvent* event);
    bool mouseMove(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);
    bool mouseDoubleClick(QMouseEvent* event);
    bool wheel(QWheelEvent* event);
    bool key(QKeyEvent* event);

    QPointF toChart(QPoint viewportPosition) const;
    QPointF valueAt(QPoint viewportPosition) const;
    void setRanges(std::optional<ValueRange> x, std::optional<ValueRange> y);
    void holdGrip();
    void zoomToBand(QPoint from, QPoint to);
    void zoomAround(QPoint viewportPosition, double factor);
    void pan(double across, double up);

    QChartView* view_;
    const ChartLayout& layout_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    QRubberBand* band_;
    Drag drag_ = Drag::None;
    QPoint dragOrigin_;
    QPoint dragEnd_;
    QPointF grabbed_;
    std::optional<Grip> grip_;
};

} // namespace samplestat
