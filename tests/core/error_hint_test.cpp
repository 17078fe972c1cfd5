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

const std::string PointToComma =
    ", а десятичный разделитель системы — запятая. Среди первых 100 строк с точкой — 98, с "
    "запятой — 0. Выберите точку десятичным разделителем в настройках системы и затем запустите "
    "программу снова.";
const std::string NotCalculated =
    "Выборка ещё не рассчитана: до первого расчёта все 100 её значений равны нулю. Нажмите "
    "«Рассчёт» (F5), затем постройте гистограмму снова.";
const std::string ZeroWidthFirstBar =
    "Столбец 1 имеет нулевую ширину: ширина столбцов — десятая часть размаха, а 1-е и 100-е "
    "значения вариационного ряда, наименьшее и наибольшее, ";
const std::string PasteAsSample =
    ", как в скопированной строке таблицы, а расчёт читает по одному числу в строке. Поставьте "
    "каждое число в свою строку: это делает команда «Вставить как выборку» (Ctrl+Shift+V) в меню "
    "поля выборки.";

// A calculation of 100 lines of "1" but for one.
HintCase calculating(const char* what, int index, const std::string& text, std::string hint,
                     std::vector<std::string> quoted = {}) {
    return {what,
            Command::Calculate,
            Comma,
            with(lines(100, "1"), index, text),
            {},
            false,
            index,
            std::move(hint),
            std::move(quoted)};
}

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
    {"the lines after the 100th are not counted",
     Command::Calculate,
     Comma,
     with(with(lines(150, "1.5"), 0, "1"), 99, "2"),
     {},
     false,
     1,
     "Строка 2 записана с десятичной точкой" + PointToComma,
     {}},
    {"a separator of neither kind is quoted",
     Command::Calculate,
     ArabicSeparator,
     with(lines(100, "0.5"), 3, "0\u066B5"),
     {},
     false,
     0,
     "Строка 1 записана с десятичной точкой, а десятичный разделитель системы — «\u066B». Среди "
     "первых 100 строк с точкой — 99, с «\u066B» — 1. Выберите точку десятичным разделителем в "
     "настройках системы и затем запустите программу снова; тогда замените «\u066B» на точку в "
     "строке 4.",
     {"\u066B", "\u066B", "\u066B"}},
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
    calculating("a line of spaces", 0, "  ",
                "Строка 1 пуста (в ней одни пробелы). Расчёт читает первые 100 строк, по числу в "
                "каждой; в выборке 100 строк."),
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
    calculating("a value too large to store", 2, "1E400",
                "Число в строке 3 больше по модулю, чем наибольшее значение типа double: "
                "1,7976931348623157E308.",
                {"1,7976931348623157E308"}),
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
    calculating("a number beyond the extended range", 7, "1E4999",
                "Число в строке 8 больше по модулю, чем наибольшее значение типа double: "
                "1,7976931348623157E308.",
                {"1,7976931348623157E308"}),
    calculating("an exponent with a digit left over", 7, "1E5000",
                "В строке 8 слишком длинный показатель степени: его цифры читаются, пока он не "
                "достигнет 500, и цифра в позиции 6 остаётся лишней. Запишите число с показателем "
                "в пределах типа double: наибольшее его значение — 1,7976931348623157E308, "
                "наименьшее положительное — 4,94065645841247E-324.",
                {"1,7976931348623157E308", "4,94065645841247E-324"}),
    // What a line most likely is, in words, with what to do.
    calculating("a header", 0, "Время, с",
                "Строка 1 — не число, а текст, похожий на заголовок столбца. Удалите её: расчёт "
                "читает первые 100 строк, и в каждой должно стоять число."),
    calculating("a word further down", 40, "нет",
                "Строка 41 — не число, а текст. Удалите её или запишите в ней число: расчёт "
                "читает первые 100 строк, и в каждой должно стоять число."),
    calculating(
        "a trailing tab", 6, "1,5\t",
        "В строке 7 в позиции 4 стоит знак табуляции: на экране его почти не видно, а в записи "
        "числа он стоять не может. Удалите его: «1,5».",
        {"1,5"}),
    calculating(
        "a tab and a no-break space", 6, "\t1,5\u00A0",
        "В строке 7 в позиции 1 стоит знак табуляции: на экране его почти не видно, а в записи "
        "числа он стоять не может. Удалите его и другие такие знаки (их в строке 2): "
        "«1,5».",
        {"1,5"}),
    calculating("a spreadsheet row", 0, "1\t2\t3\t4\t5\t6\t7\t8\t9\t10",
                "В строке 1 — 10 чисел через знак табуляции" + PasteAsSample),
    calculating("numbers after semicolons", 0, "1,5; 2; 3",
                "В строке 1 — 3 числа через знак «;»" + PasteAsSample, {";"}),
    calculating("thousands in narrow no-break spaces", 4, "1\u202F234,5",
                "В строке 5 цифры числа разделены на группы по три: между ними стоит узкий "
                "неразрывный пробел (U+202F), а расчёт читает число только без пробелов внутри. "
                "Удалите их: «1234,5».",
                {"1234,5"}),
    calculating("the Unicode minus", 4, "\u22121,25",
                "В строке 5 в позиции 1 стоит знак минус «\u2212» (U+2212), а расчёт читает минус "
                "только как дефис «-». Замените его дефисом: «-1,25».",
                {"\u2212", "-", "-1,25"}),
    calculating("a unit", 9, "12,5 см",
                "В строке 10 после числа стоит «см». Оставьте в строке одно число, без единиц "
                "измерения и знаков: «12,5».",
                {"см", "12,5"}),
    calculating("quotes", 9, "\"13,32\"",
                "В строке 10 число взято в кавычки. Удалите их, оставив в строке «13,32».",
                {"13,32"}),
    calculating("a character that stops the number", 6, "1,5.5",
                "В строке 7 запись числа прерывается в позиции 4: знак «.» не может в ней стоять. "
                "Исправьте или удалите его.",
                {"."}),
    calculating("a sign with no digits", 6, "-",
                "В строке 7 запись числа обрывается: после знака в позиции 1 нужны цифры."),
    // The estimates: which sum left the double range, at which value.
    {"the sum of squares overflows",
     Command::Calculate,
     Comma,
     with(lines(100, "1E300"), 0, "-1E300"),
     {},
     false,
     std::nullopt,
     "Дисперсия выборки не помещается в тип double: сумма квадратов отклонений от среднего "
     "превысила наибольшее значение double, 1,7976931348623157E308, на 1-м значении "
     "вариационного ряда, -1E300. Запишите выборку в более крупных единицах, чтобы значения стали "
     "меньше по модулю.",
     {"1,7976931348623157E308", "-1E300"}},

    {"the mean overflows",
     Command::Calculate,
     Comma,
     lines(100, "1,7976931348623157E308"),
     {},
     false,
     std::nullopt,
     "Среднее выборки не помещается в тип double: сумма сотых долей значений превысила "
     "наибольшее значение double, 1,7976931348623157E308, на 100-м значении вариационного ряда, "
     "1,79769313486232E308. Запишите выборку в более крупных единицах, чтобы значения стали "
     "меньше по модулю.",
     {"1,7976931348623157E308", "1,79769313486232E308"}},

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
     ZeroWidthFirstBar +
         "оба равны 2,5: все 100 значений одинаковы. У гистограммы будет ширина, когда в выборке "
         "найдутся хотя бы два разных значения.",
     {"2,5"}},
    {"equal-interval on a range whose tenth rounds to zero",
     Command::EqualIntervalHistogram,
     Comma,
     {},
     storeOf([](int i) { return i == 99 ? 4.9E-324 : 0.0; }),
     true,
     std::nullopt,
     ZeroWidthFirstBar +
         "0 и 4,94065645841247E-324, так близки, что она округляется до нуля. Запишите выборку в "
         "более мелких единицах: тогда значения будут различаться сильнее.",
     {"0", "4,94065645841247E-324"}},
    {"equal-probability, ties across the third bar",
     Command::EqualProbabilityHistogram,
     Comma,
     {},
     sortedWithRun(20, 30),
     true,
     std::nullopt,
     "Столбец 3 имеет нулевую ширину: его границы, 20-е и 30-е значения вариационного ряда, обе "
     "равны 0,2, как и все значения между ними. Столбец получит ширину, когда эти два значения "
     "будут различаться, а сейчас значение 0,2 повторяется в выборке 11 раз.",
     {"0,2", "0,2"}},
    {"equal-probability, ties across the first bar",
     Command::EqualProbabilityHistogram,
     Point,
     {},
     sortedWithRun(1, 12),
     true,
     std::nullopt,
     "Столбец 1 имеет нулевую ширину: его границы, 1-е и 10-е значения вариационного ряда, обе "
     "равны 0.01, как и все значения между ними. Столбец получит ширину, когда эти два значения "
     "будут различаться, а сейчас значение 0.01 повторяется в выборке 12 раз.",
     {"0.01", "0.01"}},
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
    // A bar too high for a double: its width and where it comes from.
    {"an equal-interval bar too high for a double",
     Command::EqualIntervalHistogram,
     Comma,
     {},
     storeOf([](int i) { return i == 99 ? 1E-310 : 0.0; }),
     true,
     std::nullopt,
     "Столбец 1 выше наибольшего значения типа double: ширина столбцов — десятая часть размаха "
     "от 0 до 9,99999999999997E-311, и она так мала, что доля значений, делённая на ширину, не "
     "помещается в тип "
     "double. Запишите выборку в более мелких единицах: тогда столбцы станут шире.",
     {"0", "9,99999999999997E-311"}},
    {"an equal-probability bar too high for a double",
     Command::EqualProbabilityHistogram,
     Comma,
     {},
     storeOf([](int i) { return i < 9    ? 0.0
                                : i == 9 ? 1E-310
                                         : i; }),
     true,
     std::nullopt,
     "Столбец 1 выше наибольшего значения типа double: его границы, 0 и 9,99999999999997E-311, так "
     "близки, что "
     "доля значений, делённая на ширину, не помещается в тип double. Запишите выборку в более "
     "мелких единицах: тогда столбцы станут шире.",
     {"0", "9,99999999999997E-311"}},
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

