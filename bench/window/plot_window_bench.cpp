// The plot commands through the real window at its design size: the click, the points handed
// to the chart, the axes, the legend and the repaint. First a plot of 1,000 and of 10,000
// points through ChartSeries, whose ratio shows whether the cost grows with the points alone;
// then each command on the initial sample and the largest plot a sample makes, the empirical
// distribution of 100 distinct values (199 points); last, for comparison, the same points
// inserted one by one, as the chart was fed before.

#include "Unit1.h"

#include "chart_series.h"
#include "system_decimal_separator.h"

#include <QApplication>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace samplestat::bench {
namespace {

// The window, shown and calculated once; every benchmark starts from a fresh one.
std::unique_ptr<TForm1> calculatedWindow(const QString& memoText = {}) {
    auto window = std::make_unique<TForm1>();
    window->show();
    if (!memoText.isEmpty())
        window->Memo1->setPlainText(memoText);
    window->Button1->click();
    QApplication::processEvents();
    return window;
}

// A staircase of the given number of points, each step two points, fed as one command.
void plotPoints(benchmark::State& state) {
    const auto window = calculatedWindow();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        {
            ChartSeries series(*window->Series1);
            series.clear();
            for (int i = 0; i < count; ++i)
                series.addPoint(i / 2, (i + 1) / 2 / double(count));
        }
        QApplication::processEvents(); // the axes, the legend and the repaint
    }
    state.counters["points"] = static_cast<double>(window->Series1->count());
}

// The same points inserted into the line series one by one, each where it belongs.
void insertPointsOneByOne(benchmark::State& state) {
    const auto window = calculatedWindow();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        window->Series1->clear();
        for (int i = 0; i < count; ++i)
            window->Series1->insert(i, QPointF(i / 2, (i + 1) / 2 / double(count)));
        QApplication::processEvents();
    }
}

QString distinctValues() {
    QString text;
    for (int i = 1; i <= 100; ++i)
        text += QString::number(i) + u'\n'; // whole numbers: the same text under any separator
    return text;
}

// By alias: clang-format releases disagree on the space after "::*".
using PlotButton = QPushButton* TForm1::*;

void clickPlot(benchmark::State& state, PlotButton button, bool distinct) {
    const auto window = calculatedWindow(distinct ? distinctValues() : QString());
    for (auto _ : state) {
        ((*window).*button)->click();
        QApplication::processEvents();
    }
    state.counters["points"] = static_cast<double>(window->Series1->count());
}

// Each benchmark of the window: in milliseconds of the wall clock, five repetitions reported by
// their aggregates.
void measuredAsWindow(benchmark::internal::Benchmark* registered) {
    registered->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(plotPoints)->Apply(measuredAsWindow)->ArgName("points")->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(clickPlot, distributionOfInitialSample, &TForm1::Button2, false)
    ->Apply(measuredAsWindow);
BENCHMARK_CAPTURE(clickPlot, equalIntervalHistogram, &TForm1::Button3, false)
    ->Apply(measuredAsWindow);
BENCHMARK_CAPTURE(clickPlot, equalProbabilityHistogram, &TForm1::Button4, false)
    ->Apply(measuredAsWindow);
BENCHMARK_CAPTURE(clickPlot, distributionOfDistinctValues, &TForm1::Button2, true)
    ->Apply(measuredAsWindow);
BENCHMARK(insertPointsOneByOne)->Apply(measuredAsWindow)->ArgName("points")->Arg(199)->Arg(1000);

} // namespace
} // namespace samplestat::bench
