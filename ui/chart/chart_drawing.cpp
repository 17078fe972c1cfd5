#include "chart_drawing.h"

#include "point_bounds.h"
#include "value_text.h"

#include <QFontMetricsF>
#include <QSet>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace samplestat {

namespace {

// An axis shows at most this many labels.
constexpr int MostTicks = 10;
// The most of the panel's width the legend takes; wider values scroll sideways.
constexpr double LegendShare = 0.4;
// How far outside the plot, in its lengths, a position is held, so that every device's
// arithmetic takes it: level and upright lines, all the plots draw, show exactly; a slanted one
// to a point beyond it is drawn towards the point held.
constexpr long double FarOut = 1000;

// The chart's lengths, in the painter's units, from the labels' line height.
struct Spacing {
    double line;   // a label's height
    double margin; // around the panel's content
    double tick;   // a tick mark's length, and the room between it and its label
    double gapX;   // the least room between two labels along the horizontal axis
    double gapY;   // and along the vertical one
};

Spacing spacingOf(const QFontMetricsF& metrics) {
    const double line = metrics.height();
    return {line, std::round(line * 0.6), std::round(line * 0.3),
            metrics.horizontalAdvance(QStringLiteral("  ")), std::round(line * 0.2)};
}

// Whole pixels of the device, one at the least, about a sixteenth of a line of the labels.
double lineWidthFor(const QPaintDevice& device, double lineHeight) {
    const double ratio = device.devicePixelRatioF();
    return std::max(1.0, std::round(lineHeight * ratio / 16)) / ratio;
}

// Holds a coordinate within FarOut plot lengths of the plot.
double heldOut(long double position, double start, double length) {
    const long double reach = FarOut * std::max(length, 1.0);
    return static_cast<double>(
        std::clamp<long double>(position, start - reach, start + length + reach));
}

long double fractionOf(double value, ValueRange range) {
    return (static_cast<long double>(value) - range.min) /
           (static_cast<long double>(range.max) - range.min);
}

double widest(const QFontMetricsF& metrics, const std::vector<Tick>& ticks) {
    double width = 0;
    for (const Tick& tick : ticks)
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(tick.label)));
    return width;
}

std::vector<Tick> ticksFor(ValueRange range, const QFontMetricsF& metrics, const LabelSpace& space,
                           bool across, DecimalSeparator separator) {
    if (!(space.length >= metrics.height()))
        return {};
    const double height = metrics.height();
    const auto extent = [&metrics, across, height](const std::string& label) {
        return across ? metrics.horizontalAdvance(QString::fromStdString(label)) : height;
    };
    return fittingTicks(range, MostTicks, separator, space, extent);
}

// The legend's entries and the width of the widest. A font's digits share one advance, so texts
// that differ only in their digits are as wide: one of each layout is measured.
void measureEntries(ChartLayout& layout, const QList<QPointF>& points, const QFontMetricsF& metrics,
                    DecimalSeparator separator) {
    layout.legendEntries.reserve(points.size());
    // The values of a plot repeat (the histograms' heights, the distribution's levels).
    double previous = std::nan("");
    for (const QPointF& point : points) {
        if (layout.legendEntries.isEmpty() || point.y() != previous)
            layout.legendEntries.append(valueText(point.y(), separator));
        else
            layout.legendEntries.append(layout.legendEntries.back());
        previous = point.y();
    }
    QSet<QString> layouts;
    double width = 0;
    for (const QString& entry : layout.legendEntries) {
        QString shape = entry;
        for (QChar& c : shape)
            if (c.isDigit())
                c = u'0';
        if (layouts.contains(shape))
            continue;
        layouts.insert(shape);
        width = std::max(width, metrics.horizontalAdvance(entry));
    }
    layout.legendTextWidth = width;
}

void placeLegend(ChartLayout& layout, const ChartDrawing& drawing, const QRectF& room,
                 double rowHeight, double padding) {
    const double bound = std::max(layout.panel.width() * LegendShare, 4 * rowHeight);
    const double rows = static_cast<double>(layout.legendEntries.size()) * rowHeight;
    double width = layout.legendTextWidth + 2 * padding;
    double height = room.height();
    layout.legendScrollsDown = rows > height;
    if (layout.legendScrollsDown)
        width += drawing.legendScrollBar;
    if (width > bound) {
        layout.legendScrollsAcross = true;
        width = bound;
        height -= drawing.legendScrollBar;
        if (!layout.legendScrollsDown && rows > height) {
            layout.legendScrollsDown = true;
        }
    }
    layout.legend = QRectF(room.right() - width, room.top(), width, room.height());
    layout.legendRowHeight = rowHeight;
    layout.legendPadding = padding;
}

} // namespace

