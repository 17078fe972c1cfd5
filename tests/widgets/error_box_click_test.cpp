#include "window_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace samplestat::testing {
namespace {

constexpr int InitialLines = 100;
constexpr int ReportLines = 109;

// The number 4,29 written with the separator this run does not use.
QString wrongSeparator429() { return local("4,29") == "4,29" ? "4.29" : "4,29"; }

class ErrorBoxClick : public WindowTest {
protected:
    // Selects line 0 and types the text over it, as a user would.
    void typeOverFirstLine(const QString& text) {
        window.Memo1->setFocus();
        window.Memo1->moveCursor(QTextCursor::Start);
        window.Memo1->moveCursor(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        typeText(window.Memo1, text);
    }
};

TEST_F(ErrorBoxClick, ShowsTheMessageInAModalStopBoxAndLeavesTheWindowUsable) {
    typeOverFirstLine(wrongSeparator429());
    ASSERT_EQ(memoLines().first(), wrongSeparator429());
    {
        const ErrorBoxWatch box(window);
        click(window.Button1);
        ASSERT_TRUE(box.shown);
        EXPECT_EQ(box.text, "'" + wrongSeparator429() + "' is not a valid floating point value.");
        EXPECT_EQ(box.caption, "widget_tests"); // the title the executable's name gives
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
        EXPECT_FALSE(box.windowEnabled);
        EXPECT_TRUE(box.closedByOk);
    }
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(memoLines().size(), InitialLines) << "nothing is appended before the error";

    typeOverFirstLine(local("4,29"));
    const ErrorBoxWatch noBox(window);
    click(window.Button1);
    EXPECT_FALSE(noBox.shown);
    EXPECT_EQ(memoLines().size(), InitialLines + ReportLines);
}

TEST_F(ErrorBoxClick, ShowsATypedCyrillicLineInTheMessage) {
    typeOverFirstLine("пять");
    ASSERT_EQ(memoLines().first(), "пять");
    const ErrorBoxWatch box(window);
    click(window.Button1);
    EXPECT_EQ(box.text, "'пять' is not a valid floating point value.");
}

TEST_F(ErrorBoxClick, KeepsTheLinesAppendedBeforeTheError) {
    // 1E200 squared overflows the double that sums the squared deviations: the series, the mean
    // and the variance's label are appended by then.
    typeOverFirstLine("1E200");
    QSignalSpy changes(window.Memo1->document(), &QTextDocument::contentsChange);
    const ErrorBoxWatch box(window);
    click(window.Button1);
    EXPECT_EQ(box.text, "Floating point overflow.");
    EXPECT_EQ(changes.count(), 1) << "the edit should close at the error";
    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), InitialLines + 104);
    EXPECT_EQ(lines[InitialLines], "Вариационный ряд:");
    EXPECT_EQ(lines[InitialLines + 100], "1E200");
    EXPECT_EQ(lines.back(), "несмещённая состоятельная оценка дисперсии:");
    EXPECT_TRUE(window.Memo1->toPlainText().endsWith('\n'));
    EXPECT_EQ(SampleValues.back(), 1e200);
}

} // namespace
} // namespace samplestat::testing
