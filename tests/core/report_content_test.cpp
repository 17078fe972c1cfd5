#include "calculation_record.h"
#include "initial_sample.h"
#include "memory_sample_list.h"
#include "report_content.h"
#include "results_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace samplestat {
namespace {

using testing::MemorySampleList;
using Texts = std::vector<std::string>;

CalculationRecord calculated(const Texts& sampleLines, DecimalSeparator separator) {
    MemorySampleList lines(sampleLines);
    SampleStore store{};
    return calculateAndRecord(lines, store, separator);
}

using Field = std::string IntervalRow::*;

Texts column(const std::vector<IntervalRow>& rows, Field field) {
    Texts texts;
    for (const IntervalRow& row : rows)
        texts.push_back(row.*field);
    return texts;
}

Texts repeated(int times, const std::string& text) {
    return Texts(static_cast<std::size_t>(times), text);
}

TEST(CalculationRecord, KeepsTheSampleInLineOrderTheSeriesAndTheLinesAppended) {
    MemorySampleList lines(initialSampleLines(DecimalSeparator::comma()));
    lines.lines()[2] = "0,420"; // written back as 0,42
    SampleStore store{};
    const CalculationRecord record = calculateAndRecord(lines, store, DecimalSeparator::comma());
    EXPECT_EQ(record.entered[0], 4.29);
    EXPECT_EQ(record.entered[2], 0.42);
    EXPECT_EQ(record.entered[99], 2.5);
    EXPECT_EQ(record.series, store);
    EXPECT_EQ(record.reportLines, Texts(lines.lines().begin() + SampleSize, lines.lines().end()));
}

// The initial sample, worked out by hand: the series and estimates as the memo writes them,
// the equal-interval bars on the accumulated edges 0,53 ... 5,300000000000002 (the last
// written with 15 digits), the two zeros counted in the first bar, and heights count / 53.
TEST(ReportContent, InitialSampleGivesItsTablesAndEstimates) {
    const ReportContent report = reportContent(
        calculated(initialSampleLines(DecimalSeparator::comma()), DecimalSeparator::comma()));
    EXPECT_EQ(report.title, "Описание выборки");
    EXPECT_EQ(report.sample, initialSampleLines(DecimalSeparator::comma()));
    ASSERT_EQ(report.series.size(), 100u);
    EXPECT_EQ(Texts(report.series.begin(), report.series.begin() + 7),
              (Texts{"0", "0", "0,06", "0,06", "0,06", "0,06", "0,12"}));
    EXPECT_EQ(Texts(report.series.end() - 6, report.series.end()),
              (Texts{"3,69", "4,17", "4,29", "4,29", "4,59", "5,3"}));

    ASSERT_EQ(report.estimates.size(), 4u);
    const std::pair<const char*, const char*> estimates[] = {
        {"Несмещённая состоятельная оценка мат. ожидания", "1,135"},
        {"Несмещённая состоятельная оценка дисперсии", "1,41396666666667"},
        {"Смещённая состоятельная оценка дисперсии", "1,399827"},
        {"Оценка среднеквадратичного отклонения", "1,18910330361439"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(report.estimates[i].label, estimates[i].first);
        EXPECT_EQ(report.estimates[i].value, estimates[i].second);
    }

    const IntervalTable& equalInterval = report.equalInterval;
    EXPECT_EQ(equalInterval.title, "Равноинтервальная гистограмма");
    EXPECT_EQ(column(equalInterval.bars, &IntervalRow::left),
              (Texts{"0", "0,53", "1,06", "1,59", "2,12", "2,65", "3,18", "3,71", "4,24", "4,77"}));
    EXPECT_EQ(
        column(equalInterval.bars, &IntervalRow::right),
        (Texts{"0,53", "1,06", "1,59", "2,12", "2,65", "3,18", "3,71", "4,24", "4,77", "5,3"}));
    EXPECT_EQ(column(equalInterval.bars, &IntervalRow::count),
              (Texts{"42", "24", "11", "5", "6", "4", "3", "1", "3", "1"}));
    EXPECT_EQ(
        column(equalInterval.bars, &IntervalRow::share),
        (Texts{"0,42", "0,24", "0,11", "0,05", "0,06", "0,04", "0,03", "0,01", "0,03", "0,01"}));
    EXPECT_EQ(
        column(equalInterval.bars, &IntervalRow::height),
        (Texts{"0,792452830188679", "0,452830188679245", "0,207547169811321", "0,0943396226415094",
               "0,113207547169811", "0,0754716981132075", "0,0566037735849057",
               "0,0188679245283019", "0,0566037735849057", "0,0188679245283019"}));
    EXPECT_EQ(equalInterval.failure, "");

    // Ten values each; heights 10 / (width * 100). The fifth bar's width is 0,66 - 0,48 as
    // doubles, 0.18000000000000005, so its height is 0.5555555555555554, not 5/9.
    const IntervalTable& equalProbability = report.equalProbability;
    EXPECT_EQ(equalProbability.title, "Равновероятная гистограмма");
    EXPECT_EQ(column(equalProbability.bars, &IntervalRow::left),
              (Texts{"0", "0,12", "0,24", "0,36", "0,48", "0,66", "0,77", "1,31", "1,91", "2,74"}));
    EXPECT_EQ(
        column(equalProbability.bars, &IntervalRow::right),
        (Texts{"0,12", "0,24", "0,36", "0,48", "0,66", "0,77", "1,31", "1,91", "2,74", "5,3"}));
    EXPECT_EQ(column(equalProbability.bars, &IntervalRow::count), repeated(10, "10"));
    EXPECT_EQ(column(equalProbability.bars, &IntervalRow::share), repeated(10, "0,1"));
    EXPECT_EQ(column(equalProbability.bars, &IntervalRow::height),
              (Texts{"0,833333333333333", "0,833333333333333", "0,833333333333333",
                     "0,833333333333333", "0,555555555555555", "0,909090909090909",
                     "0,185185185185185", "0,166666666666667", "0,120481927710843", "0,0390625"}));

    for (const IntervalTable* table : {&equalInterval, &equalProbability}) {
        EXPECT_EQ(table->total.left, "Итого");
        EXPECT_EQ(table->total.count, "100");
        EXPECT_EQ(table->total.share, "1");
    }

    ASSERT_EQ(report.plots.size(), 3u);
    const std::pair<const char*, std::size_t> plots[] = {{"Эмпирическая функция распределения", 77},
                                                         {"Равноинтервальная гистограмма", 30},
                                                         {"Равновероятная гистограмма", 30}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(report.plots[i].title, plots[i].first);
        EXPECT_EQ(report.plots[i].points.size(), plots[i].second) << plots[i].first;
        EXPECT_EQ(report.plots[i].failure, "");
    }
    EXPECT_EQ(report.plots[0].yCaption, "F*(x)");
    EXPECT_EQ(report.plots[2].yCaption, "f*(x)");
}

Texts lines(std::initializer_list<std::pair<int, const char*>> runs) {
    Texts texts;
    for (const auto& [times, text] : runs)
        texts.insert(texts.end(), static_cast<std::size_t>(times), text);
    return texts;
}

struct IntervalCase {
    const char* name;
    Texts sample;
    DecimalSeparator separator;
    Texts counts;
    Texts rightEdges;
    std::string total;
    std::string failure;
};

TEST(ReportContent, EqualIntervalTableCountsAsTheHistogramDoes) {
    const IntervalCase cases[] = {
        // h = 1: 3 lies on an inner edge and counts half in each bar beside it; 10 lies on the
        // tenth edge and counts half in an eleventh bar.
        {"halves on an inner edge and an eleventh bar",
         lines({{1, "0"}, {97, "0.5"}, {1, "3"}, {1, "10"}}),
         DecimalSeparator::point(),
         {"98", "0", "0.5", "0.5", "0", "0", "0", "0", "0", "0.5", "0.5"},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
         "100",
         ""},
        // h = 0: the first bar's height divides by zero, and no bar is listed.
        {"all values equal",
         lines({{100, "2,5"}}),
         DecimalSeparator::comma(),
         {},
         {},
         "0",
         "Floating point division by zero"},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IntervalTable table = reportContent(calculated(c.sample, c.separator)).equalInterval;
        EXPECT_EQ(column(table.bars, &IntervalRow::count), c.counts);
        EXPECT_EQ(column(table.bars, &IntervalRow::right), c.rightEdges);
        EXPECT_EQ(table.total.count, c.total);
        EXPECT_EQ(table.failure, c.failure);
    }
}

TEST(ReportContent, EqualProbabilityTableStopsAtABarOfNoWidth) {
    // Positions 9 and 19 both hold 1: the second bar divides by zero.
    const ReportContent report = reportContent(
        calculated(lines({{5, "0"}, {20, "1"}, {75, "2"}}), DecimalSeparator::comma()));
    EXPECT_EQ(column(report.equalProbability.bars, &IntervalRow::right), (Texts{"1"}));
    EXPECT_EQ(report.equalProbability.total.count, "10");
    EXPECT_EQ(report.equalProbability.total.share, "0,1");
    EXPECT_EQ(report.equalProbability.failure, "Floating point division by zero");
    EXPECT_EQ(report.plots[2].failure, "Floating point division by zero");
    EXPECT_EQ(report.plots[2].points.size(), 3u);
}

TEST(ResultsTable, TabSeparatedAndHtmlHoldTheSameSquareRows) {
    const ReportContent report = reportContent(
        calculated(initialSampleLines(DecimalSeparator::comma()), DecimalSeparator::comma()));
    const Cells cells = resultCells(report);
    for (const auto& row : cells)
        EXPECT_EQ(row.size(), 5u);
    EXPECT_EQ(cells[1][0], "Несмещённая состоятельная оценка мат. ожидания");
    EXPECT_EQ(cells[1][1], "1,135");
    // Estimates, a gap, then each table's title, captions, ten bars and total.
    EXPECT_EQ(cells.size(), 5u + 1 + 13 + 1 + 13);
    const std::string tsv = tabSeparated(cells);
    EXPECT_NE(tsv.find("Итого\t\t100\t1\t\n"), std::string::npos) << tsv;

    const Cells escaping = {{"a<b", "x & \"y\""}};
    EXPECT_EQ(htmlTable(escaping),
              "<table>\n<tr><td>a&lt;b</td><td>x &amp; &quot;y&quot;</td></tr>\n</table>\n");
    EXPECT_EQ(tabSeparated(escaping), "a<b\tx & \"y\"\n");
}

} // namespace
} // namespace samplestat
