#include "sample_memo.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace samplestat {
namespace {

// Word-boundary wrapping lays out a line without spaces in quadratic time; the memo must
// switch to wrapping anywhere before a long line is laid out, and back once it is gone.
TEST(SampleMemo, WrapsAnywhereOnlyWhileTheTextHoldsAVeryLongLine) {
    SampleMemo memo;
    memo.resize(166, 345);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    memo.setPlainText("4,29\n0,42\n");
    EXPECT_EQ(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Pasted into the existing text, as a person would.
    QApplication::clipboard()->setText(QString(SampleMemo::LongLine + 1, u'7'));
    memo.moveCursor(QTextCursor::End);
    memo.paste();
    EXPECT_EQ(memo.wordWrapMode(), QTextOption::WrapAnywhere);

    memo.setPlainText("4,29\n0,42\n");
    EXPECT_EQ(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Many short lines are no reason to break words.
    memo.setPlainText(QString("0,42\n").repeated(SampleMemo::LongLine));
    EXPECT_EQ(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

TEST(SampleMemo, LaysOutAMebibyteLineWithoutHanging) {
    SampleMemo memo;
    memo.resize(166, 345);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    memo.setPlainText(QString(1 << 20, u'5'));
    QCoreApplication::processEvents(); // lays out and paints; minutes with word wrapping
    EXPECT_GT(memo.document()->firstBlock().lineCount(), 1000);
}

} // namespace
} // namespace samplestat
