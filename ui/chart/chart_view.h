#pragma once

#include "chart_layout.h"
#include "number_text.h"
#include "plot_shape.h"
#include "point_bounds.h"

#include <QChartView>
#include <QImage>

class QCategoryAxis;
class QChart;
class QMenu;
class QXYSeries;

namespace samplestat {

class ChartNavigation;
class PointLegend;

// The window's chart: two value axes fitted exactly to the series' points after every change
// of the series (once the change has returned to the event loop), with ticks at round values
// labelled in the user's separator, a legend of the points' values at the right, and the
// mouse and the keyboard to look closer (ChartNavigation); the next change of the series
// returns to the fitted view. A right click opens a menu to copy the chart's image or save it
// to a file; a hover tells what lies under the cursor (hover_text.h). It takes the focus with
// a click or Tab and shows a frame while it has it.
class ChartView : public QChartView {
    Q_OBJECT

public:
    // Takes a chart that already holds its one line series; adds the two value axes.
    explicit ChartView(QChart* chart, QWidget* parent = nullptr);

    // The separator of the tooltip, the legend and the axis labels.
    void setDecimalSeparator(DecimalSeparator separator);
    // What the series' points draw, for the hover texts; Points until a plot command tells.
    void setPlotShape(PlotShape shape);
    // Returns to the view fitted to the series' points.
    void fitToPoints();
    // The chart as it shows, legend included, without the focus frame.
    QImage image();

signals:
    // The chart is laid out: its plot area and the labels stand as they will show.
    void laidOut();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the view is doing, or owes the chart before it next shows. The owed work grows
    // down to BoundsOwed, each owing all the work of those above it; one refresh, posted when
    // the view first owes any, does it all.
    enum class State {
        Settled,       // the chart shows the series as last laid out
        LayoutOwed,    // the labels, the legend or the size changed
        FitOwed,       // points were added, and the bounds hold them: the axes fit them again
        BoundsOwed,    // points were removed or replaced: the bounds are found again first
        LayingOut,     // new labels ask for no layout: this is it
        PaintingImage, // an image is painted, without the focus frame
    };

    void recomputeBounds();
    void includePoint(int index);
    void markBoundsStale();
    void owe(State work);
    void refresh();
    void relabel(QCategoryAxis* axis);
    void layOut();
    bool relabelAndSettle();
    void fitPenToPixels();
    void showHoverTip(QPoint viewportPosition, QPoint globalPosition);
    void copyImage();

    QXYSeries* series_;
    QCategoryAxis* axisX_;
    QCategoryAxis* axisY_;
    QCategoryAxis* labelsX_;
    QCategoryAxis* labelsY_;
    PointLegend* legend_;
    ChartLayout layout_;
    ChartNavigation* navigation_ = nullptr;
    QMenu* menu_;
    double penWidth_; // the series' pen as the window gave it, in pixels at scale 1
    PointBounds bounds_;
    PlotShape shape_ = PlotShape::Points;
    State state_ = State::Settled;
    DecimalSeparator separator_ = DecimalSeparator::point();
};

} // namespace samplestat
