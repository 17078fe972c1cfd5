#pragma once

// The chart as a picture: one drawing for the window, image files, the clipboard, PDF pages and
// printers. It lays the chart out for the rectangle and the device it is drawn on (the plot,
// the axes' round ticks, as many as their labels leave room for as they will be drawn, the
// value legend at the right) and paints it with one QPainter, so every device shows the same.

#include "axis_ticks.h"
#include "number_text.h"
#include "value_range.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

namespace samplestat {

// What the legend beside the plot shows.
enum class LegendMode {
    None,  // no legend: the plot takes its room
    Drawn, // the points' y values, from the first, as many rows as fit
    Room,  // the room alone, on the panel; the chart view lays its own list of the values there
};

// What to draw, besides the points. Lengths are in the painter's units; the font gives the
// chart its scale (paddings, ticks and the line's width follow its height on the device).
struct ChartDrawing {
    QString title = QStringLiteral("TChart");
    QString captionX; // under the horizontal axis' labels; empty: none
    QString captionY; // above the vertical axis; empty: none
    LegendMode legend = LegendMode::Drawn;
    DecimalSeparator separator = DecimalSeparator::point();
    // The spans shown; nothing: fitted to the points, with a small margin inside the axes.
    std::optional<ValueRange> x;
    std::optional<ValueRange> y;
    // The labels' font. A font given in points keeps its size on paper; one given in pixels
    // takes that many of the painter's units.
    QFont font;
    // The title's; nothing: the labels' (the window's start-up then loads one face less).
    std::optional<QFont> titleFont;
    // A line of text inside the plot, at its top; empty: none.
    QString notice;
    // Room the legend keeps for a scroll bar beside its rows when they do not all fit, and
    // under them when the widest value is wider than the legend's bound (the chart view's).
    double legendScrollBar = 0;
};

// A label as drawn: what it is, its text and the box it fills.
struct ChartLabel {
    enum class Kind { Title, Caption, TickX, TickY, Notice };
    Kind kind;
    QString text;
    QRectF box;
};

// Where everything stands, computed once for a rectangle, a device and the points.
struct ChartLayout {
    QRectF panel;       // the white panel, the whole rectangle
    QRectF plot;        // the plot's frame; the line is clipped to it
    QRectF legend;      // empty without a legend
    ValueRange x{0, 1}; // the spans the plot shows
    ValueRange y{0, 1};
    std::vector<Tick> ticksX;
    std::vector<Tick> ticksY;
    std::vector<ChartLabel> labels; // the title, the captions, the ticks' labels, the notice
    QStringList legendEntries;      // each point's y in number text, in the points' order
    double legendRowHeight = 0;
    double legendTextWidth = 0;     // the widest entry's text
    double legendPadding = 0;       // between the legend's edge and its texts
    bool legendScrollsDown = false; // not every row fits
    bool legendScrollsAcross = false;
    double lineWidth = 1; // the polyline's, whole pixels of the device
    QFont font;           // the labels', for the device
    QFont titleFont;

    // Where a value stands on the device, and the value at a position; in extended, so that any
    // span of doubles maps. Positions far outside the plot are held a long way out of it.
    QPointF positionOf(QPointF value) const;
    QPointF valueAt(QPointF position) const;
};

// The layout of the chart drawn into area on device (which measures the fonts).
ChartLayout layOutChart(const QPaintDevice& device, const QRectF& area,
                        const QList<QPointF>& points, const ChartDrawing& drawing);

// Paints a chart laid out for the painter's device. The points are joined in their order by
// one path, clipped to the plot.
void paintChart(QPainter& painter, const ChartLayout& layout, const QList<QPointF>& points,
                const ChartDrawing& drawing);

// Both: lays the chart out for the painter's device and paints it into area.
ChartLayout drawChart(QPainter& painter, const QRectF& area, const QList<QPointF>& points,
                      const ChartDrawing& drawing);

} // namespace samplestat
