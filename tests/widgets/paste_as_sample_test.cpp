#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

namespace samplestat::testing {
namespace {

class PastingAsSample : public WindowTest {
protected:
    // Ctrl+Shift+V with the table on the clipboard, the focus on the memo.
    void pasteAsSample(const QString& table) {
        QApplication::clipboard()->setText(table);
        window.Memo1->setFocus();
        QTest::keyClick(window.Memo1, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    }
};

TEST_F(PastingAsSample, ReplacesTheMemoWithOneNumberALineInOneUndoStep) {
    const QString before = window.Memo1->toPlainText();
    pasteAsSample("Время, с\tДлина, см\r\n1,5\t2.25\r\n\u22123\t4\r\n");
    EXPECT_EQ(window.Memo1->toPlainText(), local("1,5") + "\n" + local("2,25") + "\n-3\n4\n");

    window.Memo1->undo();
    EXPECT_EQ(window.Memo1->toPlainText(), before);
}

TEST_F(PastingAsSample, ACellThatIsNoNumberIsNamedAndTheMemoStaysAsItWas) {
    const QString before = window.Memo1->toPlainText();
    ErrorBoxWatch box(window);
    pasteAsSample("1\t2\n3\t4 шт\n");
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.text, "Текст не вставлен как выборка: ячейка в строке 2, столбце 2, «4 шт», не "
                        "читается как число. Выборка не изменена.");
    EXPECT_EQ(window.Memo1->toPlainText(), before);
}

TEST_F(PastingAsSample, APlainPasteStaysAsItIs) {
    window.Memo1->setPlainText("1\n");
    QApplication::clipboard()->setText("2\t3");
    window.Memo1->setFocus();
    window.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(window.Memo1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.Memo1->toPlainText(), "1\n2\t3");
}

} // namespace
} // namespace samplestat::testing
