#include "sample_memo.h"

#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace samplestat {
namespace {

using namespace Qt::StringLiterals;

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

    // Nor are they once the long line before them is gone.
    memo.setPlainText(QString(SampleMemo::LongLine + 1, u'7') + "\n" +
                      QString("0,42\n").repeated(1000));
    EXPECT_EQ(memo.wordWrapMode(), QTextOption::WrapAnywhere);
    QTextCursor firstLine(memo.document());
    firstLine.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    firstLine.removeSelectedText();
    EXPECT_EQ(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void removeText(SampleMemo& memo, qsizetype from, qsizetype to) {
    QTextCursor cursor(memo.document());
    cursor.setPosition(int(from));
    cursor.setPosition(int(to), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// A line is long from LongLine characters on, whether a whole text set it there or edits
// left it alone in the memo: its wrapping and its caret do not depend on how it came.
TEST(SampleMemo, ALineIsLongFromLongLineCharactersOnHoweverItCame) {
    enum class Route { Set, LinesAfterItDeleted, LinesBeforeItDeleted };
    struct Case {
        const char* what;
        Route route;
        qsizetype length; // of the line left alone in the memo
        bool long_;
    };
    const Case cases[] = {
        {"set", Route::Set, SampleMemo::LongLine - 1, false},
        {"set", Route::Set, SampleMemo::LongLine, true},
        {"lines after it deleted", Route::LinesAfterItDeleted, SampleMemo::LongLine - 1, false},
        {"lines after it deleted", Route::LinesAfterItDeleted, SampleMemo::LongLine, true},
        // The long line the memo last knew of was further down than the text now reaches.
        {"lines before it deleted", Route::LinesBeforeItDeleted, SampleMemo::LongLine - 1, false},
        {"lines before it deleted", Route::LinesBeforeItDeleted, SampleMemo::LongLine, true},
    };
    QStyleHints* hints = QGuiApplication::styleHints();
    const int blinking = hints->cursorFlashTime();
    ASSERT_GT(blinking, 0);
    for (const Case& c : cases) {
        SampleMemo memo;
        memo.resize(166, 345);
        memo.show();
        memo.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&memo));
        memo.setFocus();
        const QString line(c.length, u'7');
        const QString before = QString("0,42\n").repeated(1000) + QString(5000, u'7') + "\n";
        switch (c.route) {
        case Route::Set: memo.setPlainText(line); break;
        case Route::LinesAfterItDeleted:
            memo.setPlainText(line + "\n0,42\n0,42");
            removeText(memo, line.size(), memo.textLength());
            break;
        case Route::LinesBeforeItDeleted:
            memo.setPlainText(before + line);
            memo.moveCursor(QTextCursor::End);
            removeText(memo, 0, before.size());
            break;
        }
        ASSERT_TRUE(memo.toPlainText() == line) << c.what;
        const std::string name = std::string(c.what) + ", " + std::to_string(c.length);
        EXPECT_EQ(memo.wordWrapMode(),
                  c.long_ ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere)
            << name;
        EXPECT_EQ(hints->cursorFlashTime(), c.long_ ? 0 : blinking) << name;
    }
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

// A copy holds the selected text only: with the document's own data, selecting a full memo
// (which on X11 copies the selection) took a copy of the document with its formats.
TEST(SampleMemo, CopiesTheSelectionAsPlainText) {
    SampleMemo memo;
    memo.setPlainText("4,29\nпять");
    memo.selectAll();
    memo.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->formats(), QStringList{"text/plain"});
    EXPECT_EQ(copied->text(), "4,29\nпять");
}

// Whole-text pastes and reports, each a mebibyte: the history starts afresh before it would
// hold more than MaxUndoCharacters, and the last paste can still be taken back.
TEST(SampleMemo, KeepsItsUndoHistoryBounded) {
    SampleMemo memo;
    const auto pasteOverAll = [&memo](char16_t c) {
        QApplication::clipboard()->setText(QString(SampleMemo::MaxTextLength, c));
        memo.selectAll();
        memo.paste();
        QCoreApplication::processEvents();
    };
    pasteOverAll(u'a');
    pasteOverAll(u'b'); // 3 Mi characters moved so far
    pasteOverAll(u'c'); // would be 5 Mi: the history is cleared first
    memo.undo();
    EXPECT_EQ(memo.toPlainText().front(), u'b');
    memo.undo();
    EXPECT_EQ(memo.toPlainText().front(), u'b') << "nothing older is kept";

    // Edits of other kinds clear it once done.
    memo.clear();
    for (int report = 0; report < 10; ++report) { // 5 Mi characters moved
        QTextCursor end(memo.document());
        end.movePosition(QTextCursor::End);
        end.insertText(QString(SampleMemo::MaxTextLength / 4, u'7'));
        end.movePosition(QTextCursor::Start);
        end.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        end.removeSelectedText();
    }
    QCoreApplication::processEvents();
    EXPECT_LE(memo.document()->availableUndoSteps(), 2);
}

// A blink lays the caret's whole line out again; in a long line the caret stays lit.
TEST(SampleMemo, HoldsTheCaretSteadyOnlyWhileItIsInAVeryLongLine) {
    QStyleHints* hints = QGuiApplication::styleHints();
    const int blinking = hints->cursorFlashTime();
    ASSERT_GT(blinking, 0);
    {
        SampleMemo memo;
        memo.show();
        memo.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&memo));
        memo.setFocus();
        memo.setPlainText("4,29\n" + QString(SampleMemo::LongLine + 1, u'7'));
        EXPECT_EQ(hints->cursorFlashTime(), blinking);
        memo.moveCursor(QTextCursor::End);
        EXPECT_EQ(hints->cursorFlashTime(), 0);
        memo.moveCursor(QTextCursor::Start);
        EXPECT_EQ(hints->cursorFlashTime(), blinking);
        memo.moveCursor(QTextCursor::End);
        EXPECT_EQ(hints->cursorFlashTime(), 0);
    }
    EXPECT_EQ(hints->cursorFlashTime(), blinking) << "a memo gone should leave the caret blinking";
}

