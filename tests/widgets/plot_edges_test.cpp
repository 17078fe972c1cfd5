// Nothing a plot draws is cut off at the plot area's edges, at any scale of the screen: the
// window is drawn off screen at the scale this run has (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2:
// 96, 120, 144 and 192 logical dots per inch) and each plot's topmost and rightmost segments
// are looked for in its pixels, along their whole length.

#include "window_fixture.h"

#include <QPainter>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace samplestat::testing {
namespace {

struct Segment {
    QPointF from;
    QPointF to;
};

// The horizontal segment highest up, the leftmost of equally high ones.
Segment topmost(const QList<QPointF>& points) {
    Segment top{points[0], points[0]};
    double highest = -INFINITY;
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        if (points[i].y() == points[i + 1].y() && points[i].y() > highest) {
            highest = points[i].y();
            top = {points[i], points[i + 1]};
        }
    return top;
}

class PlotEdges : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Where a value shows in the chart's image, in its device pixels.
    static QPointF pixelOf(const ChartLayout& layout, QPointF value, double scale) {
        return layout.positionOf(value) * scale;
    }

    // How many dark pixels the image has across the segment at a fraction of its length.
    static int darkAcross(const QImage& image, QPointF from, QPointF to, double fraction) {
        const QPointF at = from + (to - from) * fraction;
        const bool horizontal = from.y() == to.y();
        int dark = 0;
        for (int d = -4; d <= 4; ++d) {
            const QPoint pixel = horizontal ? QPoint(int(at.x()), int(std::floor(at.y())) + d)
                                            : QPoint(int(std::floor(at.x())) + d, int(at.y()));
            if (image.rect().contains(pixel) && qGray(image.pixel(pixel)) < 96)
                ++dark;
        }
        return dark;
    }

    static void expectDrawnWhole(const QImage& image, const ChartLayout& layout, Segment segment,
                                 double scale) {
        const QPointF from = pixelOf(layout, segment.from, scale);
        const QPointF to = pixelOf(layout, segment.to, scale);
        // A pen of one pixel covers this many whole device pixels at least.
        const int thickness = std::max(1, int(std::floor(scale)));
        // Near each end, a pixel and a half inside it: whether the last device pixel of a line
        // that ends half-way through it lights up is the rasterizer's rounding, and Qt 6.4 and
        // 6.8 round it differently.
        const double end = 1.5 / std::hypot(to.x() - from.x(), to.y() - from.y());
        for (double fraction : {end, 0.25, 0.5, 0.75, 1 - end})
            EXPECT_GE(darkAcross(image, from, to, fraction), thickness)
                << "at " << fraction << " of the segment from (" << segment.from.x() << "; "
                << segment.from.y() << ") to (" << segment.to.x() << "; " << segment.to.y() << ")";
    }
};

INSTANTIATE_TEST_SUITE_P(Buttons, PlotEdges, ::testing::Values("Button2", "Button3", "Button4"));

TEST_P(PlotEdges, DrawTheTopmostAndRightmostSegmentsWhole) {
    window.Chart1->setFocus(); // the focus frame stays out of the image all the same
    click(window.Button1);
    click(window.findChild<QPushButton*>(GetParam()));
    const QList<QPointF> points = window.Series1->points();
    ASSERT_GE(points.size(), 3);
    ASSERT_EQ(window.Chart1->image().width(),
              qRound(window.Chart1->width() * window.Chart1->devicePixelRatioF()));
    // Wherever the plot's edges fall: the chart shifted through the fractions of a pixel.
    for (const qreal shift : {0.0, 0.25, 0.5, 0.75}) {
        const double scale = window.Chart1->devicePixelRatioF();
        QImage image((QSizeF(window.Chart1->size()) * scale).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QRectF area = QRectF(window.Chart1->rect()).adjusted(shift, shift, 0, 0);
        const ChartLayout layout = window.Chart1->paintPicture(painter, area);
        painter.end();
        SCOPED_TRACE(::testing::Message()
                     << "device pixel ratio " << scale << ", shifted by " << shift);
        expectDrawnWhole(image, layout, topmost(points), scale);
        expectDrawnWhole(image, layout, {points[points.size() - 2], points.back()}, scale);
    }
}

} // namespace
} // namespace samplestat::testing
