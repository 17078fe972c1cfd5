/*
 * Explains a failed command by repeating just enough of its work to find the cause. For a
 * calculation, the first 100 lines are read again until one fails, and a hint follows only if that
 * line would give the very message received. For a histogram, the store is searched for the zero
 * width behind a division by zero. Separate builders put the causes into Russian words and quoted
 * figures through HintWriter. When the evidence does not fit, the hint stays empty.
 */
#include "error_hint.h"

#include "extended.h"

#include <algorithm>
#include <cmath>

namespace samplestat {

namespace {

// A hint as it is written: words and quotes in turn.
class HintWriter {
public:
    HintWriter& words(std::string_view text) { return add(text, false); }
    HintWriter& quote(std::string_view text) { return add(text, true); }
    // Moves the parts out, so it ends a chain and leaves the writer empty.
    std::vector<HintPart> parts() { return std::move(parts_); }

private:
    // Adjoining words join into one part, while a quote opens a part of its own: words, words,
    // quote, words gives three parts.
    HintWriter& add(std::string_view text, bool quoted) {
        if (!quoted && !parts_.empty() && !parts_.back().quoted)
            parts_.back().text += text;
        else
            parts_.push_back({std::string(text), quoted});
        return *this;
    }

    std::vector<HintPart> parts_;
};

std::string number(int n) { return std::to_string(n); }

// "строка", "строки" or "строк", as Russian counts n lines.
std::string_view linesWord(int n) {
    // 11 is left out here and 12 to 14 below: 21 gives "строка" and 22 "строки", but 111 and 112
    // fall through to "строк", as 0 does.
    if (n % 10 == 1 && n % 100 != 11)
        return "строка";
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        return "строки";
    return "строк";
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The largest double in number text: the shortest figure that reads back as it (15 digits
// would round up past it).
std::string largestDouble(DecimalSeparator separator) {
    // Appended piece by piece: g++ 12 at -O2 takes "1" + std::string(...) for an overlapping
    // copy (a false -Wrestrict), which -Werror makes an error.
    std::string text = "1";
    text += separator.text();
    text += "7976931348623157E308";
    return text;
}

// ---- The calculation: the line it stopped at ----

enum class LineFault { Unreadable, BeyondDouble };

struct FailingLine {
    int index;
    std::string text;
    LineFault fault;
};

// The first of the first 100 lines that stops a calculation, read as the calculation reads it.
std::optional<FailingLine> firstFailingLine(const SampleList& lines, DecimalSeparator separator) {
    // Runs to 100 whatever the list's length, so a short list can fail at an index past its last
    // line.
    for (int i = 0; i < SampleSize; ++i) {
        std::string text = lines.line(i);
        Extended value = 0;
        if (!tryReadNumber(text, separator, value))
            return FailingLine{i, std::move(text), LineFault::Unreadable};
        // A figure can fit Extended and still turn infinite when narrowed to double, so reading it
        // is not enough.
        if (std::isinf(static_cast<double>(value)))
            return FailingLine{i, std::move(text), LineFault::BeyondDouble};
    }
    return std::nullopt;
}

// Whether the error is the one the line raises: a calculation stops at its first failing line.
bool raisedBy(const CommandError& error, const FailingLine& line) {
    // The overflow message carries no line text, so just the kind of fault can be compared; the
    // other message quotes the line and must match it exactly.
    if (line.fault == LineFault::BeyondDouble)
        return error.message() == messages::Overflow;
    return error.message() == "'" + line.text + "' is not a valid floating point value";
}

// The separator that is not the system's and reads the text, if one does.
std::optional<DecimalSeparator> otherSeparatorReading(std::string_view text,
                                                      DecimalSeparator system) {
    // Both callers pass text the system's separator has already failed on. When the system's is
    // neither of these two, both are tried, and the point wins if both read the text.
    for (const DecimalSeparator other : {DecimalSeparator::point(), DecimalSeparator::comma()}) {
        Extended value = 0;
        if (other != system && tryReadNumber(text, other, value))
            return other;
    }
    return std::nullopt;
}

struct SeparatorWords {
    std::string_view name;     // "точка"
    std::string_view with;     // "с десятичной точкой"
    std::string_view plural;   // "точки"
    std::string_view asChoice; // "точку"
};

// Whatever is not the point gets the comma's words, so a separator from the system must pass
// isPointOrComma first.
SeparatorWords wordsFor(DecimalSeparator separator) {
    if (separator == DecimalSeparator::point())
        return {"точка", "с десятичной точкой", "точки", "точку"};
    return {"запятая", "с десятичной запятой", "запятые", "запятую"};
}

bool isPointOrComma(DecimalSeparator separator) {
    return separator == DecimalSeparator::point() || separator == DecimalSeparator::comma();
}

std::vector<HintPart> otherSeparatorHint(const FailedCommand& failed, const FailingLine& line,
                                         DecimalSeparator written) {
    // Counts the failing line as well, so 1 means there is no other like it.
    int alike = 0;
    for (int i = 0; i < SampleSize; ++i) {
        const std::string text = failed.lines.line(i);
        Extended value = 0;
        if (!tryReadNumber(text, failed.separator, value) &&
            otherSeparatorReading(text, failed.separator) == written)
            ++alike;
    }
    const SeparatorWords lineWords = wordsFor(written);
    HintWriter hint;
    hint.words("Строка " + number(line.index + 1) + " записана ")
        .words(lineWords.with)
        .words(", а десятичный разделитель системы — ");
    if (isPointOrComma(failed.separator))
        hint.words(wordsFor(failed.separator).name);
    else
        hint.words("«").quote(failed.separator.text()).words("»");
    if (alike == 1)
        hint.words(". Других таких строк среди первых 100 нет. ");
    else
        hint.words(". Так записаны " + number(alike) + " из первых 100 строк. ");
    hint.words("Замените в выборке ").words(lineWords.plural).words(" на ");
    if (isPointOrComma(failed.separator))
        hint.words(wordsFor(failed.separator).plural);
    else
        hint.words("«").quote(failed.separator.text()).words("»");
    hint.words(" или выберите ")
        .words(lineWords.asChoice)
        .words(" десятичным разделителем в настройках системы.");
    return hint.parts();
}

std::vector<HintPart> blankLineHint(const FailedCommand& failed, const FailingLine& line) {
    const std::string count =
        number(failed.lineCount) + " " + std::string(linesWord(failed.lineCount));
    HintWriter hint;
    // An index below lineCount is a blank line within the text. Otherwise the list ended early:
    // with 42 good lines the failing index is 42, and the hint reports "42 строки" against the 100
    // needed.
    if (line.index < failed.lineCount)
        hint.words("Строка " + number(line.index + 1) + " пуста")
            .words(line.text.empty() ? "" : " (в ней одни пробелы)")
            .words(". Расчёт читает первые 100 строк, по числу в каждой; в выборке " + count + ".");
    else if (failed.lineCount == 0)
        hint.words("Выборка пуста, а расчёт читает первые 100 строк, по числу в каждой.");
    else
        hint.words("В выборке " + count + ", а расчёт читает первые 100, по числу в каждой.");
    return hint.parts();
}

std::vector<HintPart> beyondDoubleHint(const FailedCommand& failed, const FailingLine& line) {
    return HintWriter()
        .words("Число в строке " + number(line.index + 1) +
               " больше по модулю, чем наибольшее значение типа double: ")
        .quote(largestDouble(failed.separator))
        .words(".")
        .parts();
}

ErrorHint calculationHint(const FailedCommand& failed) {
    const std::optional<FailingLine> line = firstFailingLine(failed.lines, failed.separator);
    // The message is the sole link to the failure: if the replay finds another fault, nothing is
    // explained and no line is given.
    if (!line || !raisedBy(failed.error, *line))
        return {};
    // The line stays set even if no branch below finds an explanation.
    ErrorHint hint{line->index, {}};
    if (line->fault == LineFault::BeyondDouble)
        hint.parts = beyondDoubleHint(failed, *line);
    else if (isBlank(line->text))
        hint.parts = blankLineHint(failed, *line);
    else if (const auto written = otherSeparatorReading(line->text, failed.separator))
        hint.parts = otherSeparatorHint(failed, *line, *written);
    else if (hasNumberForm(line->text, failed.separator)) // too large even for extended
        hint.parts = beyondDoubleHint(failed, *line);
    return hint;
}

// ---- The histograms: the bar of zero width ----

std::string pressCalculate(const FailedCommand& failed) {
    return failed.calculateKey.empty() ? "«Рассчёт»" : "«Рассчёт» (" + failed.calculateKey + ")";
}

std::vector<HintPart> notCalculatedHint(const FailedCommand& failed) {
    return HintWriter()
        .words("Выборка ещё не рассчитана: до первого расчёта все 100 её значений равны нулю. "
               "Нажмите " +
               pressCalculate(failed) + ", затем постройте гистограмму снова.")
        .parts();
}

std::vector<HintPart> unsortedHint(const FailedCommand& failed) {
    return HintWriter()
        .words("Значения выборки не упорядочены: последний расчёт остановился на ошибке. "
               "Исправьте выборку и нажмите " +
               pressCalculate(failed) + ".")
        .parts();
}

std::string written(double value, DecimalSeparator separator) {
    return writeNumber(value, separator);
}

std::vector<HintPart> equalIntervalHint(const FailedCommand& failed) {
    const double a = failed.store.front();
    const double b = failed.store.back();
    // The same width the histogram works out; if it is not zero, no cause is named. Distinct
    // values can give zero too: with 0 and the smallest subnormal double, a tenth of the
    // difference rounds to 0.
    if (storeAsDouble(divide(subtract(b, a), 10)) != 0)
        return {};
    HintWriter hint;
    hint.words("Столбец 1 имеет нулевую ширину: ширина столбцов — десятая часть размаха, а 1-е и "
               "100-е значения вариационного ряда, наименьшее и наибольшее, ");
    // The store is known to be sorted by now, so equal ends mean 100 equal values.
    if (a == b)
        hint.words("оба равны ")
            .quote(written(a, failed.separator))
            .words(": все 100 значений одинаковы.");
    else
        hint.quote(written(a, failed.separator))
            .words(" и ")
            .quote(written(b, failed.separator))
            .words(", так близки, что она округляется до нуля.");
    return hint.parts();
}

std::vector<HintPart> equalProbabilityHint(const FailedCommand& failed) {
    constexpr int Bars = 10;
    constexpr int ValuesPerBar = SampleSize / Bars;
    int leftPosition = 1; // 1-based: the first bar starts at the smallest value
    // Neighbouring bars share an edge: bar 1 spans positions 1 to 10, bar 2 spans 10 to 20, bar 10
    // spans 90 to 100. The edges are those of drawEqualProbabilityHistogram, so the first equal
    // pair is the bar whose height could not be computed.
    for (int m = 1; m <= Bars; ++m) {
        const int rightPosition = ValuesPerBar * m;
        const double left = failed.store[static_cast<std::size_t>(leftPosition - 1)];
        const double right = failed.store[static_cast<std::size_t>(rightPosition - 1)];
        if (right == left)
            return HintWriter()
                .words("Столбец " + number(m) + " имеет нулевую ширину: его границы, " +
                       number(leftPosition) + "-е и " + number(rightPosition) +
                       "-е значения вариационного ряда, оба равны ")
                .quote(written(left, failed.separator))
                .words(", как и все значения между ними.")
                .parts();
        leftPosition = rightPosition;
    }
    return {};
}

ErrorHint histogramHint(const FailedCommand& failed) {
    if (failed.error.message() != messages::DivisionByZero)
        return {};
    const SampleStore& store = failed.store;
    // Tested before the order of values, since 100 zeros are also sorted and would be explained as
    // equal values. After a finished calculation zeros are real data, and that explanation fits.
    if (!failed.calculated &&
        std::all_of(store.begin(), store.end(), [](double v) { return v == 0; }))
        return {std::nullopt, notCalculatedHint(failed)};
    // Both hints below take the ends of a range as its smallest and largest values, which holds
    // only for a sorted store.
    if (!std::is_sorted(store.begin(), store.end()))
        return {std::nullopt, unsortedHint(failed)};
    if (failed.command == Command::EqualIntervalHistogram)
        return {std::nullopt, equalIntervalHint(failed)};
    return {std::nullopt, equalProbabilityHint(failed)};
}

} // namespace

// Joins the parts with nothing between them, as the words carry their own spaces; which parts were
// quotes is lost.
std::string ErrorHint::text() const {
    std::string whole;
    for (const HintPart& part : parts)
        whole += part.text;
    return whole;
}

// The result owns its text, so it can outlive the references held in failed. The empirical
// distribution gets an empty hint.
ErrorHint errorHint(const FailedCommand& failed) {
    switch (failed.command) {
    case Command::Calculate: return calculationHint(failed);
    case Command::EqualIntervalHistogram:
    case Command::EqualProbabilityHistogram: return histogramHint(failed);
    case Command::EmpiricalDistribution: break;
    }
    return {};
}

} // namespace samplestat
