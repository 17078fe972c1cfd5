#include "memo_sample_list.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace samplestat {
namespace {

TEST(MemoSampleList, ReadsATextLineAsOneLineHoweverTheMemoWrapsIt) {
    QPlainTextEdit memo;
    memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo.resize(166, 345);
    // 304 characters: enough to wrap at this width, yet they must stay within MaxLineLength, or
    // line(0) would come back cut.
    const QString longNumber = "4,29" + QString(300, u'0');
    memo.setPlainText(longNumber + "\n0,42\n");
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    // Without a wrapped first line the expectations below would pass without testing anything.
    ASSERT_GT(memo.document()->firstBlock().lineCount(), 1) << "the long line should wrap";

    const MemoSampleList lines(memo);
    EXPECT_EQ(lines.line(0), longNumber.toStdString());
    EXPECT_EQ(lines.line(1), "0,42");
    EXPECT_EQ(lines.line(2), ""); // the empty line after the last line break
    // The text has blocks 0 to 2, so 3, 100000 and -1 lie outside it and read as empty, just like
    // a blank line that exists.
    EXPECT_EQ(lines.line(3), "");
    EXPECT_EQ(lines.line(100000), "");
    EXPECT_EQ(lines.line(-1), "");
}

TEST(MemoSampleList, ReadsAtMostMaxLineLengthCharactersOfALine) {
    QPlainTextEdit memo;
    const QString laugh = QString::fromUtf8("\U0001F600"); // one character, two UTF-16 units
    const QString ascii(SampleList::MaxLineLength + 10, u'7');
    // The emoji is the last character allowed, but its second UTF-16 unit is one past the limit; a
    // cut counted in units would split the pair. The "b" after it must go.
    const QString straddling = QString(SampleList::MaxLineLength - 1, u'a') + laugh + "b";
    memo.setPlainText(ascii + "\n" + straddling);

    const MemoSampleList lines(memo);
    EXPECT_EQ(lines.line(0), std::string(SampleList::MaxLineLength, '7'));
    // The limit counts characters, not bytes: the emoji alone takes four bytes in UTF-8.
    EXPECT_EQ(lines.line(1), std::string(SampleList::MaxLineLength - 1, 'a') + "\xF0\x9F\x98\x80");
}

struct AppendCase {
    const char* before;
    const char* after; // after appending "x" and "y"
};

class MemoAppend : public ::testing::TestWithParam<AppendCase> {};

// A line break ending the text does not count as a line; without one, one goes before the
// new line. Either way the text ends with a line break.
INSTANTIATE_TEST_SUITE_P(TextEnd, MemoAppend,
                         ::testing::Values(AppendCase{"", "x\ny\n"},
                                           AppendCase{"4,29\n", "4,29\nx\ny\n"},
                                           AppendCase{"4,29", "4,29\nx\ny\n"},
                                           AppendCase{"4,29\n\n", "4,29\n\nx\ny\n"},
                                           AppendCase{"4,29\n0,42", "4,29\n0,42\nx\ny\n"}));

TEST_P(MemoAppend, PutsTheLineAfterTheLastLineBreak) {
    QPlainTextEdit memo;
    memo.setPlainText(QString::fromUtf8(GetParam().before));
    {
        MemoSampleList lines(memo);
        lines.append("x");
        lines.append("y");
        lines.insertAppendedLines();
    }
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8(GetParam().after));
}

TEST(MemoSampleList, PutsTheAppendedLinesInAsOneEditWhenAsked) {
    QPlainTextEdit memo;
    memo.setPlainText("4,29\n");
    QSignalSpy changes(memo.document(), &QTextDocument::contentsChange);
    std::optional<MemoSampleList> lines(memo);
    lines->append("Вариационный ряд:");
    lines->append("0");
    EXPECT_EQ(changes.count(), 0);

    lines->insertAppendedLines();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(memo.toPlainText(), "4,29\nВариационный ряд:\n0\n");
    memo.undo(); // one step takes them all back
    EXPECT_EQ(memo.toPlainText(), "4,29\n");
}

// No handOver() here: the lines are read while still pending. Numbering continues from the memo's
// own, so after "4,29" at 0 the appended ones are 1 and 2.
TEST(MemoSampleList, ReadsTheLinesItAppended) {
    QPlainTextEdit memo;
    memo.setPlainText("4,29");
    MemoSampleList lines(memo);
    lines.append("0,06");
    EXPECT_EQ(lines.line(1), "0,06");
    lines.append("0,12");
    EXPECT_EQ(lines.line(2), "0,12");
    EXPECT_EQ(lines.line(3), "");
}

} // namespace
} // namespace samplestat
