#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace samplestat::testing {
namespace {

// Number text in this run's separator for each of the 100 lines.
QString sampleText(const std::function<QString(int)>& line, int lines = 100) {
    QString text;
    for (int i = 0; i < lines; ++i)
        text += line(i) + u'\n';
    return text;
}

// The separator this run does not use, and its Russian name in a hint.
QString otherSeparator() { return local(",") == "," ? "." : ","; }
QString otherSeparatorWords() {
    return otherSeparator() == "." ? "с десятичной точкой" : "с десятичной запятой";
}

// By alias: clang-format releases disagree on the space after "::*".
using CommandButton = QPushButton* TForm1::*;

struct HintClick {
    const char* what;
    std::function<void(TForm1&)> prepare; // the memo and earlier commands
    CommandButton button;
    QString message;      // the box's text, as without a hint
    QString hintStart;    // how the hint begins; empty for none
    int selectedLine;     // the block selected after the box, -1 for none
    QString selectedText; // the text selected then
};

const QString Unreadable = " is not a valid floating point value.";

// A label's text as read, without the marks and isolates that keep its direction.
QString withoutDirectionMarks(QString text) {
    return text.remove(QChar(0x200E)).remove(QChar(0x2068)).remove(QChar(0x2069));
}

const HintClick HintClicks[] = {
    {"a line with the other separator",
     [](TForm1& w) {
         w.Memo1->setPlainText(sampleText([](int i) {
                                   return i == 80 ? local("4,29") : "1";
                               }).replace(local("4,29"), "4" + otherSeparator() + "29"));
     },
     &TForm1::Button1, "'4" + otherSeparator() + "29'" + Unreadable,
     "Строка 81 записана " + otherSeparatorWords(), 80, "4" + otherSeparator() + "29"},
    {"an empty line",
     [](TForm1& w) { w.Memo1->setPlainText(sampleText([](int i) { return i == 90 ? "" : "1"; })); },
     &TForm1::Button1, "''" + Unreadable, "Строка 91 пуста.", 90, ""},
    {"50 lines", [](TForm1& w) { w.Memo1->setPlainText(sampleText([](int) { return "1"; }, 50)); },
     &TForm1::Button1, "''" + Unreadable, "В выборке 50 строк", 50, ""},
    {"a value beyond the double range",
     [](TForm1& w) {
         w.Memo1->setPlainText(sampleText([](int i) { return i == 2 ? "1E400" : "1"; }));
     },
     &TForm1::Button1, "Floating point overflow.", "Число в строке 3 ", 2, "1E400"},
    {"a word",
     [](TForm1& w) { w.Memo1->setPlainText(sampleText([](int i) { return i == 6 ? "x" : "1"; })); },
     &TForm1::Button1, "'x'" + Unreadable, "Строка 7 — не число, а текст.", 6, "x"},
    {"the equal-interval histogram before any calculation", [](TForm1&) {}, &TForm1::Button3,
     "Floating point division by zero.", "Выборка ещё не рассчитана", -1, ""},
    {"the equal-probability histogram before any calculation", [](TForm1&) {}, &TForm1::Button4,
     "Floating point division by zero.", "Выборка ещё не рассчитана", -1, ""},
    {"the equal-interval histogram on 100 equal values",
     [](TForm1& w) {
         w.Memo1->setPlainText(sampleText([](int) { return local("2,5"); }));
         w.Button1->click();
     },
     &TForm1::Button3, "Floating point division by zero.", "Столбец 1 имеет нулевую ширину", -1,
     ""},
    {"the equal-probability histogram on a bar of equal values",
     [](TForm1& w) {
         // Positions 20 to 30 of the series hold one value: the third bar has no width.
         w.Memo1->setPlainText(
             sampleText([](int i) { return QString::number(i >= 19 && i <= 29 ? 20 : i + 1); }));
         w.Button1->click();
     },
     &TForm1::Button4, "Floating point division by zero.",
     "Столбец 3 имеет нулевую ширину: его границы, 20-е и 30-е", -1, ""},
};

class ErrorHintClick : public WindowTest {};

// Each case in a fresh window: a calculation that fails leaves the store half written.
class ErrorHintCase : public WindowTest, public ::testing::WithParamInterface<HintClick> {};

TEST_P(ErrorHintCase, ShowsTheMessageWithItsHintAndSelectsTheFailingLine) {
    {
        const HintClick& c = GetParam();
        c.prepare(window);
        // The memo scrolled away from the line and the focus elsewhere, as after typing and a
        // click on the button.
        window.Memo1->moveCursor(QTextCursor::Start);
        window.Memo1->verticalScrollBar()->setValue(0);
        (window.*c.button)->setFocus();
        const QString textBefore = window.Memo1->toPlainText();

        ErrorBoxWatch box(window);
        click(window.*c.button);
        ASSERT_TRUE(box.shown) << c.what;
        EXPECT_EQ(box.text, c.message) << c.what;
        EXPECT_EQ(withoutDirectionMarks(box.label), c.message) << c.what;
        if (c.hintStart.isEmpty()) {
            EXPECT_TRUE(box.informative.isEmpty())
                << c.what << ": " << box.informative.toStdString();
        } else {
            EXPECT_TRUE(box.informative.contains(c.hintStart))
                << c.what << ": " << box.informative.toStdString();
            EXPECT_EQ(box.informativeFormat, Qt::PlainText) << c.what;
            EXPECT_TRUE(box.informativeInteraction.testFlag(Qt::TextSelectableByMouse)) << c.what;
            EXPECT_EQ(withoutDirectionMarks(box.accessibleDescription),
                      c.message + u'\n' + withoutDirectionMarks(box.informative))
                << c.what;
        }

        EXPECT_EQ(window.Memo1->toPlainText(), textBefore) << c.what;
        const QTextCursor cursor = window.Memo1->textCursor();
        if (c.selectedLine < 0) {
            EXPECT_FALSE(cursor.hasSelection()) << c.what;
            return;
        }
        EXPECT_EQ(cursor.block().blockNumber(), c.selectedLine) << c.what;
        EXPECT_EQ(cursor.selectedText(), c.selectedText) << c.what;
        EXPECT_EQ(cursor.selectionStart(), cursor.block().position()) << c.what;
        EXPECT_TRUE(window.Memo1->viewport()->rect().contains(window.Memo1->cursorRect()))
            << c.what;
        // The focus the window gives the memo once it is active again.
        EXPECT_EQ(window.focusWidget(), window.Memo1) << c.what;
    }
}

void PrintTo(const HintClick& c, std::ostream* os) { *os << c.what; }

// "a line with the other separator" as "ALineWithTheOtherSeparator".
std::string testName(const ::testing::TestParamInfo<HintClick>& info) {
    std::string name;
    bool upper = true;
    for (const char* p = info.param.what; *p != 0; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p)) == 0) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorHintCase, ::testing::ValuesIn(HintClicks), testName);

TEST_F(ErrorHintClick, PutsTheCaretAtTheEndWhenTheTextEndsWithoutALineBreak) {
    window.Memo1->setPlainText("1\n2\n3");
    const ErrorBoxWatch box(window);
    click(window.Button1);
    const QTextCursor cursor = window.Memo1->textCursor();
    EXPECT_FALSE(cursor.hasSelection());
    EXPECT_TRUE(cursor.atEnd());
    EXPECT_TRUE(box.informative.contains("В выборке 3 строки")) << box.informative.toStdString();
}

TEST_F(ErrorHintClick, TypingReplacesTheSelectedLine) {
    window.Memo1->setPlainText(sampleText([](int i) { return i == 4 ? "x" : "1"; }));
    {
        const ErrorBoxWatch box(window);
        click(window.Button1);
    }
    typeText(window.Memo1, "2");
    EXPECT_EQ(memoLines()[4], "2");
    EXPECT_EQ(memoLines().size(), 100);
}

} // namespace
} // namespace samplestat::testing
