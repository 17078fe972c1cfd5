#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QCategoryAxis;
class QChartView;

namespace samplestat {

class PointLegend;
struct LabelSpace;

// Where the chart's parts stand in its view: the plot area, the legend at its right in the
// chart's right margin widened to hold it, and the room each axis gives its labels. Qt lays
// the chart out in passes the view runs between its relabelling of the axes; this keeps what
// the last layout stood on, so that none runs when nothing it depends on changed.
class ChartLayout {
public:
    // What a layout of the chart depends on: the chart's size and margins, the shown axes'
    // ranges and labels, the room the legend's entries ask for and where the view shows the
    // chart. A layout for the same inputs as the last one is the one that stands.
    struct Inputs {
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
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    // The view shows the chart whose labels the two axes draw; the legend stands beside it.
    // The chart's margins as they are now are those the legend widens.
    ChartLayout(QChartView& view, QCategoryAxis& labelsX, QCategoryAxis& labelsY,
                PointLegend& legend);

    // The plot area in the view's viewport, in whole pixels.
    QRect plotArea() const;
    // Where the axis across (else up) draws its labels as the chart stands, at least
    // lineHeight apart.
    LabelSpace labelRoom(bool across, double lineHeight) const;

    // Whether anything a layout depends on changed since the last one.
    bool isOwed() const;
    // Qt's own plot area again, for the passes that follow.
    void restart();
    // One pass of Qt's layout, from where the last one left the labels.
    void pass();
    // Widens the chart's right margin for the legend: as wide as its widest entry while the
    // plot area keeps half of the view's width (entries cut short then show whole in their
    // tooltips).
    void makeRoomForLegend();
    // Fixes the plot area Qt laid out, aligned for the pen, until the next layout; places the
    // legend beside it and keeps what the layout stood on.
    void settle();

private:
    // The chart's panel, its background inside the layout's contents margins, in the viewport.
    QRect panel() const;
    Inputs inputs() const;

    QChartView& view_;
    QCategoryAxis& labelsX_;
    QCategoryAxis& labelsY_;
    PointLegend& legend_;
    QMargins baseMargins_;
    int legendWidth_ = 0; // 0: no legend
    Inputs laidOutFor_;
};

} // namespace samplestat
