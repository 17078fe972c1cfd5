// The plot commands through the real window at its design size: the click, the points handed
// to the chart, the axes, the legend and the repaint. First a plot of 1,000 and of 10,000
// points through ChartSeries, whose ratio shows whether the cost grows with the points alone;
// then each command on the initial sample and the largest plot a sample makes, the empirical
// distribution of 100 distinct values (199 points); then the same work beside a bare QWidget
// of the chart's size that draws the same points with one drawPolyline and a frame, run in
// turn in one loop, with the ratio of the two and the paints each makes, and the three plots
// clicked in turn, each click a new layout.

#include "Unit1.h"

#include "chart_series.h"
#include "chart_view.h"
#include "system_decimal_separator.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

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

// The window's series as a plot command gets it.
ChartSeries seriesOf(TForm1& window) {
    return ChartSeries(window.Series1->points(), [&window](const QList<QPointF>& points) {
        window.Series1->replace(points);
    });
}

// A staircase of count points, each step two points, twice as high every other round: each
// command a real change of the points, as another plot is.
void addStaircase(PlotSeries& series, int count, int round) {
    const double height = round % 2 == 0 ? 2 : 1;
    for (int i = 0; i < count; ++i)
        series.addPoint(i / 2, height * ((i + 1) / 2) / count);
}

// A staircase of the given number of points fed as one command.
void plotPoints(benchmark::State& state) {
    const auto window = calculatedWindow();
    const int count = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        {
            ChartSeries series = seriesOf(*window);
            series.clear();
            addStaircase(series, count, ++round);
            series.handOver();
        }
        QApplication::processEvents(); // the repaint
    }
    state.counters["points"] = static_cast<double>(window->Series1->count());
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

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// What a widget needs at the least to show points: a white panel, a frame and the points
// mapped to it from their bounds, drawn with one drawPolyline, at the window chart's size.
class BareChart : public QWidget {
public:
    explicit BareChart(QSize size) {
        resize(size);
        QWidget::show();
        paints_ = new PaintCounter(this);
        QApplication::processEvents();
    }

    void show(const QList<QPointF>& points) {
        points_ = points;
        update();
        QApplication::processEvents();
    }
    int paints() const { return paints_->paints; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QRectF frame = QRectF(rect()).adjusted(40, 30, -40, -30);
        painter.drawRect(frame);
        if (points_.isEmpty())
            return;
        const auto [left, right] = std::minmax_element(
            points_.begin(), points_.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
        const auto [bottom, top] = std::minmax_element(
            points_.begin(), points_.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
        const double width = std::max(right->x() - left->x(), 1e-300);
        const double height = std::max(top->y() - bottom->y(), 1e-300);
        QPolygonF line;
        line.reserve(points_.size());
        for (const QPointF& point : points_)
            line.append({frame.left() + (point.x() - left->x()) / width * frame.width(),
                         frame.bottom() - (point.y() - bottom->y()) / height * frame.height()});
        painter.drawPolyline(line);
    }

private:
    QList<QPointF> points_;
    PaintCounter* paints_ = nullptr;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs the event loop until it has nothing left to do, so that what a piece of work asked for
// later (a timer's layout, the paint it asks for) is timed as its own and not as the next
// piece's. A cap, should something keep posting.
void runUntilIdle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    int rounds = 0;
    while (rounds++ < 100 && dispatcher->processEvents(QEventLoop::AllEvents))
        continue;
}

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The window's work and the bare chart showing the points the work left, in turn, each timed
// on its own until the event loop is idle: the time is the window's; the counters give the
// bare chart's median, the median of the pairs' ratios and the paints of each per change.
void againstBareChart(benchmark::State& state, TForm1& window, const std::function<void()>& work) {
    PaintCounter windowPaints(window.Chart1);
    BareChart bare(window.Chart1->size());
    std::vector<double> ours, theirs, ratios;
    for (auto _ : state) {
        const double mine = millisecondsOf([&] {
            work();
            runUntilIdle();
        });
        const QList<QPointF> points = window.Series1->points();
        const double anchor = millisecondsOf([&] {
            bare.show(points);
            runUntilIdle();
        });
        ours.push_back(mine);
        theirs.push_back(anchor);
        ratios.push_back(mine / anchor);
        state.SetIterationTime(mine / 1e3);
    }
    const auto perChange = [&state](int paints) {
        return static_cast<double>(paints) / static_cast<double>(state.iterations());
    };
    state.counters["bare_ms"] = median(theirs);
    state.counters["ratio"] = median(ratios);
    state.counters["paints"] = perChange(windowPaints.paints);
    state.counters["bare_paints"] = perChange(bare.paints());
    state.counters["points"] = static_cast<double>(window.Series1->count());
}

void plotPointsAgainstBareChart(benchmark::State& state) {
    const auto window = calculatedWindow();
    const int count = static_cast<int>(state.range(0));
    int round = 0;
    againstBareChart(state, *window, [&] {
        {
            ChartSeries series = seriesOf(*window);
            series.clear();
            addStaircase(series, count, ++round);
            series.handOver();
        }
        QApplication::processEvents();
    });
}

void clickPlotAgainstBareChart(benchmark::State& state, PlotButton button, bool distinct) {
    const auto window = calculatedWindow(distinct ? distinctValues() : QString());
    againstBareChart(state, *window, [&] {
        ((*window).*button)->click();
        QApplication::processEvents();
    });
}

// The three plots in turn, so every click brings other points, ranges and labels: the cost of
// a change that lays the chart out again, against the bare chart shown the same new points.
void clickPlotsInTurnAgainstBareChart(benchmark::State& state) {
    const auto window = calculatedWindow();
    QPushButton* const buttons[] = {window->Button2, window->Button3, window->Button4};
    std::size_t next = 0;
    againstBareChart(state, *window, [&] {
        buttons[next++ % std::size(buttons)]->click();
        QApplication::processEvents();
    });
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
// Beside the bare chart: the time of each pair's parts is its own, so the manual time.
void measuredAgainstBareChart(benchmark::internal::Benchmark* registered) {
    registered->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
}

BENCHMARK(plotPointsAgainstBareChart)
    ->Apply(measuredAgainstBareChart)
    ->ArgName("points")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000);
BENCHMARK_CAPTURE(clickPlotAgainstBareChart, distributionOfInitialSample, &TForm1::Button2, false)
    ->Apply(measuredAgainstBareChart);
BENCHMARK_CAPTURE(clickPlotAgainstBareChart, equalIntervalHistogram, &TForm1::Button3, false)
    ->Apply(measuredAgainstBareChart);
BENCHMARK_CAPTURE(clickPlotAgainstBareChart, equalProbabilityHistogram, &TForm1::Button4, false)
    ->Apply(measuredAgainstBareChart);
BENCHMARK_CAPTURE(clickPlotAgainstBareChart, distributionOfDistinctValues, &TForm1::Button2, true)
    ->Apply(measuredAgainstBareChart);
BENCHMARK(clickPlotsInTurnAgainstBareChart)->Apply(measuredAgainstBareChart);

} // namespace
} // namespace samplestat::bench