QPointF ChartLayout::positionOf(QPointF value) const {
    const long double across = plot.left() + fractionOf(value.x(), x) * plot.width();
    const long double up = plot.bottom() - fractionOf(value.y(), y) * plot.height();
    return {heldOut(across, plot.left(), plot.width()), heldOut(up, plot.top(), plot.height())};
}

QPointF ChartLayout::valueAt(QPointF position) const {
    const long double across = (position.x() - plot.left()) / plot.width();
    const long double up = (plot.bottom() - position.y()) / plot.height();
    return {static_cast<double>(x.min + across * (static_cast<long double>(x.max) - x.min)),
            static_cast<double>(y.min + up * (static_cast<long double>(y.max) - y.min))};
}

// The vertical axis' ticks depend on the plot's height alone, which the title and the rows
// under the plot fix; their widest label then sets the plot's left edge and the legend its
// right, and the horizontal axis gets the ticks whose labels the width left holds apart.
ChartLayout layOutChart(const QPaintDevice& device, const QRectF& area,
                        const QList<QPointF>& points, const ChartDrawing& drawing) {
    ChartLayout layout;
    layout.panel = area;
    layout.font = drawing.font;
    layout.titleFont = drawing.titleFont.value_or(drawing.font);
    const QFontMetricsF metrics(layout.font, &device);
    const QFontMetricsF titleMetrics(layout.titleFont, &device);
    const Spacing s = spacingOf(metrics);
    layout.lineWidth = lineWidthFor(device, s.line);

    PointBounds bounds;
    for (const QPointF& point : points)
        bounds.include(point.x(), point.y());
    layout.x = drawing.x.value_or(bounds.xRange());
    layout.y = drawing.y.value_or(bounds.yRange());

    const QRectF content = area.adjusted(s.margin, s.margin, -s.margin, -s.margin);
    double top = content.top();
    if (!drawing.title.isEmpty()) {
        const double width = titleMetrics.horizontalAdvance(drawing.title);
        layout.labels.push_back(
            {ChartLabel::Kind::Title, drawing.title,
             QRectF(area.center().x() - width / 2, top, width, titleMetrics.height())});
        top += titleMetrics.height() + s.margin / 2;
    }
    if (!drawing.captionY.isEmpty()) {
        layout.labels.push_back(
            {ChartLabel::Kind::Caption, drawing.captionY,
             QRectF(content.left(), top, metrics.horizontalAdvance(drawing.captionY), s.line)});
        top += s.line + s.tick;
    }
    double bottom = content.bottom();
    QRectF captionX;
    if (!drawing.captionX.isEmpty()) {
        const double width = metrics.horizontalAdvance(drawing.captionX);
        captionX = QRectF(0, bottom - s.line, width, s.line);
        bottom -= s.line + s.tick / 2;
    }
    // Room for the top label's upper half above the plot, and the labels' row under it.
    const double plotTop = top + s.line / 2;
    const double plotBottom = bottom - s.line - s.tick;
    const double plotHeight = std::max(0.0, plotBottom - plotTop);

    // Up the plot the labels may reach into the title's margin above it and down to the
    // horizontal axis' labels below.
    const LabelSpace spaceY{plotHeight, std::numeric_limits<double>::infinity(), s.gapY, s.tick,
                            s.line / 2};
    layout.ticksY = ticksFor(layout.y, metrics, spaceY, false, drawing.separator);
    const double plotLeft = content.left() + widest(metrics, layout.ticksY) + s.tick;

    double plotRight = content.right();
    if (drawing.legend != LegendMode::None && !points.isEmpty()) {
        measureEntries(layout, points, metrics, drawing.separator);
        const double rowHeight = std::ceil(s.line * 1.25);
        placeLegend(layout, drawing,
                    QRectF(plotLeft, plotTop, content.right() - plotLeft, plotHeight), rowHeight,
                    std::round(s.line * 0.3));
        plotRight = layout.legend.left() - s.margin;
    }
    layout.plot = QRectF(plotLeft, plotTop, std::max(0.0, plotRight - plotLeft), plotHeight);
    if (layout.legend.isValid())
        layout.legend.setHeight(plotHeight);

    const LabelSpace spaceX{layout.plot.width(), std::numeric_limits<double>::infinity(), s.gapX,
                            plotLeft - area.left() - s.tick,
                            area.right() - s.tick - layout.plot.right()};
    layout.ticksX = ticksFor(layout.x, metrics, spaceX, true, drawing.separator);
    for (const Tick& tick : layout.ticksX) {
        const QString text = QString::fromStdString(tick.label);
        const double width = metrics.horizontalAdvance(text);
        const double start = labelStart(tick, layout.x, spaceX, width);
        layout.labels.push_back(
            {ChartLabel::Kind::TickX, text,
             QRectF(plotLeft + start, layout.plot.bottom() + s.tick, width, s.line)});
    }
    for (const Tick& tick : layout.ticksY) {
        const QString text = QString::fromStdString(tick.label);
        const double width = metrics.horizontalAdvance(text);
        const double start = labelStart(tick, layout.y, spaceY, s.line);
        layout.labels.push_back({ChartLabel::Kind::TickY, text,
                                 QRectF(plotLeft - s.tick - width,
                                        layout.plot.bottom() - start - s.line, width, s.line)});
    }
    if (!drawing.captionX.isEmpty()) {
        captionX.moveLeft(layout.plot.center().x() - captionX.width() / 2);
        layout.labels.push_back({ChartLabel::Kind::Caption, drawing.captionX, captionX});
    }
    if (!drawing.notice.isEmpty() && !layout.plot.isEmpty()) {
        const QRectF room = layout.plot.adjusted(s.tick, s.tick, -s.tick, -s.tick);
        const QRectF box = metrics.boundingRect(
            room, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, drawing.notice);
        layout.labels.push_back({ChartLabel::Kind::Notice, drawing.notice, box});
    }
    return layout;
}

