#pragma once

#include "chart_drawing.h"
#include "line_series.h"
#include "number_text.h"
#include "plot_shape.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QAction;
class QMenu;
class QPainter;

namespace samplestat {

class ChartNavigation;
class PointValues;
class PointValuesView;

// The window's chart: its one line series drawn by drawChart, the axes fitted to the points
// after every change of the series, with ticks at round values labelled in the user's
// separator, a list of the points' values at the right, and the mouse and the keyboard to look
// closer (ChartNavigation); the next change of the series returns to the fitted view. A right
// click opens a menu to copy the chart's image or save it to a file; a hover tells what lies
// under the cursor (hover_text.h). It takes the focus with a click or Tab and shows a frame
// while it has it. The layout is computed once for each change (the points, the spans shown,
// the size, the font, the separator), before the paint that shows it.
class ChartView : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    LineSeries* series() const { return series_; }
    // The separator of the tooltip, the legend and the axis labels.
    void setDecimalSeparator(DecimalSeparator separator);
    // What the series' points draw, for the hover texts; Points until a plot command tells.
    void setPlotShape(PlotShape shape);
    // Tells a screen reader what the points draw as the plot of that name, and the notice if
    // there is one; each value in the legend what it stands for.
    void describePlot(const QString& plotName);
    // A line of text inside the plot (a plot drawn from a sample not calculated, say), also said
    // in the description; empty: none.
    void setNotice(const QString& notice);
    QString notice() const { return drawing_.notice; }
    QString title() const { return drawing_.title; }

    // Lists the window's commands in the chart's menu, under its own.
    void addMenuActions(const QList<QAction*>& actions);

    // Returns to the view fitted to the series' points.
    void fitToPoints();
    // Shows the spans, both or neither; false when either is not a span the view can show.
    bool showRanges(std::optional<ValueRange> x, std::optional<ValueRange> y);

    // Where everything stands as the chart shows now.
    const ChartLayout& chartLayout() const { return layout_; }
    // The chart as it shows, its legend from the first value, without the focus frame or a
    // zoom's rubber band, into area of the painter's device.
    ChartLayout paintPicture(QPainter& painter, const QRectF& area) const;
    // The same at the screen's pixels.
    QImage image() const;

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pointsChanged();
    // Lays the chart out and gives the legend's list the entries the layout wrote.
    void relist();
    void layOut();
    // The plot as last described, with the notice.
    QString description() const;
    void showHoverTip(QPoint position, QPoint globalPosition);
    void copyImage();
    void saveImage();
    ChartDrawing pictureDrawing() const;

    LineSeries* series_;
    ChartDrawing drawing_;
    ChartLayout layout_;
    PointValues* values_;
    PointValuesView* legend_;
    ChartNavigation* navigation_;
    QMenu* menu_;
    PlotShape shape_ = PlotShape::Points;
    QString plotName_; // as last described; empty before
};

} // namespace samplestat
