#include "window_fixture.h"

#include "command_handler.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <new>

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
