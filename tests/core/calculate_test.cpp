#include "calculate.h"
#include "command_error.h"
#include "initial_sample.h"
#include "memory_sample_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <algorithm>
#include <string>
#include <vector>

namespace samplestat {
namespace {

using testing::MemorySampleList;

// One heading, the hundred sorted values, then four estimates with a label line each: 1 + 100 + 4
// * 2 = 109.
constexpr int ReportLines = 109;
const char* const SeriesLabel = "Вариационный ряд:";
const char* const MeanLabel = "несмещённая состоятельная оценка мат. ожидания:";
const char* const UnbiasedLabel = "несмещённая состоятельная оценка дисперсии:";
const char* const BiasedLabel = "смещённая состоятельная оценка дисперсии:";
const char* const DeviationLabel = "оценка среднеквадратичного отклонения:";

std::vector<std::string> linesFrom(const MemorySampleList& list, std::size_t first) {
    return {list.lines().begin() + static_cast<std::ptrdiff_t>(first), list.lines().end()};
}

// The estimates stand in report order: mean, unbiased variance, biased variance, deviation. The
// series is given by its two ends only, which may be of any length up to the whole series.
struct InitialSampleCase {
    DecimalSeparator separator;
    std::vector<std::string> seriesStart;
    std::vector<std::string> seriesEnd;
    std::vector<std::string> estimates;
};

void PrintTo(const InitialSampleCase& c, std::ostream* os) {
    *os << "separator '" << c.separator.text() << "'";
}

class InitialSample : public ::testing::TestWithParam<InitialSampleCase> {};

TEST_P(InitialSample, AppendsTheSeriesAndTheFourEstimates) {
    const InitialSampleCase& expected = GetParam();
    MemorySampleList list(initialSampleLines(expected.separator));
    SampleStore store{};
    calculate(list, store, expected.separator);

    const std::vector<std::string> report = linesFrom(list, SampleSize);
    ASSERT_EQ(report.size(), static_cast<std::size_t>(ReportLines));
    EXPECT_EQ(report[0], SeriesLabel);
    EXPECT_TRUE(
        std::equal(expected.seriesStart.begin(), expected.seriesStart.end(), report.begin() + 1));
    EXPECT_TRUE(
        std::equal(expected.seriesEnd.begin(), expected.seriesEnd.end(),
                   report.begin() + 101 - static_cast<std::ptrdiff_t>(expected.seriesEnd.size())));
    // Each value comes back exactly as typed: the series is the sorted lines.
    std::vector<std::string> typed = initialSampleLines(expected.separator);
    std::vector<std::string> series(report.begin() + 1, report.begin() + 101);
    // Both lists are sorted as text, which compares their contents alone; the numeric order is
    // checked on the store below.
    std::sort(typed.begin(), typed.end());
    std::sort(series.begin(), series.end());
    EXPECT_EQ(series, typed);
    EXPECT_TRUE(std::is_sorted(store.begin(), store.end()));

    const std::vector<std::string> estimates(report.begin() + 101, report.end());
    EXPECT_EQ(estimates,
              (std::vector<std::string>{MeanLabel, expected.estimates[0], UnbiasedLabel,
                                        expected.estimates[1], BiasedLabel, expected.estimates[2],
                                        DeviationLabel, expected.estimates[3]}));
}

// The figures hang together: 1.41396666666667 * 99 / 100 = 1.399827, and the deviation is the
// square root of the unbiased variance, not of the biased one.
INSTANTIATE_TEST_SUITE_P(
    BothSeparators, InitialSample,
    ::testing::Values(
        InitialSampleCase{DecimalSeparator::comma(),
                          {"0", "0", "0,06", "0,06", "0,06", "0,06", "0,12"},
                          {"3,69", "4,17", "4,29", "4,29", "4,59", "5,3"},
                          {"1,135", "1,41396666666667", "1,399827", "1,18910330361439"}},
        InitialSampleCase{DecimalSeparator::point(),
                          {"0", "0", "0.06", "0.06", "0.06", "0.06", "0.12"},
                          {"3.69", "4.17", "4.29", "4.29", "4.59", "5.3"},
                          {"1.135", "1.41396666666667", "1.399827", "1.18910330361439"}}));

TEST(Calculate, ASecondRunReadsOnlyTheFirstHundredLinesAndAppendsTheSameReport) {
    MemorySampleList list(initialSampleLines(DecimalSeparator::comma()));
    SampleStore store{};
    calculate(list, store, DecimalSeparator::comma());
    calculate(list, store, DecimalSeparator::comma());
    ASSERT_EQ(list.lines().size(), static_cast<std::size_t>(SampleSize + 2 * ReportLines));
    EXPECT_TRUE(std::equal(list.lines().begin() + 100, list.lines().begin() + 209,
                           list.lines().begin() + 209));
}

TEST(Calculate, TheMeanIsAccumulatedInHundredthsRoundedToDouble) {
    // 0.02 added a hundred times with a rounding to double after each addition ends just above 2,
    // so the variance is not 0; a mean formed as sum / 100 would give exactly 0 here.
    MemorySampleList list(std::vector<std::string>(SampleSize, "2"));
    SampleStore store{};
    calculate(list, store, DecimalSeparator::comma());
    // After the hundred input lines come the heading at 100, the series at 101 to 200, the mean's
    // label at 201 and the mean at 202. The tiny excess over 2 is lost when the mean is written
    // but shows in the variance.
    EXPECT_EQ(list.line(202), "2");
    EXPECT_EQ(list.line(204), "1,79286569368412E-30");
}

TEST(Calculate, AcceptsSpacesNegativesAndExponents) {
    std::vector<std::string> lines = initialSampleLines(DecimalSeparator::comma());
    lines[3] = "  -2,5E-3 ";
    lines[4] = "1e2";
    MemorySampleList list(lines);
    SampleStore store{};
    calculate(list, store, DecimalSeparator::comma());
    // The smallest value comes first in the series and the largest last. Both are rewritten in
    // plain notation, without the typed spaces and exponents.
    EXPECT_EQ(list.line(101), "-0,0025");
    EXPECT_EQ(list.line(200), "100");
}

struct FailureCase {
    const char* name;
    std::size_t badLine; // the line that fails, and the number of lines read before it
    const char* badText; // nullptr: the list ends before this line
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedCalculation : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedCalculation, StopsAtTheLineKeepingWhatItStoredAndAppendsNothing) {
    const FailureCase& failure = GetParam();
    std::vector<std::string> lines = initialSampleLines(DecimalSeparator::comma());
    if (failure.badText)
        lines[failure.badLine] = failure.badText;
    else
        lines.resize(failure.badLine);
    MemorySampleList list(lines);
    SampleStore store;
    store.fill(-7);

    try {
        calculate(list, store, DecimalSeparator::comma());
        FAIL() << "calculated";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), failure.message);
        EXPECT_EQ(error.cause().step, FailingStep::ReadingLine);
        EXPECT_EQ(error.cause().line, static_cast<int>(failure.badLine));
        EXPECT_EQ(error.cause().lineText, failure.badText ? failure.badText : "");
    }
    EXPECT_EQ(list.lines(), lines);
    const std::vector<std::string> designed = initialSampleLines(DecimalSeparator::comma());
    for (std::size_t i = 0; i < store.size(); ++i) {
        const double expected =
            i < failure.badLine
                ? static_cast<double>(readNumber(designed[i], DecimalSeparator::comma()))
                : -7;
        ASSERT_EQ(store[i], expected) << i;
    }
}

