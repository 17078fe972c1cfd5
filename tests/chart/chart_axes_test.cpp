#include "chart_window.h"

#include "axis_ticks.h"
#include "truthful_tick_labels.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace samplestat::testing {
namespace {

TEST(ChartAxes, SpanThePointsAfterEveryPointInAnyOrder) {
    ChartWindow window;
    // The second and third points each move both axes, the fourth only lifts the y maximum to 7,
    // and the last lies inside both ranges, so it must change nothing.
    const QPointF points[] = {{0.5, 2}, {-3, 1}, {4, -2.5}, {0.5, 7}, {-1, 0}};
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (QPointF p : points) {
        window.add({p});
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
        if (minX == maxX)
            continue; // the first point alone is padded, see below
        // The expected range comes from paddedRange too, so this pins which extremes the axes use,
        // not how wide the padding is.
        EXPECT_EQ(window.rangeX(), paddedRange(minX, maxX));
        EXPECT_EQ(window.rangeY(), paddedRange(minY, maxY));
    }
    EXPECT_EQ(window.rangeX(), paddedRange(-3, 4));
    EXPECT_EQ(window.rangeY(), paddedRange(-2.5, 7));
}

TEST(ChartAxes, PadAnAxisWhosePointsShareOneValue) {
    ChartWindow window;
    window.add({{2, -4}});
    // The padding is half the value's size on each side: 2 gives 1 to 3, and -4 gives -6 to -2.
    EXPECT_EQ(window.rangeX(), (ValueRange{1, 3}));
    EXPECT_EQ(window.rangeY(), (ValueRange{-6, -2}));

    window.add({{2, 0}}); // a vertical rise: x still one value
    EXPECT_EQ(window.rangeX(), (ValueRange{1, 3}));
    EXPECT_EQ(window.rangeY(), paddedRange(-4, 0));

    window.clear();
    // Half of zero would leave the axis without width, so a value of 0 gets a fixed 0.5 on each
    // side. Two equal points count as one value.
    window.add({{0, 0}, {0, 0}});
    EXPECT_EQ(window.rangeX(), (ValueRange{-0.5, 0.5}));
    EXPECT_EQ(window.rangeY(), (ValueRange{-0.5, 0.5}));
}

TEST(ChartAxes, FollowClearAndReplacement) {
    ChartWindow window;
    window.add({{-10, 100}, {0, 1}, {10, 2}});
    window.clear();
    window.settle();
    EXPECT_EQ(window.rangeX(), (ValueRange{0, 1}));
    EXPECT_EQ(window.rangeY(), (ValueRange{0, 1}));

    window.add({{1, 5}, {2, 6}, {3, 9}}); // nothing left of the points before the clear
    EXPECT_EQ(window.rangeX(), paddedRange(1, 3));
    EXPECT_EQ(window.rangeY(), paddedRange(5, 9));

    window.series()->replace(QList<QPointF>{{1, 5}, {2, 6}}); // the extreme point goes
    EXPECT_EQ(window.rangeX(), paddedRange(1, 2));
    EXPECT_EQ(window.rangeY(), paddedRange(5, 6));

    window.series()->replace(QList<QPointF>{{4, 4}, {8, 2}});
    window.settle();
    EXPECT_EQ(window.rangeX(), paddedRange(4, 8));
    EXPECT_EQ(window.rangeY(), paddedRange(2, 4));
}

TEST(ChartAxes, TheNextChangeOfTheSeriesUndoesAZoomAndNothingElseDoes) {
    ChartWindow window;
    window.add({{0, 0}, {10, 1}});
    window.view().showRanges(ValueRange{2, 3}, ValueRange{0.2, 0.3});
    window.view().setDecimalSeparator(DecimalSeparator::comma()); // new legend entries
    window.view().resize(600, 400);
    window.settle();
    EXPECT_EQ(window.rangeX(), (ValueRange{2, 3}));
    EXPECT_EQ(window.rangeY(), (ValueRange{0.2, 0.3}));

    window.add({{5, 0.5}});
    EXPECT_EQ(window.rangeX(), paddedRange(0, 10));
    EXPECT_EQ(window.rangeY(), paddedRange(0, 1));
}

// Ranges a plot fits, a person zooms to or pans to, tiny ones among them; ranges wider than the
// doubles are checked without the chart (axis_ticks_test.cpp).
TEST(ChartAxes, LabelRoundTicksTruthfullyAtEveryScale) {
    struct Case {
        ValueRange range;
        std::size_t fewest;
    };
    const Case cases[] = {
        {{0, 5.300000000000002}, 4}, {{0, 0.99}, 4},
        {{1e6, 1.99e6}, 4},          {{1e-5, 1.99e-5}, 4},
        {{100000, 199000}, 4},       {{1.01e-6, 1.02e-6}, 4},
        {{1e300, 1.7e300}, 4},       {{-1e300, 1e300}, 4},
        {{-7.5, -2.25}, 4},          {{-0.35, 0.3}, 4},
        {{-2e-4, 5e-4}, 4},          {{999999.5, 1000000.5}, 3},
        {{0, 9.9e-13}, 4},           {{-4e-302, 1.04e-300}, 4},
        {{1, 1 + 1e-13}, 2},
    };
    ChartWindow window;
    for (DecimalSeparator separator : {DecimalSeparator::comma(), DecimalSeparator::point()}) {
        window.view().setDecimalSeparator(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.range.min << " ... " << c.range.max << " in '"
                                              << separator.text() << "'");
            window.view().showRanges(c.range, c.range);
            window.settle();
            expectTruthfulLabels(window, separator, c.fewest);
        }
    }
}

TEST(ChartAxes, KeepTheLabelsTruthfulThroughDeepZoomAndPan) {
    ChartWindow window;
    window.view().setDecimalSeparator(DecimalSeparator::comma());
    window.add({{0, 0}, {0.53, 0.505}, {5.300000000000002, 0.99}});
    // Taken once, before the first notch: every wheel event then points at the same pixel, however
    // far the ranges have shrunk.
    const QPoint at = window.pixelAt(0.53, 0.505);
    for (int notch = 1; notch <= 120; ++notch) {
        // An angle delta of 120 is one notch of an ordinary wheel. The event goes to the viewport,
        // where a scroll area receives its mouse input.
        QWheelEvent wheel(at, window.viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window.viewport(), &wheel);
        window.settle();
        if (notch % 10 == 0) {
            SCOPED_TRACE(::testing::Message() << notch << " notches in");
            expectTruthfulLabels(window, DecimalSeparator::comma(), 2);
        }
    }
    // The panning starts from the deepest zoom, where a shift is tiny beside the values
    // themselves, and the labels are checked after each key.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
        QTest::keyClick(&window.view(), key);
        window.settle();
        expectTruthfulLabels(window, DecimalSeparator::comma(), 2);
    }
}

} // namespace
} // namespace samplestat::testing