enum class Entry { Pasted, Dropped, Typed };

// Puts the text in at the caret as a person does.
void enter(SampleMemo& memo, Entry entry, const QString& text) {
    switch (entry) {
    case Entry::Pasted:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Dropped: {
        QMimeData data;
        data.setText(text);
        const QPoint at = memo.cursorRect().center();
        QDragEnterEvent enterEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &enterEvent);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &drop);
        break;
    }
    case Entry::Typed: testing::typeText(&memo, text); break;
    }
}

class SampleMemoEntry : public ::testing::TestWithParam<Entry> {
protected:
    SampleMemoEntry() {
        memo.resize(166, 345);
        memo.show();
        memo.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&memo));
        memo.setFocus();
    }
    QStringList lines() const {
        QStringList texts;
        for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
            texts << block.text();
        return texts;
    }
    SampleMemo memo;
};

std::string entryName(const ::testing::TestParamInfo<Entry>& info) {
    static const char* const Names[] = {"Pasted", "Dropped", "Typed"};
    return Names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Entries, SampleMemoEntry,
                         ::testing::Values(Entry::Pasted, Entry::Dropped, Entry::Typed), entryName);

TEST_P(SampleMemoEntry, PutsEveryKindOfLineBreakInAsALineBreak) {
    for (const QString& separator : {u"\u2028"_s, u"\u2029"_s, u"\r\n"_s, u"\r"_s, u"\n"_s}) {
        if (GetParam() == Entry::Typed && separator.contains(u'\n'))
            continue; // no key types a line feed: Return types a CR, tested below
        memo.setPlainText("0,5");
        memo.moveCursor(QTextCursor::End);
        enter(memo, GetParam(), "1,5" + separator + "2,5" + separator);
        EXPECT_EQ(lines(), (QStringList{"0,51,5", "2,5", ""}))
            << QString::number(separator.front().unicode(), 16).toStdString();
    }
}

