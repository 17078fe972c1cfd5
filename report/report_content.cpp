#include "report_content.h"

#include "command_error.h"
#include "empirical_distribution.h"
#include "equal_interval_histogram.h"
#include "equal_probability_histogram.h"
#include "extended.h"

#include <array>
#include <cstddef>

namespace samplestat {

namespace {

// The memo's report: "Вариационный ряд:", the series, then a label and a value per estimate.
constexpr std::size_t SeriesLine = 1;
constexpr std::size_t EstimatesLine = SeriesLine + SampleSize;

const std::array<const char*, 4> EstimateLabels = {
    "Несмещённая состоятельная оценка мат. ожидания",
    "Несмещённая состоятельная оценка дисперсии",
    "Смещённая состоятельная оценка дисперсии",
    "Оценка среднеквадратичного отклонения",
};

std::vector<std::string> written(const SampleStore& values, DecimalSeparator separator) {
    std::vector<std::string> texts;
    for (double value : values)
        texts.push_back(writeNumber(value, separator));
    return texts;
}

std::vector<ReportEstimate> estimatesOf(const std::vector<std::string>& lines) {
    std::vector<ReportEstimate> estimates;
    for (std::size_t i = 0; i < EstimateLabels.size(); ++i)
        estimates.push_back({EstimateLabels[i], lines.at(EstimatesLine + 2 * i + 1)});
    return estimates;
}

// Adds the bars' rows and their total as the bars come; a bar whose height raises ends the
// table there, saying why.
class IntervalTableBuilder {
public:
    IntervalTableBuilder(const char* title, DecimalSeparator separator) : separator_(separator) {
        table_.title = title;
    }

    void addBar(double left, double right, double count, double height) {
        table_.bars.push_back({writeNumber(left, separator_), writeNumber(right, separator_),
                               writeNumber(count, separator_),
                               writeNumber(shareOf(count), separator_),
                               writeNumber(height, separator_)});
        total_ = storeAsDouble(add(total_, count));
    }
    void fail(const CommandError& error) { table_.failure = error.what(); }

    IntervalTable finished() {
        table_.total = {"Итого", "", writeNumber(total_, separator_),
                        writeNumber(shareOf(total_), separator_), ""};
        return std::move(table_);
    }

private:
    static double shareOf(double count) { return storeAsDouble(divide(count, SampleSize)); }

    DecimalSeparator separator_;
    IntervalTable table_;
    double total_ = 0;
};

IntervalTable equalIntervalTable(const SampleStore& series, DecimalSeparator separator) {
    IntervalTableBuilder table("Равноинтервальная гистограмма", separator);
    try {
        for (EqualIntervalBars bars(series); bars.next();)
            table.addBar(bars.left(), bars.right(), bars.count(), bars.height());
    } catch (const CommandError& error) {
        table.fail(error);
    }
    return table.finished();
}

// Each bar holds ten consecutive values of the series.
IntervalTable equalProbabilityTable(const SampleStore& series, DecimalSeparator separator) {
    IntervalTableBuilder table("Равновероятная гистограмма", separator);
    try {
        for (int m = 1; m <= EqualProbabilityBars; ++m) {
            const EqualProbabilityBar bar = equalProbabilityBar(series, m);
            table.addBar(bar.left, bar.right, ValuesPerEqualProbabilityBar,
                         equalProbabilityHeight(bar));
        }
    } catch (const CommandError& error) {
        table.fail(error);
    }
    return table.finished();
}

using Draw = void (*)(const SampleStore&, PlotSeries&);

ReportPlot plotOf(const SampleStore& series, Draw draw, ReportPlot plot) {
    PointsSeries points;
    try {
        draw(series, points);
    } catch (const CommandError& error) {
        plot.failure = error.what();
    }
    plot.points = points.points();
    return plot;
}

} // namespace

const std::vector<std::string>& intervalColumns() {
    static const std::vector<std::string> columns = {"Левая граница", "Правая граница",
                                                     "Число значений", "Доля выборки", "Высота"};
    return columns;
}

ReportContent reportContent(const CalculationRecord& calculation) {
    const auto& lines = calculation.reportLines;
    const DecimalSeparator separator = calculation.separator;
    ReportContent report;
    report.separator = separator;
    report.title = "Описание выборки";
    report.sample = written(calculation.entered, separator);
    report.estimates = estimatesOf(lines); // first: it checks that the lines are all there
    report.series.assign(lines.begin() + SeriesLine, lines.begin() + EstimatesLine);
    report.equalInterval = equalIntervalTable(calculation.series, separator);
    report.equalProbability = equalProbabilityTable(calculation.series, separator);
    report.plots = {
        plotOf(calculation.series, drawEmpiricalDistribution,
               {"Эмпирическая функция распределения", "x", "F*(x)", false, {}, ""}),
        plotOf(calculation.series, drawEqualIntervalHistogram,
               {"Равноинтервальная гистограмма", "x", "f*(x)", true, {}, ""}),
        plotOf(calculation.series, drawEqualProbabilityHistogram,
               {"Равновероятная гистограмма", "x", "f*(x)", true, {}, ""}),
    };
    return report;
}

} // namespace samplestat
