/*
 * Clicks Button1 and compares what the memo then holds with what the core's calculate() writes for
 * the same sample. The expected report comes from running calculate() on an in-memory list, so the
 * window tests need not spell out all its lines; the first test also checks selected lines against
 * literals. The other tests vary the state before the click: the caret's place, the kind of line
 * break, an earlier report, a wrapped line.
 */
#include "window_fixture.h"

#include "calculate.h"
#include "initial_sample.h"
#include "memory_sample_list.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>

namespace samplestat::testing {
namespace {

constexpr int InitialLines = 100;
constexpr int ReportLines = 109; // a heading, 100 values, four labelled estimates

// The report the core appends for the initial sample, as the window should show it.
QStringList expectedReport() {
    const DecimalSeparator separator = runSeparator();
    MemorySampleList lines(initialSampleLines(separator));
    SampleStore store{};
    // calculate() appends to the list it reads from, so the report is whatever stands after the
    // first 100 lines.
    calculate(lines, store, separator);
    QStringList report;
    for (std::size_t i = InitialLines; i < lines.lines().size(); ++i)
        report << QString::fromStdString(lines.lines()[i]);
    return report;
}

using CalculateClick = WindowTest;

TEST_F(CalculateClick, AppendsTheSeriesAndTheEstimatesBelowTheSample) {
    QSignalSpy changes(window.Memo1->document(), &QTextDocument::contentsChange);
    click(window.Button1);

    // contentsChange fires once for each closed edit, so a count of one shows that the lines were
    // not added by separate edits.
    EXPECT_EQ(changes.count(), 1) << "the whole report should be one edit";
    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), InitialLines + ReportLines);
    EXPECT_TRUE(window.Memo1->toPlainText().endsWith('\n'));
    const QStringList report = lines.mid(InitialLines);
    EXPECT_EQ(report, expectedReport());

    EXPECT_EQ(report[0], "Вариационный ряд:");
    // The heading takes index 0, so value n of the ordered series stands at index n: indexes 1 to
    // 7 are the smallest values and 95 to 100 the six largest.
    EXPECT_EQ(report.mid(1, 7), (QStringList{"0", "0", local("0,06"), local("0,06"), local("0,06"),
                                             local("0,06"), local("0,12")}));
    EXPECT_EQ(report.mid(95, 6), (QStringList{local("3,69"), local("4,17"), local("4,29"),
                                              local("4,29"), local("4,59"), local("5,3")}));
    // Four labels, each followed by its number, fill indexes 101 to 108. The numbers agree with
    // each other for 100 values: 1,41396666666667 * 99 / 100 = 1,399827, and the deviation is the
    // root of the first variance, not of the second.
    EXPECT_EQ(report.mid(101),
              (QStringList{"несмещённая состоятельная оценка мат. ожидания:", local("1,135"),
                           "несмещённая состоятельная оценка дисперсии:", local("1,41396666666667"),
                           "смещённая состоятельная оценка дисперсии:", local("1,399827"),
                           "оценка среднеквадратичного отклонения:", local("1,18910330361439")}));
    // The shared values are left in ascending order: the smallest in front, the largest at the
    // back.
    EXPECT_EQ(SampleValues.front(), 0);
    EXPECT_EQ(SampleValues.back(), 5.3);
}

// As a memo does after appending: the caret at the end, and the last line of the report, the
// standard deviation, in view.
TEST_F(CalculateClick, ScrollsTheEndOfTheReportIntoView) {
    // Starts with the caret at the far end, so that only the click can have brought it to the last
    // position.
    window.Memo1->moveCursor(QTextCursor::Start);
    click(window.Button1);
    QApplication::processEvents();
    QPlainTextEdit& memo = *window.Memo1;
    // characterCount() includes the document's final paragraph separator, so the last caret
    // position is one less.
    EXPECT_EQ(memo.textCursor().position(), memo.document()->characterCount() - 1);
    // The text ends with a line break, which leaves an empty last block; the deviation stands in
    // the one before it.
    const QTextBlock deviation = memo.document()->lastBlock().previous();
    ASSERT_EQ(deviation.text(), local("1,18910330361439"));
    const QRect shown = memo.viewport()->rect();
    const QRectF line = memo.cursorRect(QTextCursor(deviation));
    EXPECT_TRUE(shown.contains(line.toRect())) << line.top() << " not within " << shown.height();
}

// What looks like 100 lines reads as 100 lines, however the lines were broken.
TEST_F(CalculateClick, ReadsPastedLinesBrokenByLineSeparators) {
    QString pasted = QString::fromStdString(initialMemoText(runSeparator()));
    // Without its final break the text is 100 lines with 99 breaks between them.
    pasted.chop(1);
    // U+2028 breaks a line without starting a new block, so counting blocks would not find these
    // lines.
    pasted.replace(u'\n', QChar::LineSeparator);
    QApplication::clipboard()->setText(pasted);
    window.Memo1->setFocus();
    window.Memo1->selectAll();
    window.Memo1->paste();
    ASSERT_EQ(memoLines().size(), InitialLines);
    click(window.Button1);
    EXPECT_EQ(memoLines().mid(InitialLines), expectedReport());
}

TEST_F(CalculateClick, ASecondClickAppendsTheSameReportAgain) {
    click(window.Button1);
    click(window.Button1);
    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), InitialLines + 2 * ReportLines);
    // The second report starts at index 100 + 109 = 209. It can equal the first only if the first,
    // by then in the memo, was not read as part of the sample.
    EXPECT_EQ(lines.mid(InitialLines + ReportLines), lines.mid(InitialLines, ReportLines));
}

TEST_F(CalculateClick, ReadsAWrappedLongNumberAsOneValue) {
    // Trailing zeros after the decimals leave the value at 4,29, so the report must not change
    // although the line is now 304 characters long.
    replaceMemoLine(0, local("4,29") + QString(300, u'0'));
    QApplication::processEvents(); // lays the memo out again
    // lineCount() counts the rows the block is laid out in. Unless there are several, the test
    // would say nothing about wrapping.
    ASSERT_GT(window.Memo1->document()->firstBlock().lineCount(), 1) << "the line should wrap";
    click(window.Button1);
    EXPECT_EQ(memoLines().mid(InitialLines), expectedReport());
}

} // namespace
} // namespace samplestat::testing
