#include "window_fixture.h"

#include "command_error.h"
#include "command_handler.h"
#include "memo_sample_list.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <functional>
#include <new>
#include <optional>

namespace samplestat::testing {
namespace {

using OutOfMemory = WindowTest;

TEST_F(OutOfMemory, InACommandShowsABoxAndTheWindowGoesOn) {
    const ErrorBoxWatch box(window);
    runCommand(&window, [] { throw std::bad_alloc(); });
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.text, "Out of memory.");
    EXPECT_TRUE(window.isEnabled());
}

// What a command made goes into the window after it ends, whether it ends well, at an error or
// out of memory; and showing the output, when it runs out of memory, is a message as well, not
// the end of the program.
TEST_F(OutOfMemory, TheOutputIsShownAfterTheCommandAndIsGuardedItself) {
    const struct {
        const char* what;
        std::function<void()> ending;
        const char* message; // empty when the command succeeds
    } cases[] = {
        {"a command that succeeds", [] {}, ""},
        {"a command that fails", [] { throw CommandError(ErrorKind::DivisionByZero); },
         "Floating point division by zero."},
        {"a command out of memory", [] { throw std::bad_alloc(); }, "Out of memory."},
    };
    for (const auto& c : cases) {
        window.Memo1->setPlainText("4,29\n");
        std::optional<MemoSampleList> lines;
        const ErrorBoxWatch box(window);
        runCommand(
            &window,
            [&] {
                lines.emplace(*window.Memo1).append("x");
                c.ending();
            },
            [&] { lines->insertAppendedLines(); });
        EXPECT_EQ(window.Memo1->toPlainText(), "4,29\nx\n") << c.what;
        EXPECT_EQ(box.shown, *c.message != 0) << c.what;
        EXPECT_EQ(box.text.toStdString(), c.message) << c.what;
    }

    const ErrorBoxWatch box(window);
    const auto command = [] {};
    const auto showOutput = [] { throw std::bad_alloc(); };
    runCommand(&window, command, showOutput);
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.text, "Out of memory.");
    EXPECT_TRUE(window.isEnabled());
}

// An object whose handling of an event runs out of memory, as an edit of a huge text may.
class Exhausted : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw std::bad_alloc();
        return QObject::event(event);
    }
};

TEST_F(OutOfMemory, WhileAnEventIsHandledShowsABoxAndTheLoopGoesOn) {
    Exhausted exhausted;
    {
        const ErrorBoxWatch box(window);
        QCoreApplication::postEvent(&exhausted, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.text, "Out of memory.");
    }
    click(window.Button1); // the window goes on working
    EXPECT_EQ(memoLines().size(), 209);
}

} // namespace
} // namespace samplestat::testing
