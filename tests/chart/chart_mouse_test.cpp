#include "chart_window.h"

#include "empirical_distribution.h"
#include "equal_interval_histogram.h"
#include "equal_probability_histogram.h"
#include "initial_store.h"
#include "sample_store.h"
#include "when_shown.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeySequence>
#include <QImage>
#include <QMenu>
#include <QRubberBand>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>

namespace samplestat::testing {
namespace {

// Ranges mapped from pixels agree with the axes to well below a pixel.
void expectNear(ValueRange actual, ValueRange expected, double pixelWidth) {
    // The tolerance is a hundredth of a pixel expressed in axis units, so one check suits both an
    // x axis spanning about 4 and a y axis spanning about 1.
    EXPECT_NEAR(actual.min, expected.min, pixelWidth / 100);
    EXPECT_NEAR(actual.max, expected.max, pixelWidth / 100);
}

// How much of the x axis one pixel covers, at the range shown at the moment of the call. After a
// zoom the result differs, so a test that needs the old scale must save it first.
double pixelWidthX(ChartWindow& window) {
    return window.rangeX().width() / window.plotRect().width();
}
double pixelWidthY(ChartWindow& window) {
    return window.rangeY().width() / window.plotRect().height();
}

class ChartMouse : public ::testing::Test {
protected:
    ChartMouse() {
        window.add({{0, 0}, {1, 0.25}, {2, 0.25}, {2, 0.75}, {4, 1}});
        window.settle();
    }
    ChartWindow window;
};

TEST_F(ChartMouse, ARubberBandZoomsIntoTheDraggedRangeAndADoubleClickRestores) {
    const ValueRange fittedX = window.rangeX();
    const ValueRange fittedY = window.rangeY();
    // pixelAt rounds to whole pixels, so the corners are read back as values. The zoomed range is
    // compared with those, not with 0.5, 0.9, 3 and 0.2, which can be off by part of a pixel.
    const QPoint from = window.pixelAt(0.5, 0.9);
    const QPoint to = window.pixelAt(3, 0.2);
    const QPointF fromValue = window.valueAt(from);
    const QPointF toValue = window.valueAt(to);

    QTest::mousePress(window.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(window.viewport(), (from + to) / 2);
    QTest::mouseMove(window.viewport(), to);
    // The band is looked up during the drag, before the release that hides it; the pointer stays
    // usable afterwards for checking that it is hidden.
    auto* band = window.view().findChild<QRubberBand*>();
    ASSERT_TRUE(band);
    EXPECT_TRUE(band->isVisible());
    EXPECT_EQ(band->geometry(), QRect(from, to).normalized());
    QTest::mouseRelease(window.viewport(), Qt::LeftButton, {}, to);
    EXPECT_FALSE(band->isVisible());

    // Pixel rows grow downwards while y grows upwards: the drag starts at about y = 0.9 and ends
    // at about 0.2, so the release point gives the lower y bound and the press point the upper
    // one.
    expectNear(window.rangeX(), {fromValue.x(), toValue.x()}, pixelWidthX(window));
    expectNear(window.rangeY(), {toValue.y(), fromValue.y()}, pixelWidthY(window));
    EXPECT_GE(window.rangeX().min, fittedX.min);
    EXPECT_LE(window.rangeX().max, fittedX.max);
    EXPECT_GE(window.rangeY().min, fittedY.min);
    EXPECT_LE(window.rangeY().max, fittedY.max);

    // The fitted ranges must come back exactly, so they are compared with EXPECT_EQ rather than
    // within a tolerance.
    QTest::mouseDClick(window.viewport(), Qt::LeftButton, {}, window.pixelAt(1, 0.5));
    EXPECT_EQ(window.rangeX(), fittedX);
    EXPECT_EQ(window.rangeY(), fittedY);
}

TEST_F(ChartMouse, ABandPastThePlotAreaStopsAtItsEdgeAndATinyOneIsAClick) {
    const ValueRange fittedX = window.rangeX();
    const ValueRange fittedY = window.rangeY();
    const QPoint from = window.pixelAt(1, 0.5);
    const QPointF fromValue = window.valueAt(from);
    QTest::mousePress(window.viewport(), Qt::LeftButton, {}, from);
    // A move of two pixels each way stays a click: the ranges must not change at all, since
    // zooming into such a band would leave a range a few pixels wide.
    QTest::mouseMove(window.viewport(), from + QPoint(2, 2));
    QTest::mouseRelease(window.viewport(), Qt::LeftButton, {}, from + QPoint(2, 2));
    EXPECT_EQ(window.rangeX(), fittedX);
    EXPECT_EQ(window.rangeY(), fittedY);

    const QPoint beyond = window.plotRect().bottomRight() + QPoint(40, 40);
    QTest::mousePress(window.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(window.viewport(), beyond);
    // Checked while the button is still down, with the mouse 40 pixels past the corner: the band
    // itself is cut at the plot area, not just the range it yields.
    EXPECT_TRUE(window.plotRect().contains(window.view().findChild<QRubberBand*>()->geometry()));
    QTest::mouseRelease(window.viewport(), Qt::LeftButton, {}, beyond);
    // The corner inside the plot area comes from a pixel, hence the small tolerance. The two edges
    // the mouse passed, right and bottom, must be exactly the fitted x maximum and y minimum.
    EXPECT_NEAR(window.rangeX().min, fromValue.x(), 1e-9);
    EXPECT_EQ(window.rangeX().max, fittedX.max);
    EXPECT_EQ(window.rangeY().min, fittedY.min);
    EXPECT_NEAR(window.rangeY().max, fromValue.y(), 1e-9);
}

// Sends one wheel event straight to the viewport, handled before the call returns. The angle is in
// eighths of a degree, 120 for one notch of a common wheel and positive for zooming in; the pixel
// delta is left empty, so the angle alone counts.
void turnWheel(QWidget* viewport, QPoint at, int angle) {
    QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, {0, angle}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
}

TEST_F(ChartMouse, TheWheelZoomsAroundTheCursor) {
    // The factors multiply per 120 of angle: -240 is two notches out, 1.25 * 1.25 = 1.5625 times
    // the width, and 360 is three notches in, 0.8 * 0.8 * 0.8 = 0.512.
    struct Case {
        int angle;
        double widthFactor;
    };
    for (const Case& c : {Case{120, 0.8}, Case{-240, 1.25 * 1.25}, Case{360, 0.8 * 0.8 * 0.8}}) {
        SCOPED_TRACE(c.angle);
        // Back to the fitted view, or the zooms of earlier cases would add up and the cursor's
        // value might lie outside the range shown.
        window.view().fitToPoints();
        window.settle();
        // Away from the middle on purpose. With x from 0 to 4, a zoom by 0.8 around the middle
        // would put 2.8 under this pixel instead of 3, and the checks below would catch it.
        const QPoint cursor = window.pixelAt(3, 0.8);
        const QPointF under = window.valueAt(cursor);
        const ValueRange x = window.rangeX();
        const ValueRange y = window.rangeY();
        turnWheel(window.viewport(), cursor, c.angle);
        window.settle(); // new labels may move the plot area's edges
        EXPECT_NEAR(window.rangeX().width(), x.width() * c.widthFactor, 1e-12);
        EXPECT_NEAR(window.rangeY().width(), y.width() * c.widthFactor, 1e-12);
        const QPointF after = window.valueAt(cursor);
        EXPECT_NEAR(after.x(), under.x(), 1e-9);
        EXPECT_NEAR(after.y(), under.y(), 1e-9);
    }
}

// Until the mouse moves on, each later layout keeps the value under the cursor too: here the
// labels and legend entries of another separator.
TEST_F(ChartMouse, TheValueZoomedAroundStaysUnderTheCursorThroughLaterLayouts) {
    const QPoint cursor = window.pixelAt(3, 0.8);
    const QPointF under = window.valueAt(cursor);
    turnWheel(window.viewport(), cursor, 120);
    window.settle();
    // Whichever separator the view starts with, going through both makes at least one real change
    // of the labels.
    for (DecimalSeparator separator : {DecimalSeparator::comma(), DecimalSeparator::point()}) {
        SCOPED_TRACE(separator.text());
        window.view().setDecimalSeparator(separator);
        window.settle();
        const QPointF after = window.valueAt(cursor);
        EXPECT_NEAR(after.x(), under.x(), 1e-9);
        EXPECT_NEAR(after.y(), under.y(), 1e-9);
    }
}

// Null when no popup is open, and also when the open popup is not a menu.
QMenu* activeMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Runs check on the menu a right click opens, from within the menu's own loop (QMenu::exec
// waits until it closes), then closes it; true when a menu opened at all. A menu left open
// without a loop of its own counts too.
bool withMenu(std::function<void(QMenu&)> check, std::function<void()> act) {
    // Closing is part of the job: a menu running its own loop would otherwise never let act
    // return.
    const auto checkAndClose = [&](QWidget* menu) {
        check(*qobject_cast<QMenu*>(menu));
        menu->close();
    };
    // Set up before act, since act may not return until the menu has been closed.
    WhenShown menu(checkAndClose, [] { return activeMenu(); });
    act();
    if (menu.ran)
        return true;
    // Reached when the check has not run during act, so a menu found here is checked once and not
    // a second time.
    if (QMenu* open = activeMenu()) {
        checkAndClose(open);
        return true;
    }
    return false;
}

TEST_F(ChartMouse, ARightDragPansAndOpensNoMenu) {
    const ValueRange x = window.rangeX();
    const ValueRange y = window.rangeY();
    const QPoint from = window.pixelAt(2, 0.5);
    const QPointF grabbed = window.valueAt(from);
    // To the right and up, as pixel rows grow downwards.
    const QPoint by(40, -30);
    // Saved before the drag, so the expected shift is worked out on the scale the drag started
    // with.
    const double pixelX = pixelWidthX(window);
    const double pixelY = pixelWidthY(window);
    const bool menu =
        withMenu([](QMenu&) {},
                 [&] {
                     QTest::mousePress(window.viewport(), Qt::RightButton, {}, from);
                     QTest::mouseMove(window.viewport(), from + by / 2);
                     QTest::mouseMove(window.viewport(), from + by);
                     QTest::mouseRelease(window.viewport(), Qt::RightButton, {}, from + by);
                 });
    window.settle();
    EXPECT_FALSE(menu);
    // The points follow the mouse, right and up: the axes show smaller x and smaller y, as
    // far as the mouse went (give or take the pixels new labels move the plot area by).
    EXPECT_NEAR(window.rangeX().min, x.min - by.x() * pixelX, 3 * pixelX);
    // by.y() is -30, so adding it lowers the minimum by 30 pixels' worth, while the x line
    // subtracts +40. Both bounds go down.
    EXPECT_NEAR(window.rangeY().min, y.min + by.y() * pixelY, 3 * pixelY);
    EXPECT_NEAR(window.rangeX().width(), x.width(), 1e-12);
    EXPECT_NEAR(window.rangeY().width(), y.width(), 1e-12);
    // What was grabbed is under the mouse, exactly.
    EXPECT_NEAR(window.valueAt(from + by).x(), grabbed.x(), 1e-9);
    EXPECT_NEAR(window.valueAt(from + by).y(), grabbed.y(), 1e-9);
}

TEST_F(ChartMouse, ARightClickOpensTheMenuWithTheCopyAction) {
    const ValueRange x = window.rangeX();
    const QPoint at = window.pixelAt(2, 0.5);
    QStringList actions;
    const bool menu = withMenu(
        [&](QMenu& m) {
            for (QAction* action : m.actions())
                actions << action->text();
        },
        [&] {
            QTest::mousePress(window.viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(window.viewport(), Qt::RightButton, {}, at);
        });
    EXPECT_TRUE(menu);
    // Order matters here: the clipboard test below triggers the first action and relies on it
    // being the copy one.
    EXPECT_EQ(actions, (QStringList{QStringLiteral("Копировать изображение"),
                                    QStringLiteral("Сохранить изображение…")}));
    // A right press and release without a move must not pan.
    EXPECT_EQ(window.rangeX(), x);
}

TEST_F(ChartMouse, CopyPutsTheChartsImageOnTheClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    ASSERT_TRUE(clipboard->image().isNull());
    const QPoint at = window.pixelAt(2, 0.5);
    withMenu([](QMenu& m) { m.actions().value(0)->trigger(); },
             [&] {
                 QTest::mousePress(window.viewport(), Qt::RightButton, {}, at);
                 QTest::mouseRelease(window.viewport(), Qt::RightButton, {}, at);
             });
    const QImage image = clipboard->image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(535, 431));
    // The series' black line is in it, within a pixel of where it runs.
    const QPoint onLine = window.pixelAt(1.5, 0.25);
    bool black = false;
    for (int dy = -1; dy <= 1; ++dy)
        black = black || image.pixelColor(onLine + QPoint(0, dy)) == QColor(Qt::black);
    EXPECT_TRUE(black);
}

// The tooltip a hover at a viewport pixel shows; empty when it shows none. A tip shown
// before takes a moment to go.
QString toolTipAt(ChartWindow& window, QPoint at) {
    // Without hiding and waiting, the tip of an earlier hover could still be visible and be taken
    // for the answer to this one.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    QHelpEvent help(QEvent::ToolTip, at, window.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(window.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(ChartTooltip, ShowsThePointNearestOnTheScreen) {
    ChartWindow window;
    window.view().setDecimalSeparator(DecimalSeparator::comma());
    // x spans 100, y spans 1: (5; 0,4) is nearer to (5; 0,5) in values, (6,5; 0,5) on the screen.
    window.add({{0, 0}, {100, 1}, {5, 0.4}, {6.5, 0.5}, {0.53, 0.7547}});
    window.settle();
    EXPECT_EQ(toolTipAt(window, window.pixelAt(0.53, 0.7547) + QPoint(2, -1)), "(0,53; 0,7547)");
    // From the cursor, (5; 0,4) is about a tenth of the plot's height away, but (6,5; 0,5) just
    // about 1.5 % of its width.
    EXPECT_EQ(toolTipAt(window, window.pixelAt(5, 0.5)), "(6,5; 0,5)");

    window.view().setDecimalSeparator(DecimalSeparator::point());
    EXPECT_EQ(toolTipAt(window, window.pixelAt(100, 1) + QPoint(-3, 3)), "(100; 1)");
    EXPECT_EQ(toolTipAt(window, window.plotRect().topLeft() - QPoint(20, 20)), "")
        << "outside the plot area";

    // With no points there is no nearest one, so even the middle of the plot area shows nothing.
    window.clear();
    EXPECT_EQ(toolTipAt(window, window.plotRect().center()), "");
}

TEST_F(ChartMouse, KeysZoomAroundTheMiddlePanByATenthAndReturnToTheFittedView) {
    const ValueRange fittedX = window.rangeX();
    const ValueRange fittedY = window.rangeY();
    window.view().setFocus();
    struct Case {
        Qt::Key key;
        double widthFactor;
        double shiftAcross; // of the width before the key, the view's middle moving
        double shiftUp;
    };
    // The cases run on from one another without a reset, so each is compared with the ranges just
    // before its key. The zooms leave 0.8 * 1.25 * 0.8 = 0.8 of the fitted width, and each pan is
    // a tenth of that.
    const Case cases[] = {
        {Qt::Key_Plus, 0.8, 0, 0},  {Qt::Key_Minus, 1.25, 0, 0}, {Qt::Key_Equal, 0.8, 0, 0},
        {Qt::Key_Right, 1, 0.1, 0}, {Qt::Key_Left, 1, -0.1, 0},  {Qt::Key_Up, 1, 0, 0.1},
        {Qt::Key_Down, 1, 0, -0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        const ValueRange x = window.rangeX();
        const ValueRange y = window.rangeY();
        const QPointF middle = window.valueAt(window.plotRect().center());
        QTest::keyClick(&window.view(), c.key);
        window.settle();
        EXPECT_NEAR(window.rangeX().width(), x.width() * c.widthFactor, 1e-12);
        EXPECT_NEAR(window.rangeY().width(), y.width() * c.widthFactor, 1e-12);
        const QPointF after = window.valueAt(window.plotRect().center());
        // The middle is read at a whole pixel, and new labels may shift the plot area, so it is
        // held to one pixel while the widths above must match almost exactly.
        EXPECT_NEAR(after.x(), middle.x() + c.shiftAcross * x.width(), pixelWidthX(window));
        EXPECT_NEAR(after.y(), middle.y() + c.shiftUp * y.width(), pixelWidthY(window));
    }
    for (Qt::Key reset : {Qt::Key_0, Qt::Key_Home}) {
        // Zooms in first, so the reset key has something to undo.
        QTest::keyClick(&window.view(), Qt::Key_Plus);
        QTest::keyClick(&window.view(), reset);
        EXPECT_EQ(window.rangeX(), fittedX);
        EXPECT_EQ(window.rangeY(), fittedY);
    }
}

TEST_F(ChartMouse, ShowsAFocusFrameOnlyWhileFocusedAndNeverInTheImage) {
    const QColor highlight = window.view().palette().color(QPalette::Highlight);
    // Samples the middle of the left edge and the middle of the top edge; both must have the
    // highlight colour.
    const auto framed = [&](const QImage& image) {
        return image.pixelColor(0, image.height() / 2) == highlight &&
               image.pixelColor(image.width() / 2, 0) == highlight;
    };
    // A widget has focus only while its window is active, so the activation is waited for before
    // the frame is looked for.
    window.view().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.view().window()));
    window.view().setFocus();
    window.settle();
    ASSERT_TRUE(window.view().hasFocus());
    EXPECT_TRUE(framed(window.view().grab().toImage()));
    // Taken while the view is focused and its grab shows the frame, the one state in which the
    // frame could get into the image.
    EXPECT_FALSE(framed(window.view().image()));
    window.view().clearFocus();
    window.settle();
    EXPECT_FALSE(framed(window.view().grab().toImage()));
}

// One bar drawn before its command stopped at an error, or a distribution of one step.
void drawOneBar(const SampleStore&, PlotSeries& series) {
    // The cases share one series, so the points of the previous case have to go first.
    series.clear();
    series.addPoint(1, 0);
    series.addPoint(1, 0.5);
    series.addPoint(3, 0.5);
}

// The foot of a bar whose height the command could not work out.
void drawFoot(const SampleStore&, PlotSeries& series) {
    series.clear();
    series.addPoint(1, 0);
}

TEST(ChartTooltip, TellsTheBarOrTheStepUnderTheCursorAndThePointElsewhere) {
    struct Case {
        PlotShape shape;
        void (*draw)(const SampleStore&, PlotSeries&);
        QPointF at;
        QString expected;
    };
    const Case cases[] = {
        {PlotShape::Histogram,
         drawEqualIntervalHistogram,
         {0.25, 0.3},
         "Интервал [0; 0,53]\nВысота 0,792452830188679\nДоля выборки 0,42"},
        {PlotShape::Histogram,
         drawEqualIntervalHistogram,
         {5, 0.0188679245283019}, // on the last bar's top
         "Интервал [4,77; 5,3]\nВысота 0,0188679245283019\nДоля выборки 0,01"},
        {PlotShape::Histogram,
         drawEqualIntervalHistogram,
         {2, 0.6},
         "(1,06; 0,452830188679245)"}, // above the bars
        {PlotShape::Histogram,
         drawEqualProbabilityHistogram,
         {0.05, 0.4},
         "Интервал [0; 0,12]\nВысота 0,833333333333333\nДоля выборки 0,1"},
        {PlotShape::Distribution,
         drawEmpiricalDistribution,
         {5, 0.99},
         "x ∈ (4,59; 5,3]\nF(x) = 0,99"},
        {PlotShape::Distribution,
         drawEmpiricalDistribution,
         {-0.1, 0}, // left of the smallest value, where nothing is drawn
         "x ≤ 0\nF(x) = 0"},
        {PlotShape::Histogram,
         drawEqualIntervalHistogram,
         {2.9, 0.0754716981132075}, // 4 values of 100
         "Интервал [2,65; 3,18]\nВысота 0,0754716981132075\nДоля выборки 0,04"},
        {PlotShape::Distribution,
         drawEmpiricalDistribution,
         {1.35, 0.8},
         "(1,49; 0,76)"}, // above the steps
        // The same three points: what they draw is the command's to say.
        {PlotShape::Histogram, drawOneBar, {2, 0.5}, "Интервал [1; 3]\nВысота 0,5\nДоля выборки 1"},
        {PlotShape::Distribution, drawOneBar, {2, 0.5}, "x ∈ (1; 3]\nF(x) = 0,5"},
        {PlotShape::Points, drawOneBar, {2.9, 0.5}, "(3; 0,5)"},
        {PlotShape::Histogram, drawFoot, {1, 0}, "(1; 0)"},
    };
    const SampleStore store = initialSample();
    ChartWindow window;
    window.view().setDecimalSeparator(DecimalSeparator::comma());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        window.view().setPlotShape(c.shape);
        window.draw([&](PlotSeries& series) { c.draw(store, series); });
        EXPECT_EQ(toolTipAt(window, window.pixelAt(c.at.x(), c.at.y())), c.expected);
    }
}

} // namespace
} // namespace samplestat::testing
