#include "sample_memo.h"

#include "address_space_limit.h"
#include "error_box.h"
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <malloc.h>

namespace samplestat::testing {
namespace {

// The bytes the heap holds now.
std::size_t heapInUse() {
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Qt's document keeps every character it was given, cleared undo history or not. Replacing a
// memo at its limit again and again must not grow the heap without end, and the text stays.
TEST(MemoMemory, GivesBackWhatItsUndoHistoryHeld) {
    SampleMemo memo;
    const QString full(SampleMemo::MaxTextLength, u'7');
    const auto replaceAll = [&](QChar digit) {
        QTextCursor cursor(memo.document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(QString(full).fill(digit));
        QCoreApplication::processEvents(); // the text is set afresh once the loop is back
    };
    replaceAll(u'1');
    replaceAll(u'2');
    const std::size_t early = heapInUse();
    for (const QChar digit : QStringView(u"3456"))
        replaceAll(digit);
    EXPECT_LT(heapInUse(), early + 3 * full.size() * sizeof(QChar))
        << "each replacement would keep 2 MiB more";
    EXPECT_TRUE(memo.toPlainText() == QString(full).fill(u'6'));
}

#ifndef SAMPLESTAT_SANITIZE

using MemoOutOfMemory = WindowTest;

// A paste the memory cannot take is refused with the box before the document is touched: the
// memo keeps its text and the window goes on.
TEST_F(MemoOutOfMemory, RefusesAPasteThatWouldNotFit) {
    const QString before = window.Memo1->toPlainText();
    QApplication::clipboard()->setText(QString("1,5\n").repeated(SampleMemo::MaxTextLength / 4));
    window.Memo1->setFocus();
    {
        const ErrorBoxWatch box(window);
        const AddressSpaceLimit limit(48 << 20);
        QTest::keyClick(window.Memo1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window.Memo1, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.text, "Out of memory.");
    }
    EXPECT_EQ(window.Memo1->toPlainText(), before);
    click(window.Button1);
    EXPECT_EQ(memoLines().size(), 209);
}

#endif

} // namespace
} // namespace samplestat::testing
