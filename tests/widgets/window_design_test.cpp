#include "window_fixture.h"

#include "initial_sample.h"

#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace samplestat::testing {
namespace {

struct DesignedControl {
    const char* name;
    QRect design; // pixels at 120 pixels per inch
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
    int scaled(int designPixels) const {
        return qRound(designPixels * window.screen()->logicalDotsPerInch() / 120);
    }
    QRect scaled(QRect design) const {
        return {scaled(design.left()), scaled(design.top()), scaled(design.width()),
                scaled(design.height())};
    }
    void expectControlsWhereDesigned() {
        for (const DesignedControl& control : Controls) {
            auto* widget = window.findChild<QWidget*>(control.name);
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

    window.resize(window.width() + 200, window.height() + 100); // nothing is anchored
    QApplication::processEvents();
    expectControlsWhereDesigned();
}

TEST_F(WindowDesign, NamesTheControlsAfterTheirDesignNames) {
    EXPECT_EQ(window.Chart1->objectName(), "Chart1");
    EXPECT_EQ(window.Memo1->objectName(), "Memo1");
    EXPECT_EQ(window.Series1->objectName(), "Series1");
    const QPushButton* buttons[] = {window.Button1, window.Button2, window.Button3, window.Button4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buttons[i]->objectName(), QString("Button%1").arg(i + 1));
}

TEST_F(WindowDesign, CaptionsFitTheirButtonsInTheDesignFont) {
    EXPECT_EQ(window.font().pixelSize(), scaled(14));
    EXPECT_FALSE(window.font().bold() || window.font().italic() || window.font().underline());
    for (const DesignedControl& control : Controls) {
        auto* button = window.findChild<QPushButton*>(control.name);
        if (button == nullptr)
            continue;
        EXPECT_EQ(button->text(), QString::fromUtf8(control.caption));
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room.width())
            << control.name;
    }
}

TEST_F(WindowDesign, PaintsTheWindowInTheButtonFaceColour) {
    EXPECT_TRUE(window.autoFillBackground());
    EXPECT_EQ(window.backgroundRole(), QPalette::Button);
}

TEST_F(WindowDesign, TabMovesThroughTheControlsInDesignOrder) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Chart1->setFocus();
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

    EXPECT_EQ(window.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(window.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(window.Series1->points().isEmpty());
    EXPECT_EQ(window.Chart1->chart()->title(), "TChart");
}

TEST_F(WindowDesign, DrawsTheSeriesAsABlackOnePixelLineWithoutMarksOnAnUnfilledBackWall) {
    const QChart* chart = window.Chart1->chart();
    ASSERT_EQ(chart->series().size(), 1);
    EXPECT_EQ(chart->series().front(), window.Series1);
    EXPECT_EQ(window.Series1->pen().color(), QColor(Qt::black));
    EXPECT_EQ(window.Series1->pen().width(), 1);
    EXPECT_EQ(window.Series1->pen().style(), Qt::SolidLine);
    EXPECT_FALSE(window.Series1->pointsVisible());
    EXPECT_FALSE(window.Series1->pointLabelsVisible());
    EXPECT_EQ(chart->plotAreaBackgroundBrush().style(), Qt::NoBrush);
    EXPECT_FALSE(chart->isPlotAreaBackgroundVisible());
}

} // namespace
} // namespace samplestat::testing
