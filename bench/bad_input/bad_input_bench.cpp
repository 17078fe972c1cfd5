// How long samplestat's window takes to answer the calculation when the memo holds far more
// than a sample: one line of a mebibyte, a million lines; a report or an error box, laid out
// and painted. Also what putting such text into the memo costs, which is where the time goes:
// the memo wraps a line at word boundaries, and Qt lays out a long line without any
// boundary in time that grows with the square of its length.

#include "Unit1.h"
#include "bad_memos.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace samplestat::bench {
namespace {

using testing::mebibyteOfLetters;
using testing::mebibyteOfZeros;
using testing::millionEmptyLines;
using testing::millionNumbers;

// Closes the error box as soon as it shows: the box's own event loop runs the timer.
void closeTheBoxOnceShown() {
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->reject();
    });
}

void calculateAnswer(benchmark::State& state, QString (*text)()) {
    TForm1 window;
    window.show();
    window.Memo1->setPlainText(text());
    QApplication::processEvents();
    const int blocks = window.Memo1->document()->blockCount();
    int reports = 0;
    for (auto _ : state) {
        closeTheBoxOnceShown();
        window.Button1->click();
        QApplication::processEvents(); // the report laid out and painted
        state.PauseTiming();
        if (window.Memo1->document()->blockCount() != blocks) {
            ++reports;
            window.Memo1->undo(); // the same memo for the next round
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["reports"] = benchmark::Counter(reports, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(calculateAnswer, mebibyteLineReport, mebibyteOfZeros)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(calculateAnswer, mebibyteLineError, mebibyteOfLetters)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(calculateAnswer, millionLinesReport, millionNumbers)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(calculateAnswer, millionLinesError, millionEmptyLines)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One line of digits of the given length put into the memo of the shown window, laid out and
// painted.
void putLongLineIntoMemo(benchmark::State& state) {
    TForm1 window;
    window.show();
    QApplication::processEvents();
    const QString text = QString(state.range(0), u'1') + u'\n';
    for (auto _ : state) {
        window.Memo1->setPlainText(text);
        QApplication::processEvents();
    }
}

BENCHMARK(putLongLineIntoMemo)
    ->ArgName("characters")
    ->Arg(16 << 10)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void putMillionLinesIntoMemo(benchmark::State& state) {
    TForm1 window;
    window.show();
    QApplication::processEvents();
    const QString text = millionNumbers();
    for (auto _ : state) {
        window.Memo1->setPlainText(text);
        QApplication::processEvents();
    }
}

BENCHMARK(putMillionLinesIntoMemo)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace samplestat::bench