namespace {

// The part of the segment from a to b inside the rectangle, by Liang and Barsky's clipping;
// false when none is.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& rect) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double enter = 0, leave = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                        rect.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter > leave)
        return false;
    const QPointF from = a;
    if (leave < 1)
        b = QPointF(from.x() + leave * dx, from.y() + leave * dy);
    if (enter > 0)
        a = QPointF(from.x() + enter * dx, from.y() + enter * dy);
    return true;
}

// The points joined in their order, the parts outside the rectangle left out: one path.
QPainterPath clippedLine(const ChartLayout& layout, const QList<QPointF>& points,
                         const QRectF& rect) {
    QPainterPath path;
    if (points.size() == 1) {
        const QPointF at = layout.positionOf(points[0]);
        if (rect.contains(at))
            path.moveTo(at);
        return path;
    }
    QPointF previous = points.isEmpty() ? QPointF() : layout.positionOf(points[0]);
    bool joined = false; // whether the path ends where the next segment starts
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF next = layout.positionOf(points[i]);
        QPointF a = previous, b = next;
        if (clipSegment(a, b, rect)) {
            if (!joined || a != previous)
                path.moveTo(a);
            path.lineTo(b);
            joined = b == next;
        } else {
            joined = false;
        }
        previous = next;
    }
    return path;
}

} // namespace

void paintChart(QPainter& painter, const ChartLayout& layout, const QList<QPointF>& points,
                const ChartDrawing& drawing) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(layout.panel, Qt::white);

    // The grid at the ticks, under the frame and the line.
    const QRectF& plot = layout.plot;
    if (!plot.isEmpty()) {
        painter.setPen(QPen(QColor(0xd8, 0xd8, 0xd8), layout.lineWidth));
        for (const Tick& tick : layout.ticksX) {
            const double at = layout.positionOf({tick.value, layout.y.min}).x();
            painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
        }
        for (const Tick& tick : layout.ticksY) {
            const double at = layout.positionOf({layout.x.min, tick.value}).y();
            painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        }
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), layout.lineWidth));
        painter.drawRect(plot);
    }

    painter.setPen(Qt::black);
    for (const ChartLabel& label : layout.labels) {
        if (label.kind == ChartLabel::Kind::Notice)
            continue; // over the line, below
        painter.setFont(label.kind == ChartLabel::Kind::Title ? layout.titleFont : layout.font);
        painter.drawText(label.box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         label.text);
    }

    if (drawing.legend == LegendMode::Drawn && layout.legend.isValid()) {
        painter.save();
        painter.setClipRect(layout.legend);
        painter.setFont(layout.font);
        for (qsizetype row = 0; row < layout.legendEntries.size(); ++row) {
            const QRectF box(layout.legend.left() + layout.legendPadding,
                             layout.legend.top() +
                                 static_cast<double>(row) * layout.legendRowHeight,
                             layout.legendTextWidth, layout.legendRowHeight);
            if (box.bottom() > layout.legend.bottom())
                break;
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                             layout.legendEntries[row]);
        }
        painter.restore();
    }

    if (!plot.isEmpty()) {
        QPen pen(Qt::black, layout.lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(clippedLine(layout, points, plot));
    }
    for (const ChartLabel& label : layout.labels)
        if (label.kind == ChartLabel::Kind::Notice) {
            painter.setFont(layout.font);
            painter.setPen(Qt::black);
            painter.fillRect(label.box, QColor(255, 255, 255, 224));
            painter.drawText(label.box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                             label.text);
        }
    painter.restore();
}

ChartLayout drawChart(QPainter& painter, const QRectF& area, const QList<QPointF>& points,
                      const ChartDrawing& drawing) {
    ChartLayout layout = layOutChart(*painter.device(), area, points, drawing);
    paintChart(painter, layout, points, drawing);
    return layout;
}

} // namespace samplestat
