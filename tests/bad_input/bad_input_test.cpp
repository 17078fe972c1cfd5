// Memos far beyond what a sample needs, pasted whole: one line of a mebibyte, a million
// lines. The commands must answer, with a report or an error box, and nothing may crash;
// a step that does not answer within a minute is taken for hung and ends the run. Each case
// prints how long its steps took.

#include "bad_memos.h"
#include "liveness_guard.h"
#include "sample_memo.h"
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <functional>
#include <iostream>
#include <optional>

namespace samplestat::testing {
namespace {

constexpr int ReportLines = 109;
// Each step answers within a second in a release build; far beyond that it is hung.
constexpr auto StepLimit = std::chrono::seconds(60);

long long milliseconds(LivenessGuard::Clock::duration taken) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(taken).count();
}

struct BadMemo {
    const char* name;
    std::function<QString()> text;
    bool pasted;                    // through the clipboard and ctrl+v, else set whole
    std::optional<QString> failure; // the box's text; none when a report is expected
};

class BadInput : public WindowTest, public ::testing::WithParamInterface<BadMemo> {
protected:
    // A paste beyond the memo's limit is refused in a box; the text is then set whole, as
    // the commands' reports may make it grow that far.
    void putIntoMemo(const QString& text) {
        if (GetParam().pasted) {
            QApplication::clipboard()->setText(text);
            window.Memo1->setFocus();
            const ErrorBoxWatch refusal(window);
            QTest::keyClick(window.Memo1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(window.Memo1, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(refusal.shown, text.size() > SampleMemo::MaxTextLength);
        }
        if (window.Memo1->toPlainText() != text)
            window.Memo1->setPlainText(text);
        QApplication::processEvents();
    }
};

const BadMemo Memos[] = {
    {"MebibyteOfDigits", mebibyteOfDigits, false, "Floating point overflow."},
    {"MebibyteOfLetters", mebibyteOfLetters, false,
     "'" + QString(4096, u'x') + "' is not a valid floating point value."},
    {"MebibyteOfZeros", mebibyteOfZeros, true, std::nullopt},
    {"MillionNumbers", millionNumbers, false, std::nullopt},
    {"MillionNumbersPasted", millionNumbers, true, std::nullopt},
    {"MillionEmptyLines", millionEmptyLines, true, "'' is not a valid floating point value."},
};

INSTANTIATE_TEST_SUITE_P(Memos, BadInput, ::testing::ValuesIn(Memos),
                         [](const auto& memo) { return std::string(memo.param.name); });

TEST_P(BadInput, EveryCommandAnswersAndTheWindowGoesOn) {
    const std::string name = GetParam().name;
    LivenessGuard guard(StepLimit);
    guard.begin(name + ": putting the text into the memo");
    putIntoMemo(GetParam().text());
    std::cout << name << ": into the memo in " << milliseconds(guard.end()) << " ms" << std::endl;

    const int blocks = window.Memo1->document()->blockCount();
    {
        const ErrorBoxWatch box(window);
        guard.begin(name + ": the calculation");
        click(window.Button1);
        QApplication::processEvents(); // the new lines laid out and painted
        std::cout << name << ": the calculation answered in " << milliseconds(guard.end()) << " ms"
                  << std::endl;
        EXPECT_EQ(box.shown, GetParam().failure.has_value());
        EXPECT_TRUE(readsAs(box.text, GetParam().failure.value_or("")));
        EXPECT_EQ(window.Memo1->document()->blockCount(),
                  box.shown ? blocks : blocks + ReportLines);
    }
    for (QPushButton* plot : {window.Button2, window.Button3, window.Button4}) {
        const ErrorBoxWatch box(window);
        guard.begin(name + ": " + plot->text().toStdString());
        click(plot);
        QApplication::processEvents();
        guard.end();
    }
    EXPECT_TRUE(window.isEnabled());
}

} // namespace
} // namespace samplestat::testing