// A zero character is no text: a file that held one would not open again. (No key types one.)
TEST_P(SampleMemoEntry, RefusesAZeroCharacterAndStaysAsItWas) {
    if (GetParam() == Entry::Typed)
        GTEST_SKIP() << "no key types a zero character";
    memo.setPlainText("0,5\n");
    memo.moveCursor(QTextCursor::End);
    const testing::ErrorBoxWatch box(memo);
    enter(memo, GetParam(), u"1,5\n"_s + QChar(0) + u"2,5"_s);
    EXPECT_TRUE(box.shown);
    EXPECT_TRUE(box.text.contains(u"нулевой символ")) << box.text.toStdString();
    EXPECT_EQ(memo.toPlainText(), "0,5\n");
}

TEST(SampleMemo, RefusesAZeroCharacterAnInputMethodCommits) {
    SampleMemo memo;
    memo.setPlainText("0,5");
    const testing::ErrorBoxWatch box(memo);
    QInputMethodEvent commit;
    commit.setCommitString(u"1"_s + QChar(0));
    QApplication::sendEvent(&memo, &commit);
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(memo.toPlainText(), "0,5");
}

TEST_P(SampleMemoEntry, RefusesWhatWouldTakeTheTextBeyondItsLimitAndStaysAsItWas) {
    struct Case {
        qsizetype room;     // characters the memo has room for before the limit
        qsizetype selected; // characters selected before the caret, replaced by the text
        qsizetype entered;
        bool admitted;
    };
    const Case cases[] = {
        {3, 0, 3, true}, {3, 0, 4, false}, {1, 0, 1, true},  {0, 0, 1, false},
        {0, 1, 1, true}, {0, 2, 3, false}, {0, 1, 2, false},
    };
    for (const Case& c : cases) {
        // Keys type one character at a time; a drop goes in beside the selection.
        if ((GetParam() == Entry::Typed && c.entered > 1) ||
            (GetParam() == Entry::Dropped && c.selected > 0))
            continue;
        // Lines of a thousand characters: only the last few are laid out.
        const QString before =
            (QString(999, u'7') + u'\n').repeated(1100).left(SampleMemo::MaxTextLength - c.room);
        memo.setPlainText(before);
        memo.moveCursor(QTextCursor::End);
        for (qsizetype i = 0; i < c.selected; ++i)
            memo.moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
        const QString entered(c.entered, u'1');
        const testing::ErrorBoxWatch box(memo);
        enter(memo, GetParam(), entered);
        const std::string name = std::to_string(c.room) + " room, " + std::to_string(c.selected) +
                                 " selected, " + std::to_string(c.entered) + " entered";
        EXPECT_EQ(box.shown, !c.admitted) << name;
        if (c.admitted) {
            EXPECT_EQ(memo.document()->characterCount() - 1,
                      SampleMemo::MaxTextLength - c.room - c.selected + c.entered)
                << name;
            continue;
        }
        EXPECT_TRUE(box.text.contains(
            "не принят: в выборке было бы " +
            QString::number(SampleMemo::MaxTextLength - c.room - c.selected + c.entered) +
            " знаков"))
            << box.text.toStdString();
        EXPECT_TRUE(memo.toPlainText() == before) << name << ": the memo should stay as it was";
    }
}

TEST(SampleMemo, ShiftReturnBreaksTheLineAsReturnDoes) {
    SampleMemo memo;
    memo.show();
    memo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&memo));
    memo.setFocus();
    memo.setPlainText("1,52,5");
    QTextCursor middle(memo.document());
    middle.setPosition(3);
    memo.setTextCursor(middle);
    QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(memo.document()->blockCount(), 2);
    QTest::keyClick(&memo, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(memo.toPlainText(), "1,5\n\n\n2,5");
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), "1,5\n\n2,5");
}

// The commands' reports may take the text beyond the limit; it can still be edited, only not
// made longer.
TEST(SampleMemo, BeyondTheLimitAdmitsWhatDoesNotLengthenTheText) {
    SampleMemo memo;
    memo.setPlainText(QString(SampleMemo::MaxTextLength + 10, u'7'));
    EXPECT_TRUE(memo.admits(0, 5));
    EXPECT_TRUE(memo.admits(5, 5));
    EXPECT_FALSE(memo.admits(6, 5));
}

} // namespace
} // namespace samplestat
