#include "window_fixture.h"

#include "chart_series.h"
#include "command_error.h"
#include "command_handler.h"
#include "error_box.h"
#include "memo_sample_list.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineSeries>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QThread>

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

// The text of every error box that shows while it lives, in order, each closed with OK.
class ErrorBoxes {
public:
    explicit ErrorBoxes(const QPlainTextEdit& memo)
        : memo_(memo), outerLoops_(QThread::currentThread()->loopLevel()) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { closeShownBox(); });
        timer_.start(10);
    }
    QStringList texts;
    QList<int> memoLinesShown; // the memo's line count while each box showed

private:
    void closeShownBox() {
        // Not before the box's own loop runs (see WhenShown).
        if (QThread::currentThread()->loopLevel() <= outerLoops_)
            return;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        texts << box->property(MessageProperty).toString();
        memoLinesShown << memo_.document()->blockCount();
        box->button(QMessageBox::Ok)->click();
    }
    const QPlainTextEdit& memo_;
    int outerLoops_;
    QTimer timer_;
};

enum class Ends { Done, Failing, NoMemory };

struct HandOverCase {
    const char* name;
    Ends command;
    bool handOverFits;
    QStringList boxes;
};

class HandOver : public WindowTest, public ::testing::WithParamInterface<HandOverCase> {};

// A command appends a line and adds a point, then ends as the case says; the hand-over runs
// out of memory once it has put them in, unless the case says it fits. The command's own
// error shows first, with the lines already in the memo; a hand-over out of memory adds its
// box unless the command's box said so already.
INSTANTIATE_TEST_SUITE_P(
    CommandAndHandOver, HandOver,
    ::testing::Values(
        HandOverCase{"Done", Ends::Done, true, {}},
        HandOverCase{"Failing", Ends::Failing, true, {"Floating point division by zero."}},
        HandOverCase{"OutOfMemory", Ends::NoMemory, true, {"Out of memory."}},
        HandOverCase{"DoneHandOverOutOfMemory", Ends::Done, false, {"Out of memory."}},
        HandOverCase{"FailingHandOverOutOfMemory",
                     Ends::Failing,
                     false,
                     {"Floating point division by zero.", "Out of memory."}},
        HandOverCase{"OutOfMemoryTwice", Ends::NoMemory, false, {"Out of memory."}}),
    [](const auto& handOver) { return std::string(handOver.param.name); });

TEST_P(HandOver, RunsAfterTheCommandAndItsErrorAndIsShownWhenMemoryRunsOut) {
    const HandOverCase& c = GetParam();
    const int before = window.Memo1->document()->blockCount();
    MemoSampleList lines(*window.Memo1);
    ChartSeries series(*window.Series1);
    const ErrorBoxes boxes(*window.Memo1);
    runCommand(
        &window,
        [&] {
            lines.append("0,5");
            series.addPoint(1, 2);
            if (c.command == Ends::Failing)
                throw CommandError(messages::DivisionByZero);
            if (c.command == Ends::NoMemory)
                throw std::bad_alloc();
        },
        [&] {
            lines.handOver();
            series.handOver();
            if (!c.handOverFits)
                throw std::bad_alloc();
        });
    EXPECT_EQ(boxes.texts, c.boxes);
    for (const int shown : boxes.memoLinesShown)
        EXPECT_EQ(shown, before + 1) << "the line should be in the memo before any box shows";
    EXPECT_EQ(window.Memo1->document()->blockCount(), before + 1);
    EXPECT_EQ(window.Series1->points(), (QList<QPointF>{{1, 2}}));
    EXPECT_TRUE(window.isEnabled());

    click(window.Button1); // the window goes on
    EXPECT_EQ(memoLines().size(), before + 109);
}

} // namespace
} // namespace samplestat::testing
