/*
 * Drives each command into failure and checks the hint built from the error it raises. A table of
 * cases gives the text lines or stored values, the decimal separator and the calculated flag; a
 * helper runs the command, catches its CommandError and passes it to errorHint together with the
 * list and store the command worked on. The table test then compares the line index, the full text
 * and the quoted parts. Two further tests call errorHint directly, to check that the printed
 * largest double reads back exactly and that the key can be absent.
 */
#include "error_hint.h"

#include "calculate.h"
#include "empirical_distribution.h"
#include "equal_interval_histogram.h"
#include "equal_probability_histogram.h"
#include "extended.h"
#include "initial_sample.h"
#include "memory_sample_list.h"
#include "recording_series.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

namespace samplestat {
namespace {

using testing::MemorySampleList;
using testing::RecordingSeries;

const DecimalSeparator Comma = DecimalSeparator::comma();
const DecimalSeparator Point = DecimalSeparator::point();
// The Arabic decimal separator, U+066B, a right-to-left neighbour to the words around it.
const DecimalSeparator ArabicSeparator = DecimalSeparator::firstCharacterOf("\u066B");

// Every line gets the same text, so a case needs to spell out only the lines that differ, through
// with(). The count must not be negative: the cast would turn it into a huge size.
std::vector<std::string> lines(int count, const std::string& text) {
    return std::vector<std::string>(static_cast<std::size_t>(count), text);
}

std::vector<std::string> with(std::vector<std::string> all, int index, const std::string& text) {
    all[static_cast<std::size_t>(index)] = text;
    return all;
}

// Fills the store by calling value with each 0-based index from 0 to SampleSize - 1. Nothing is
// sorted here, so a case can also build a store that is out of order.
SampleStore storeOf(const std::function<double(int)>& value) {
    SampleStore store{};
    for (int i = 0; i < SampleSize; ++i)
        store[static_cast<std::size_t>(i)] = value(i);
    return store;
}

// A sorted store of distinct values, but for the positions first to last (1-based), which
// hold the same value.
SampleStore sortedWithRun(int first, int last) {
    // The run takes the value of its first position, which keeps the order ascending. For 20 to
    // 30, position 19 holds 0.19, positions 20 to 30 hold 0.20 and position 31 holds 0.31.
    // Dividing by 100.0 rather than 100 avoids integer division, which would make nearly all
    // values zero.
    return storeOf([=](int i) {
        const int position = i + 1;
        return position >= first && position <= last ? first / 100.0 : position / 100.0;
    });
}

// One failure and the hint expected for it. Calculate cases fill lines and leave the store zeroed;
// histogram cases do the reverse, so their list is empty.
struct HintCase {
    const char* what;
    Command command;
    DecimalSeparator separator;
    std::vector<std::string> lines; // what "Рассчёт" reads
    SampleStore store;              // what a plot draws
    // Tells a store never calculated from one whose calculated values happen to be zeros. Both
    // hold the same numbers, yet the hints differ: the first asks for a calculation, the second
    // reports a bar of zero width.
    bool calculated;
    // A 0-based index, one less than the number in the text, or nullopt where no single line is at
    // fault. For a sample that is too short it equals the number of lines present: 50 lines give
    // 50, the index of the first missing line.
    std::optional<int> line;
    std::string hint;                // "" where none applies
    std::vector<std::string> quoted; // the parts set apart
};

// Runs the command as the window does and asks for the hint of the error it raises.
ErrorHint hintAfterFailing(const HintCase& c) {
    // The command and errorHint are given the same local list and store, so the hint is built from
    // whatever state the failed command left, and the shared case stays unchanged for its other
    // uses.
    MemorySampleList list(c.lines);
    SampleStore store = c.store;
    RecordingSeries series;
    try {
        switch (c.command) {
        case Command::Calculate: calculate(list, store, c.separator); break;
        case Command::EmpiricalDistribution: drawEmpiricalDistribution(store, series); break;
        case Command::EqualIntervalHistogram: drawEqualIntervalHistogram(store, series); break;
        case Command::EqualProbabilityHistogram:
            drawEqualProbabilityHistogram(store, series);
            break;
        }
    } catch (const CommandError& error) {
        // The hint has to be built inside the handler, because error refers to the exception
        // object, which ends with it. The last argument is the key name that the expected texts
        // show as "(F5)".
        return errorHint({c.command, error, list, static_cast<int>(c.lines.size()), c.separator,
                          store, c.calculated, "F5"});
    }
    // Reached only when the command returns normally. ADD_FAILURE records the failure without
    // returning, which a function with a result needs, since FAIL() works only in void functions;
    // the remaining cases still run.
    ADD_FAILURE() << c.what << ": the command did not fail";
    return {};
}

// Completes a sentence that starts with the line number, hence the leading comma. The count of 98
// is fixed in the text, so it suits only a sample where 98 of the first 100 lines are written with
// a point.
const std::string PointToComma =
    ", а десятичный разделитель системы — запятая. Так записаны 98 из первых 100 строк. "
    "Замените в выборке точки на запятые или выберите точку десятичным разделителем в "
    "настройках системы.";
// Shared by both histograms, which must give the same advice on a store that was never calculated.
const std::string NotCalculated =
    "Выборка ещё не рассчитана: до первого расчёта все 100 её значений равны нулю. Нажмите "
    "«Рассчёт» (F5), затем постройте гистограмму снова.";
// Stops before the values of the two ends, so that each case can append its own reason: all values
// equal, or two different ends too close together for a tenth of the range to be above zero.
const std::string ZeroWidthFirstBar =
    "Столбец 1 имеет нулевую ширину: ширина столбцов — десятая часть размаха, а 1-е и 100-е "
    "значения вариационного ряда, наименьшее и наибольшее, ";

const HintCase Cases[] = {
    // The other decimal separator: the line, the system's separator, how many lines alike.
    {"the initial sample with points, under a comma",
     Command::Calculate,
     Comma,
     initialSampleLines(Point),
     {},
     false,
     0,
     "Строка 1 записана с десятичной точкой" + PointToComma,
     {}},
    {"one line with a comma, under a point",
     Command::Calculate,
     Point,
     with(lines(100, "1"), 4, "1,5"),
     {},
     false,
     4,
     "Строка 5 записана с десятичной запятой, а десятичный разделитель системы — точка. Других "
     "таких строк среди первых 100 нет. Замените в выборке запятые на точки или выберите запятую "
     "десятичным разделителем в настройках системы.",
     {}},
    {"the lines after the 100th are not counted",
     Command::Calculate,
     Comma,
     with(with(lines(150, "1.5"), 0, "1"), 99, "2"),
     {},
     false,
     1,
     "Строка 2 записана с десятичной точкой, а десятичный разделитель системы — запятая. Так "
     "записаны 98 из первых 100 строк. Замените в выборке точки на запятые или выберите точку "
     "десятичным разделителем в настройках системы.",
     {}},
    {"a separator of neither kind is quoted",
     Command::Calculate,
     ArabicSeparator,
     lines(100, "0.5"),
     {},
     false,
     0,
     "Строка 1 записана с десятичной точкой, а десятичный разделитель системы — «\u066B». Так "
     "записаны 100 из первых 100 строк. Замените в выборке точки на «\u066B» или выберите точку "
     "десятичным разделителем в настройках системы.",
     {"\u066B", "\u066B"}},
    // Empty lines and short samples: how many lines there are, and that 100 are read.
    {"an empty line",
     Command::Calculate,
     Comma,
     with(lines(120, "1"), 50, ""),
     {},
     false,
     50,
     "Строка 51 пуста. Расчёт читает первые 100 строк, по числу в каждой; в выборке 120 строк.",
     {}},
    {"a line of spaces",
     Command::Calculate,
     Comma,
     with(lines(100, "1"), 0, "  "),
     {},
     false,
     0,
     "Строка 1 пуста (в ней одни пробелы). Расчёт читает первые 100 строк, по числу в каждой; в "
     "выборке 100 строк.",
     {}},
    {"50 lines",
     Command::Calculate,
     Comma,
     lines(50, "1"),
     {},
     false,
     50,
     "В выборке 50 строк, а расчёт читает первые 100, по числу в каждой.",
     {}},
    {"21 lines",
     Command::Calculate,
     Comma,
     lines(21, "1"),
     {},
     false,
     21,
     "В выборке 21 строка, а расчёт читает первые 100, по числу в каждой.",
     {}},
    {"3 lines",
     Command::Calculate,
     Comma,
     lines(3, "1"),
     {},
     false,
     3,
     "В выборке 3 строки, а расчёт читает первые 100, по числу в каждой.",
     {}},
    {"no lines",
     Command::Calculate,
     Comma,
     {},
     {},
     false,
     0,
     "Выборка пуста, а расчёт читает первые 100 строк, по числу в каждой.",
     {}},
    // Values beyond the double range: the line and the largest double.
    {"a value too large to store",
     Command::Calculate,
     Comma,
     with(lines(100, "1"), 2, "1E400"),
     {},
     false,
     2,
     "Число в строке 3 больше по модулю, чем наибольшее значение типа double: "
     "1,7976931348623157E308.",
     {"1,7976931348623157E308"}},
    {"a negative one, under a point",
     Command::Calculate,
     Point,
     with(lines(100, "1"), 99, "-2E308"),
     {},
     false,
     99,
     "Число в строке 100 больше по модулю, чем наибольшее значение типа double: "
     "1.7976931348623157E308.",
     {"1.7976931348623157E308"}},
    {"a number beyond the extended range",
     Command::Calculate,
     Comma,
     with(lines(100, "1"), 7, "1E4999"),
     {},
     false,
     7,
     "Число в строке 8 больше по модулю, чем наибольшее значение типа double: "
     "1,7976931348623157E308.",
     {"1,7976931348623157E308"}},
    // A line that does not read for another reason is selected, with no hint.
    {"a letter", Command::Calculate, Comma, with(lines(100, "1"), 6, "1,5a"), {}, false, 6, "", {}},
    {"a tab", Command::Calculate, Comma, with(lines(100, "1"), 6, "\t1"), {}, false, 6, "", {}},
    {"both separators",
     Command::Calculate,
     Comma,
     with(lines(100, "1"), 6, "1,5.5"),
     {},
     false,
     6,
     "",
     {}},
    {"the sum of squares overflows, no line is at fault",
     Command::Calculate,
     Comma,
     with(lines(100, "1E300"), 0, "-1E300"),
     {},
     false,
     std::nullopt,
     "",
     {}},

    // The histograms before any calculation, on the all-zero store.
    {"equal-interval before calculating",
     Command::EqualIntervalHistogram,
     Comma,
     {},
     {},
     false,
     std::nullopt,
     NotCalculated,
     {}},
    {"equal-probability before calculating",
     Command::EqualProbabilityHistogram,
     Comma,
     {},
     {},
     false,
     std::nullopt,
     NotCalculated,
     {}},
    // The bar of zero width: which bar, its positions in the series and their value.
    {"equal-interval on 100 equal values",
     Command::EqualIntervalHistogram,
     Comma,
     {},
     storeOf([](int) { return 2.5; }),
     true,
     std::nullopt,
     ZeroWidthFirstBar + "оба равны 2,5: все 100 значений одинаковы.",
     {"2,5"}},
    {"equal-interval on 100 calculated zeros",
     Command::EqualIntervalHistogram,
     Point,
     {},
     storeOf([](int) { return 0.0; }),
     true,
     std::nullopt,
     ZeroWidthFirstBar + "оба равны 0: все 100 значений одинаковы.",
     {"0"}},
    {"equal-interval on a range whose tenth rounds to zero",
     Command::EqualIntervalHistogram,
     Comma,
     {},
     storeOf([](int i) { return i == 99 ? 4.9E-324 : 0.0; }),
     true,
     std::nullopt,
     ZeroWidthFirstBar + "0 и 4,94065645841247E-324, так близки, что она округляется до нуля.",
     {"0", "4,94065645841247E-324"}},
    {"equal-probability, ties across the third bar",
     Command::EqualProbabilityHistogram,
     Comma,
     {},
     sortedWithRun(20, 30),
     true,
     std::nullopt,
     "Столбец 3 имеет нулевую ширину: его границы, 20-е и 30-е значения вариационного ряда, оба "
     "равны 0,2, как и все значения между ними.",
     {"0,2"}},
    {"equal-probability, ties across the first bar",
     Command::EqualProbabilityHistogram,
     Point,
     {},
     sortedWithRun(1, 10),
     true,
     std::nullopt,
     "Столбец 1 имеет нулевую ширину: его границы, 1-е и 10-е значения вариационного ряда, оба "
     "равны 0.01, как и все значения между ними.",
     {"0.01"}},
    {"a store a failed calculation left unsorted",
     Command::EqualProbabilityHistogram,
     Comma,
     {},
     storeOf([](int i) { return i == 5 ? 0.0 : 1.0; }),
     true,
     std::nullopt,
     "Значения выборки не упорядочены: последний расчёт остановился на ошибке. Исправьте выборку "
     "и нажмите «Рассчёт» (F5).",
     {}},
    // Failures the hint cannot explain.
    {"a bar too high for a double",
     Command::EqualIntervalHistogram,
     Comma,
     {},
     storeOf([](int i) { return i == 99 ? 1E-310 : 0.0; }),
     true,
     std::nullopt,
     "",
     {}},
};

// Two cases turn on magnitudes. 1E300 fits a double, but its square, 1E600, does not, so every
// line reads well and the calculation still fails. A range of 1E-310 gives bars 1E-311 wide: not
// zero, yet a share of the sample divided by it exceeds the largest double. The checks are EXPECT,
// so one failing case does not hide the rest, and each names its case.
TEST(ErrorHint, ExplainsEachFailureItCanTellTheCauseOf) {
    for (const HintCase& c : Cases) {
        const ErrorHint hint = hintAfterFailing(c);
        EXPECT_EQ(hint.line, c.line) << c.what;
        EXPECT_EQ(hint.text(), c.hint) << c.what;
        // Collected in the order of the parts with repeats kept, so a separator quoted twice in
        // the text must be listed twice in the case.
        std::vector<std::string> quoted;
        for (const HintPart& part : hint.parts)
            if (part.quoted)
                quoted.push_back(part.text);
        EXPECT_EQ(quoted, c.quoted) << c.what;
    }
}

// 1E309 lies just past the largest double, about 1.8E308, but well inside the extended range, so
// it reads as a number and fails only when stored.
TEST(ErrorHint, NamesTheLargestDoubleAsAFigureThatReadsBackAsIt) {
    for (const DecimalSeparator separator : {Comma, Point}) {
        MemorySampleList list(with(lines(100, "1"), 0, "1E309"));
        SampleStore store{};
        try {
            // If this returns, FAIL() leaves the whole test, so a failure under the comma also
            // skips the point. It returns rather than throws, and the handler below does not see
            // it.
            calculate(list, store, separator);
            FAIL() << "1E309 was stored";
        } catch (const CommandError& error) {
            const ErrorHint hint =
                errorHint({Command::Calculate, error, list, 100, separator, store, false, "F5"});
            // An ASSERT, because the next line indexes the parts: the figure must be the middle
            // one, with plain text on both sides.
            ASSERT_EQ(hint.parts.size(), 3u);
            // This needs the figure's 17 digits. Cut to 15 it would be 1,79769313486232E308, which
            // is above DBL_MAX and would overflow on storing instead of giving it back.
            EXPECT_EQ(storeAsDouble(readNumber(hint.parts[1].text, separator)), DBL_MAX);
        }
    }
}

TEST(ErrorHint, LeavesOutTheKeyWhenThereIsNone) {
    MemorySampleList list;
    const SampleStore store{};
    // Built by hand, so no command runs. The zeroed store and the false flag passed below are what
    // lead to the hint about the missing calculation.
    const CommandError error(messages::DivisionByZero);
    const ErrorHint hint =
        errorHint({Command::EqualIntervalHistogram, error, list, 0, Comma, store, false, ""});
    // The comma must follow the closing quotation mark directly. With a key the text would read
    // "«Рассчёт» (F5), затем" and the search would fail.
    EXPECT_NE(hint.text().find("Нажмите «Рассчёт», затем"), std::string::npos) << hint.text();
}

} // namespace
} // namespace samplestat
