#include "window_fixture.h"

#include "initial_sample.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <iterator>

namespace samplestat::testing {
namespace {

struct DesignedControl {
    const char* name;
    QRect design; // pixels at 120 pixels per inch
    // UTF-8 text, compared for push buttons only; the chart and the memo leave it empty.
    const char* caption;
};

const DesignedControl Controls[] = {
    {"Chart1", {226, 10, 535, 431}, ""},
    {"Memo1", {10, 10, 208, 431}, ""},
    {"Button1", {10, 456, 208, 33}, "Рассчёт"},
    {"Button2", {224, 456, 145, 33}, "Эмпир. ф. распред."},
    {"Button3", {376, 456, 201, 33}, "Равноинтер. гистограмма"},
    {"Button4", {584, 456, 177, 33}, "Равновер. гистограмма"},
};

class WindowDesign : public WindowTest {
protected:
    // The division is in floating point and rounds to the nearest pixel: at 96 dots per inch a
    // design width of 774 gives 619.2, so 619.
    int scaled(int designPixels) const {
        return qRound(designPixels * window.screen()->logicalDotsPerInch() / 120);
    }
    // Position and size are rounded separately: at 96 dots per inch Chart1's {226, 10, 535, 431}
    // becomes {181, 8, 428, 345}.
    QRect scaled(QRect design) const {
        return {scaled(design.left()), scaled(design.top()), scaled(design.width()),
                scaled(design.height())};
    }
    void expectControlsWhereDesigned() {
        for (const DesignedControl& control : Controls) {
            auto* widget = window.findChild<QWidget*>(control.name);
            // ASSERT_NE leaves only this helper, which guards the dereference below; the calling
            // test carries on.
            ASSERT_NE(widget, nullptr) << control.name;
            EXPECT_EQ(widget->geometry(), scaled(control.design)) << control.name;
        }
    }
};

TEST_F(WindowDesign, PlacesEveryControlAtTheDesignScaledToTheScreen) {
    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Form1");
    EXPECT_EQ(window.pos(), QPoint(scaled(33), scaled(125)));
    EXPECT_EQ(window.size(), QSize(scaled(774), scaled(526)));
    expectControlsWhereDesigned();

    const QSize design = window.size();
    window.resize(design - QSize(100, 50)); // smaller: nothing moves
    QApplication::processEvents();
    expectControlsWhereDesigned();
    window.resize(design);
    QApplication::processEvents();
    expectControlsWhereDesigned();
}

// Larger than designed, the memo grows in height, the chart in both directions, and the
// buttons keep their row under them; the extra width goes to the chart alone.
TEST_F(WindowDesign, GivesTheChartAndTheMemoTheRoomOfALargerWindow) {
    const QSize extra(200, 100);
    window.resize(window.size() + extra);
    QApplication::processEvents();
    for (const DesignedControl& control : Controls) {
        auto* widget = window.findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr) << control.name;
        QRect expected = scaled(control.design);
        if (widget == window.Chart1)
            expected.adjust(0, 0, extra.width(), extra.height());
        else if (widget == window.Memo1)
            expected.adjust(0, 0, 0, extra.height());
        else
            expected.translate(0, extra.height());
        EXPECT_EQ(widget->geometry(), expected) << control.name;
    }
    EXPECT_EQ(window.Chart1->chartLayout().panel, QRectF(window.Chart1->rect()))
        << "the chart is drawn over all its room";
}

TEST_F(WindowDesign, NamesTheControlsAfterTheirDesignNames) {
    // The window's members, in the order of Controls.
    const QWidget* members[] = {window.Chart1,  window.Memo1,   window.Button1,
                                window.Button2, window.Button3, window.Button4};
    // The loop uses one index for both arrays, so a control added to only one of them must stop
    // the build.
    static_assert(std::size(members) == std::size(Controls));
    for (std::size_t i = 0; i < std::size(Controls); ++i)
        EXPECT_EQ(members[i]->objectName(), Controls[i].name);
    EXPECT_EQ(window.Series1->objectName(), "Series1");
}

TEST_F(WindowDesign, CaptionsFitTheirButtonsInTheDesignFont) {
    // pixelSize() is -1 for a font sized in points, so this also demands a size set in pixels.
    EXPECT_EQ(window.font().pixelSize(), scaled(14));
    EXPECT_FALSE(window.font().bold() || window.font().italic() || window.font().underline());
    for (const DesignedControl& control : Controls) {
        auto* button = window.findChild<QPushButton*>(control.name);
        // The chart and the memo are not push buttons, so the typed lookup gives null for them.
        if (button == nullptr)
            continue;
        EXPECT_EQ(button->text(), QString::fromUtf8(control.caption));
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The limit is the style's content rectangle, not the button's full width, so borders and
        // padding don't count as room for the caption.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room.width())
            << control.name;
    }
}

TEST_F(WindowDesign, PaintsTheWindowInTheButtonFaceColour) {
    // A button face unlike any other colour of the palette, seen between the memo and the chart.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    window.setPalette(palette);
    const QImage image = window.grab().toImage();
    // In design pixels the memo ends at 10 + 208 = 218 and the chart starts at 226, so x = 222
    // falls in the gap; y = 200 is within the height of both.
    const QPoint between(scaled(222), scaled(200));
    // The point is in logical pixels but the image is indexed in device pixels, hence the factor.
    EXPECT_EQ(image.pixelColor(between * image.devicePixelRatio()), QColor(0x12, 0x34, 0x56));
}

TEST_F(WindowDesign, TabMovesThroughTheControlsInDesignOrder) {
    window.activateWindow();
    // Without an active window focusWidget() may be null, and the key clicks below need a widget
    // to go to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Chart1->setFocus();
    // Starting and ending at the chart closes the whole cycle. It also shows that the memo passes
    // Tab on instead of taking it as text.
    const QWidget* order[] = {window.Memo1,   window.Button1, window.Button2,
                              window.Button3, window.Button4, window.Chart1};
    for (const QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << (next != nullptr ? next->objectName().toStdString() : "");
    }
}

TEST_F(WindowDesign, StartsWithTheInitialSampleAndAnEmptyChart) {
    EXPECT_EQ(window.Memo1->toPlainText(), QString::fromStdString(initialMemoText(runSeparator())));
    EXPECT_EQ(memoLines().first(), local("4,29"));
    EXPECT_EQ(memoLines().last(), local("2,5"));

    EXPECT_TRUE(window.Series1->points().isEmpty());
    EXPECT_EQ(window.Chart1->title(), "TChart");
}

TEST_F(WindowDesign, TheMemoWrapsALongLineAndShowsItsScrollBarWhenTheTextFits) {
    // The digits contain no space, so more than one line appears only if wrapping may break inside
    // a word.
    window.Memo1->setPlainText(QString(200, u'7'));
    QApplication::processEvents();
    EXPECT_GT(window.Memo1->document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_FALSE(window.Memo1->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(window.Memo1->verticalScrollBar()->isVisible());
}

// The last step of the initial sample's distribution function, from (4,59; 0,99) to (5,3; 0,99):
// one black pixel thick along it, nothing dark around it nor a mark at its corner, and the plot
// area unfilled, showing the chart's background.
TEST_F(WindowDesign, DrawsTheSeriesAsABlackOnePixelLineWithoutMarksOnAnUnfilledBackWall) {
    click(window.Button1);
    click(window.Button2);
    QCoreApplication::processEvents(); // the chart lays out the new points
    const QImage image = window.Chart1->image();
    ASSERT_EQ(image.devicePixelRatio(), 1.0);
    const auto pixelOf = [&](QPointF value) {
        return window.Chart1->chartLayout().positionOf(value).toPoint();
    };
    // Light: the background or a grid line.
    const auto light = [&](QPoint pixel) { return qGray(image.pixel(pixel)) >= 200; };
    int row = 0; // the line's row of pixels
    for (double x : {4.8, 4.95, 5.1}) {
        const QPoint on = pixelOf({x, 0.99});
        int black = 0;
        for (int dy = -6; dy <= 6; ++dy) {
            const QPoint pixel = on + QPoint(0, dy);
            if (image.pixelColor(pixel) == QColor(Qt::black)) {
                ++black;
                row = pixel.y();
            } else {
                EXPECT_TRUE(light(pixel)) << x << " " << dy;
            }
        }
        EXPECT_EQ(black, 1) << x;
    }
    // At the step's corner the rise before it is one pixel wide, and nothing shows above it.
    const int corner = pixelOf({4.59, 0.99}).x();
    int rise = 0;
    for (int dx = -3; dx <= 3; ++dx) {
        if (image.pixelColor(corner + dx, row + 1) == QColor(Qt::black))
            ++rise;
        EXPECT_TRUE(light({corner + dx, row - 1})) << dx;
    }
    EXPECT_EQ(rise, 1);
    // Between grid lines, below the line: the chart's background, as above the plot area.
    EXPECT_EQ(image.pixelColor(pixelOf({3.5, 0.3})), image.pixelColor(15, 15));
}

} // namespace
} // namespace samplestat::testing
