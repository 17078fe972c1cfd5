#pragma once

#include <QFont>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QCategoryAxis;
class QChartView;

namespace samplestat {

class PointLegend;
struct LabelSpace;

// Where the chart's parts stand in its view: the plot area, the legend at its right in the
// chart's right margin widened to hold it, and the room each axis gives its labels. While the
// view relabels the axes and makes room for the legend, the plot area is computed from the
// labels' widths and the paddings Qt's layout puts around them, learnt from its last layout;
// Qt then lays the chart out once. This keeps what the last layout stood on, so that none
// runs when nothing it depends on changed.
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
    // Starts a layout: until settle the plot area is the one Qt would lay out for the chart's
    // margins and labels as they stand, computed; by Qt's own passes when byPasses, or when its
    // paddings for the labels' fonts and the title are not known yet.
    void begin(bool byPasses = false);
    // The axes' labels changed: Qt's passes, when they run, lay out for them.
    void labelsChanged();
    // Widens the chart's right margin for the legend: as wide as its widest entry while the
    // plot area keeps half of the view's width (entries cut short then show whole in their
    // tooltips).
    void makeRoomForLegend();
    // Qt lays the chart out. If it laid out the plot area the layout stood on, that is fixed,
    // aligned for the pen, until the next layout, the legend is placed beside it, and this
    // keeps what the layout stood on. Otherwise (false) the labels and the legend's room were
    // chosen for another plot area: the layout is to be run again by passes.
    bool settle();

private:
    // What Qt's layout puts around the plot area inside the chart's margins besides the
    // vertical axis' widest label (the title, the labels' heights and paddings), and what it
    // depends on.
    struct Paddings {
        QFont fontX;
        QFont fontY;
        QFont titleFont;
        QString title;
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };
    enum class Mode { Settled, Passes, Computed };

    // The chart's content, inside its layout's margins and its own.
    QRectF content() const;
    double widestLabelY() const;
    bool knowsPaddings() const;
    // Qt's own plot area, as its last layout left it, tells its paddings.
    void learnPaddings();
    // One pass of Qt's own layout, for the chart as it stands.
    void pass();
    // The plot area Qt lays out for the chart's margins and labels as they stand.
    QRectF automaticPlotArea() const;
    // The plot area as the chart stands, or, while laying out, the one it will be laid out at.
    QRectF currentPlotArea() const;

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
    Paddings paddings_;
    bool hasPaddings_ = false;
    Mode mode_ = Mode::Settled;
};

} // namespace samplestat