// The lines written with a point, under a comma: the few are named, most ask for the setting.
TEST(ErrorHint, AdvisesOnTheSeparatorByHowManyLinesUseEach) {
    struct AdviceCase {
        std::vector<int> pointLines; // 1-based
        std::string advice;          // after the first sentence
        std::string rest = "1,5";    // the other lines
    };
    const auto range = [](int first, int last) {
        std::vector<int> numbers;
        for (int n = first; n <= last; ++n)
            numbers.push_back(n);
        return numbers;
    };
    std::vector<int> allBut3And60 = range(1, 100);
    std::erase_if(allBut3And60, [](int n) { return n == 3 || n == 60; });
    const AdviceCase cases[] = {
        {{5}, "с точкой — 1, с запятой — 99. Замените в этой строке точку на запятую."},
        // Lines with neither separator count for neither: the one line is still a few.
        {{5}, "с точкой — 1, с запятой — 0. Замените в этой строке точку на запятую.", "1"},
        {{5, 17}, "с точкой — 2, с запятой — 98. Замените точку на запятую в строках 5 и 17."},
        {range(1, 50),
         "с точкой — 50, с запятой — 50. Замените точку на запятую в строках 1, 2, 3, 4, 5 и "
         "других."},
        {allBut3And60,
         "с точкой — 98, с запятой — 2. Выберите точку десятичным разделителем в настройках "
         "системы и затем запустите программу снова; тогда замените запятую на точку в строках 3 "
         "и 60."},
        {range(1, 100),
         "с точкой — 100, с запятой — 0. Выберите точку десятичным разделителем в настройках "
         "системы и затем запустите программу снова."},
    };
    for (const AdviceCase& c : cases) {
        std::vector<std::string> sample = lines(100, c.rest);
        for (int n : c.pointLines)
            sample[static_cast<std::size_t>(n - 1)] = "1.5";
        const int first = c.pointLines.front();
        const ErrorHint hint =
            hintAfterFailing({"", Command::Calculate, Comma, sample, {}, false, first - 1, "", {}});
        EXPECT_EQ(hint.line, first - 1);
        EXPECT_EQ(hint.text(), "Строка " + std::to_string(first) +
                                   " записана с десятичной точкой, а десятичный разделитель "
                                   "системы — запятая. Среди первых 100 строк " +
                                   c.advice)
            << c.pointLines.size() << " lines";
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
    SampleStore store{};
    RecordingSeries series;
    try {
        drawEqualIntervalHistogram(store, series);
        FAIL() << "drew the all-zero store";
    } catch (const CommandError& error) {
        MemorySampleList list;
        const ErrorHint hint =
            errorHint({Command::EqualIntervalHistogram, error, list, 0, Comma, store, false, ""});
        EXPECT_NE(hint.text().find("Нажмите «Рассчёт», затем"), std::string::npos) << hint.text();
    }
}

} // namespace
} // namespace samplestat