// A line past the end of the list fails just as an empty one does. "1E400" is a well-formed
// number, hence the overflow message in place of the one for invalid text.
INSTANTIATE_TEST_SUITE_P(
    Lines, FailedCalculation,
    ::testing::Values(
        FailureCase{"LetterInTheMiddle", 50, "0,4x8",
                    "'0,4x8' is not a valid floating point value"},
        FailureCase{"EmptyLine", 7, "", "'' is not a valid floating point value"},
        FailureCase{"FewerThanAHundredLines", 60, nullptr,
                    "'' is not a valid floating point value"},
        FailureCase{"Tab", 99, "\t1,5", "'\t1,5' is not a valid floating point value"},
        FailureCase{"PointUnderAComma", 0, "4.29", "'4.29' is not a valid floating point value"},
        FailureCase{"TooLargeForADouble", 12, "1E400", "Floating point overflow"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Calculate, AnOverflowingSumOfSquaresKeepsTheLinesAppendedBeforeIt) {
    // The mean is (99 - 1) * 1E200 / 100 = 9.8E199, still a double, but a squared deviation such
    // as (2E198)^2 = 4E396 is not.
    std::vector<std::string> lines(SampleSize, "1E200");
    lines[0] = "-1E200";
    MemorySampleList list(lines);
    SampleStore store{};
    try {
        calculate(list, store, DecimalSeparator::comma());
        FAIL() << "calculated";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
    // The series, the mean and its label, and the label of the unbiased variance.
    ASSERT_EQ(list.lines().size(), static_cast<std::size_t>(SampleSize + 1 + SampleSize + 3));
    EXPECT_EQ(list.lines().back(), UnbiasedLabel);
    EXPECT_EQ(list.line(202), "9,8E199");
}

} // namespace
} // namespace samplestat
