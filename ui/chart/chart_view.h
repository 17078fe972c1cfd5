#pragma once

#include "number_text.h"
#include "point_bounds.h"

#include <QChartView>
#include <QMargins>

#include <optional>

class QChart;
class QMenu;
class QRubberBand;
class QValueAxis;
class QXYSeries;

namespace samplestat {

class PointLegend;

// The window's chart: two value axes fitted exactly to the series' points after every change
// of the series (once the change has returned to the event loop), a legend of the points'
// values at the right, and the mouse to look closer:
//   left drag       zooms into the dragged rectangle;
//   wheel           zooms in or out around the cursor;
//   right drag      pans;
//   double click    returns to the fitted view, as does the next change of the series;
//   right click     opens a menu to copy the chart's image or save it to a file;
//   hover           shows the nearest point's coordinates.
class ChartView : public QChartView {
    Q_OBJECT

  public:
    // Takes a chart that already holds its one line series; adds the two value axes.
    explicit ChartView(QChart* chart, QWidget* parent = nullptr);

    // The separator of the tooltip, the legend and the axis labels.
    void setDecimalSeparator(DecimalSeparator separator);
    QValueAxis* axisX() const { return axisX_; }
    QValueAxis* axisY() const { return axisY_; }
    // Returns to the view fitted to the series' points.
    void fitToPoints();

  protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    enum class Drag { None, Zoom, PanPending, Pan };
    // A value the mouse holds under a pixel: the point grabbed by a pan, the one under the
    // cursor of a wheel zoom. New axis labels may move the plot area's edges; the grip
    // keeps its value under its pixel all the same (see plotAreaChanged).
    struct Grip {
        QPointF value;
        QPoint pixel;
        int holdsLeft;
    };

    void recomputeBounds();
    void includePoint(int index);
    void staleBounds();
    void scheduleRefresh();
    void refresh();
    void relabel(QValueAxis* axis);
    void layOutLegend();
    void plotAreaChanged();

    QPointF toChart(QPoint viewportPosition) const;
    QRect plotRectInViewport() const;
    QPointF valueAt(QPoint viewportPosition) const;
    void setRanges(std::optional<ValueRange> x, std::optional<ValueRange> y);
    void holdGrip();
    void zoomToBand(QPoint from, QPoint to);
    void zoomAround(QPoint viewportPosition, double factor);
    void showPointTip(QPoint viewportPosition, QPoint globalPosition);
    void copyImage();

    QXYSeries* series_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    PointLegend* legend_;
    QRubberBand* band_;
    QMenu* menu_;
    QMargins baseMargins_;
    PointBounds bounds_;
    bool boundsStale_ = false;
    bool refitPending_ = false;
    bool refreshPending_ = false;
    DecimalSeparator separator_ = DecimalSeparator::point();

    Drag drag_ = Drag::None;
    QPoint dragOrigin_;
    QPoint dragEnd_;
    QPointF grabbed_;
    std::optional<Grip> grip_;
};

} // namespace samplestat
