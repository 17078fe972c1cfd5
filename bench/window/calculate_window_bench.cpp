// The calculate command through the real window: the click, the 109 appended lines, and the
// layout and repaint they cause, with 0, 1, 100 and 1000 earlier reports in the memo. Reading
// the sample and appending must not depend on how long the memo already is.

#include "Unit1.h"

#include "calculate.h"
#include "initial_sample.h"
#include "memory_sample_list.h"
#include "system_decimal_separator.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace samplestat::bench {
namespace {

// The lines one calculation of the initial sample appends, each followed by a line break.
QString oneReport(DecimalSeparator separator) {
    testing::MemorySampleList lines(initialSampleLines(separator));
    SampleStore store{};
    calculate(lines, store, separator);
    QString report;
    for (std::size_t i = SampleSize; i < lines.lines().size(); ++i)
        report += QString::fromStdString(lines.lines()[i]) + u'\n';
    return report;
}

// Pastes that many reports at the end of the memo in one go.
void pasteReports(QPlainTextEdit& memo, int count) {
    QTextCursor end(memo.document());
    end.movePosition(QTextCursor::End);
    end.insertText(oneReport(systemDecimalSeparator()).repeated(count));
    memo.document()->clearUndoRedoStacks();
}

void calculateInWindow(benchmark::State& state) {
    TForm1 window;
    window.show();
    pasteReports(*window.Memo1, static_cast<int>(state.range(0)));
    QApplication::processEvents();
    for (auto _ : state) {
        window.Button1->click();
        QApplication::processEvents(); // the layout and repaint of the new lines
        state.PauseTiming();
        window.Memo1->undo();                         // the same memo again for the next round,
        window.Memo1->moveCursor(QTextCursor::Start); // shown from its top as at the start
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["lines"] =
        window.Memo1->document()->blockCount() - 1; // less the empty last block
}

BENCHMARK(calculateInWindow)
    ->ArgName("reports")
    ->Arg(0)
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace samplestat::bench
