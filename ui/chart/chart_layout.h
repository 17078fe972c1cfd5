#pragma once

// Where the chart's parts stand: the plot area in the view, the legend at its right and the
// room it takes from the chart's margin, the plot area's edges aligned for the pen, and what a
// layout depends on, so that none runs when nothing it depends on changed.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QCategoryAxis;
class QChart;
class QChartView;

namespace samplestat {

// A rectangle of the chart's coordinates in the view's viewport, in whole pixels.
QRect viewportRect(const QChartView& view, QRectF inChart);
// The plot area in the view's viewport, in whole pixels.
QRect plotRectInViewport(const QChartView& view);
// The chart's panel, its background inside the layout's contents margins, in the viewport.
QRect panelRectInViewport(const QChartView& view);

// What a layout of the chart depends on: the chart's size and margins, its axes' ranges and
// labels, the room the legend's entries ask for and where the view shows the chart. A layout
// for the same inputs as the last one is the one that stands.
struct LayoutInputs {
    struct Axis {
        double min = 0;
        double max = 0;
        double start = 0;
        QStringList labels;
        QList<double> ends;
        friend bool operator==(const Axis&, const Axis&) = default;
    };
    QSizeF size;
    QMargins margins;
    Axis x;
    Axis y;
    int legendEntriesWidth = 0;
    QRect viewport;
    friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
};

LayoutInputs layoutInputs(QChart& chart, QCategoryAxis& x, QCategoryAxis& y, int legendEntriesWidth,
                          QRect viewport);

// The legend's share of the view: as wide as its widest entry while the plot area keeps half
// of the view's width, in the chart's right margin widened to hold it.
struct LegendRoom {
    int width = 0;    // 0: no legend
    QMargins margins; // the chart's margins that make room for it
};

// The room for a legend whose entries need entriesWidth and which may take mostWidth.
LegendRoom legendRoom(int entriesWidth, int mostWidth, QMargins baseMargins);
// The most width the legend may take out of the chart's right margin: the plot area's width
// with that margin added back, less half the view's width and the gaps around the legend.
int mostLegendWidth(int widthWithRightMargin, int viewWidth);

// Where the legend stands in the viewport's parent: inside the chart's panel at its right,
// beside the plot area and as tall as it.
QRect legendGeometry(int legendWidth, QRect viewportGeometry, QRect panelInViewport,
                     QRect plotInViewport);

// A pen width in the view's units as near to width as whole pixels of a screen at pixelRatio
// allow, one at the least: a pen of a fraction of a pixel is drawn one pixel wide in some
// places and two in others.
double wholePixelWidth(double width, double pixelRatio);

// The plot area Qt laid out, with edges half a pixel inside its own: Qt clips the series to
// the plot area widened to the next whole pixel, so a line along an edge on a whole pixel
// would lose the half of its pen outside, and at some scales of the screen all of it.
QRectF alignedPlotArea(QRectF automatic);

} // namespace samplestat
