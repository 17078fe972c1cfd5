#include "error_hint.h"

#include "line_diagnosis.h"
#include "text_lookalikes.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

namespace samplestat {

namespace {

// A hint as it is written: words and quotes in turn.
class HintWriter {
public:
    HintWriter& words(std::string_view text) { return add(text, false); }
    HintWriter& quote(std::string_view text) { return add(text, true); }
    // A quote between «».
    HintWriter& quoted(std::string_view text) { return words("«").quote(text).words("»"); }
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

// The word for n of something, as Russian counts: one, a few (2 to 4) or many.
std::string_view counted(int n, std::string_view one, std::string_view few, std::string_view many) {
    if (n % 10 == 1 && n % 100 != 11)
        return one;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        return few;
    return many;
}

std::string lines(int n) {
    return number(n) + " " + std::string(counted(n, "строка", "строки", "строк"));
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string written(double value, DecimalSeparator separator) {
    return writeNumber(value, separator);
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

std::string codeOf(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

// A character named in words, the visible ones shown between «».
void nameCharacter(HintWriter& hint, char32_t c) {
    switch (c) {
    case U'\t': hint.words("знак табуляции"); return;
    case U' ': hint.words("пробел"); return;
    case U'\u00A0': hint.words("неразрывный пробел (U+00A0)"); return;
    case U'\u202F': hint.words("узкий неразрывный пробел (U+202F)"); return;
    case U'\u2009': hint.words("тонкий пробел (U+2009)"); return;
    case U'\u2007': hint.words("цифровой пробел (U+2007)"); return;
    case U'\u200B': hint.words("пробел нулевой ширины (U+200B)"); return;
    case U'\u00AD': hint.words("мягкий перенос (U+00AD)"); return;
    case U'\uFEFF': hint.words("метка порядка байтов (U+FEFF)"); return;
    case U'\u2212': hint.words("знак минус ").quoted(utf8(c)).words(" (U+2212)"); return;
    case U'\u2013': hint.words("короткое тире ").quoted(utf8(c)).words(" (U+2013)"); return;
    case U'\u2014': hint.words("длинное тире ").quoted(utf8(c)).words(" (U+2014)"); return;
    default: break;
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        hint.words("управляющий знак " + codeOf(c));
    else if (c == 0xFFFD)
        hint.words("байт, который не читается как знак UTF-8");
    else if ((c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
             (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0x034F || c == 0x061C ||
             c == 0x180E)
        hint.words("невидимый знак " + codeOf(c));
    else
        hint.words("знак ").quoted(utf8(c));
}

// ---- The calculation ----

struct SeparatorWords {
    std::string_view with;     // "с десятичной точкой"
    std::string_view name;     // "точка"
    std::string_view singular; // "точку"
    std::string_view plural;   // "точки"
    std::string_view by;       // "с точкой"
};

bool isPointOrComma(DecimalSeparator separator) {
    return separator == DecimalSeparator::point() || separator == DecimalSeparator::comma();
}

SeparatorWords wordsFor(DecimalSeparator separator) {
    if (separator == DecimalSeparator::point())
        return {"с десятичной точкой", "точка", "точку", "точки", "с точкой"};
    return {"с десятичной запятой", "запятая", "запятую", "запятые", "с запятой"};
}

using SeparatorForm = std::string_view SeparatorWords::*;

// The system's separator in words: "запятая", or the character itself where it is neither.
void nameSeparator(HintWriter& hint, DecimalSeparator separator, SeparatorForm form) {
    if (isPointOrComma(separator))
        hint.words(wordsFor(separator).*form);
    else
        hint.quoted(separator.text());
}

// How the first 100 lines are written: the lines (1-based) that read with the other separator
// only, and those that read with the system's and hold it.
struct SeparatorCount {
    std::vector<int> other;
    std::vector<int> system;
};

SeparatorCount countSeparators(const SampleList& list, DecimalSeparator system,
                               DecimalSeparator other) {
    SeparatorCount count;
    for (int i = 0; i < SampleSize; ++i) {
        const std::string text = list.line(i);
        Extended value = 0;
        if (tryReadNumber(text, system, value)) {
            if (text.find(system.text()) != std::string::npos)
                count.system.push_back(i + 1);
        } else if (tryReadNumber(text, other, value)) {
            count.other.push_back(i + 1);
        }
    }
    return count;
}

// "5", "5 и 17", "5, 17 и 40"; after five lines, "5, 17, 40, 41, 42 и других" (after "в строках").
std::string lineList(const std::vector<int>& lines) {
    constexpr std::size_t Named = 5;
    std::string list;
    const std::size_t shown = std::min(lines.size(), Named);
    for (std::size_t k = 0; k < shown; ++k) {
        if (k > 0)
            list += k + 1 == shown && lines.size() <= Named ? " и " : ", ";
        list += number(lines[k]);
    }
    if (lines.size() > Named)
        list += " и других";
    return list;
}

std::vector<HintPart> otherSeparatorHint(const FailedCommand& failed, int index,
                                         DecimalSeparator written) {
    const DecimalSeparator system = failed.separator;
    const SeparatorCount count = countSeparators(failed.lines, system, written);
    const SeparatorWords lineWords = wordsFor(written);
    HintWriter hint;
    hint.words("Строка " + number(index + 1) + " записана ")
        .words(lineWords.with)
        .words(", а десятичный разделитель системы — ");
    nameSeparator(hint, system, &SeparatorWords::name);
    hint.words(". Среди первых 100 строк ")
        .words(lineWords.by)
        .words(" — " + number(static_cast<int>(count.other.size())) + ", ");
    if (isPointOrComma(system))
        hint.words(wordsFor(system).by);
    else
        hint.words("с ").quoted(system.text());
    hint.words(" — " + number(static_cast<int>(count.system.size())) + ". ");
    if (count.other.size() > SampleSize / 2) {
        // Most lines: the system's setting fits them, and the others are to be retyped.
        hint.words("Выберите ")
            .words(lineWords.singular)
            .words(" десятичным разделителем в настройках системы и затем запустите программу "
                   "снова");
        if (!count.system.empty()) {
            hint.words("; тогда замените ");
            nameSeparator(hint, system, &SeparatorWords::singular);
            hint.words(" на ")
                .words(lineWords.singular)
                .words(" в ")
                .words(count.system.size() == 1 ? "строке " : "строках ")
                .words(lineList(count.system));
        }
        hint.words(".");
    } else if (count.other.size() == 1) {
        hint.words("Замените в этой строке ").words(lineWords.singular).words(" на ");
        nameSeparator(hint, system, &SeparatorWords::singular);
        hint.words(".");
    } else {
        hint.words("Замените ").words(lineWords.singular).words(" на ");
        nameSeparator(hint, system, &SeparatorWords::singular);
        hint.words(" в строках " + lineList(count.other) + ".");
    }
    return hint.parts();
}

std::vector<HintPart> blankLineHint(const FailedCommand& failed, int index,
                                    const std::string& text) {
    const std::string count = lines(failed.lineCount);
    HintWriter hint;
    if (index < failed.lineCount)
        hint.words("Строка " + number(index + 1) + " пуста")
            .words(text.empty() ? "" : " (в ней одни пробелы)")
            .words(". Расчёт читает первые 100 строк, по числу в каждой; в выборке " + count + ".");
    else if (failed.lineCount == 0)
        hint.words("Выборка пуста, а расчёт читает первые 100 строк, по числу в каждой.");
    else
        hint.words("В выборке " + count + ", а расчёт читает первые 100, по числу в каждой.");
    return hint.parts();
}

std::vector<HintPart> beyondDoubleHint(const FailedCommand& failed, int index) {
    return HintWriter()
        .words("Число в строке " + number(index + 1) +
               " больше по модулю, чем наибольшее значение типа double: ")
        .quote(largestDouble(failed.separator))
        .words(".")
        .parts();
}

std::vector<HintPart> exponentDigitsHint(const FailedCommand& failed, int index, int position) {
    return HintWriter()
        .words("В строке " + number(index + 1) +
               " слишком длинный показатель степени: его цифры читаются, пока он не достигнет "
               "500, и цифра в позиции " +
               number(position) +
               " остаётся лишней. Запишите число с показателем в пределах типа double: "
               "наибольшее его значение — ")
        .quote(largestDouble(failed.separator))
        .words(", наименьшее положительное — ")
        .quote(written(DBL_TRUE_MIN, failed.separator))
        .words(".")
        .parts();
}

constexpr std::string_view PasteAsSample =
    "«Вставить как выборку» (Ctrl+Shift+V) в меню поля выборки";

std::vector<HintPart> diagnosedLineHint(int index, const LineDiagnosis& line) {
    const std::string inLine = "В строке " + number(index + 1);
    HintWriter hint;
    switch (line.shape) {
    case LineShape::OtherSeparator: break; // told with the count of lines, apart
    case LineShape::Quoted:
        hint.words(inLine + " число взято в кавычки. Удалите их, оставив в строке ")
            .quoted(line.corrected)
            .words(".");
        break;
    case LineShape::DashForMinus:
        hint.words(inLine + " в позиции " + number(line.position) + " стоит ");
        nameCharacter(hint, line.character);
        hint.words(", а расчёт читает минус только как дефис ")
            .quoted("-")
            .words(". Замените его дефисом: ")
            .quoted(line.corrected)
            .words(".");
        break;
    case LineShape::GroupedThousands:
        hint.words(inLine + " цифры числа разделены на группы по три: между ними стоит ");
        nameCharacter(hint, line.character);
        hint.words(", а расчёт читает число только без пробелов внутри. Удалите их: ")
            .quoted(line.corrected)
            .words(".");
        break;
    case LineShape::SeveralNumbers:
        hint.words(inLine + " — " + number(line.count) + " " +
                   std::string(counted(line.count, "число", "числа", "чисел")) + " через ");
        nameCharacter(hint, line.character);
        hint.words(", как в скопированной строке таблицы, а расчёт читает по одному числу в "
                   "строке. Поставьте каждое число в свою строку: это делает команда ")
            .words(PasteAsSample)
            .words(".");
        break;
    case LineShape::InvisibleCharacter:
        hint.words(inLine + " в позиции " + number(line.position) + " стоит ");
        nameCharacter(hint, line.character);
        hint.words(
            ": на экране его почти не видно, а в записи числа он стоять не может. Удалите его");
        if (line.count > 1)
            hint.words(" и другие такие знаки (их в строке " + number(line.count) + ")");
        hint.words(": ").quoted(line.corrected).words(".");
        break;
    case LineShape::Word:
        if (index == 0)
            hint.words("Строка 1 — не число, а текст, похожий на заголовок столбца. Удалите её: ");
        else
            hint.words("Строка " + number(index + 1) +
                       " — не число, а текст. Удалите её или запишите в ней число: ");
        hint.words("расчёт читает первые 100 строк, и в каждой должно стоять число.");
        break;
    case LineShape::UnitAfter:
        hint.words(inLine + " после числа стоит ")
            .quoted(line.unit)
            .words(". Оставьте в строке одно число, без единиц измерения и знаков: ")
            .quoted(line.corrected)
            .words(".");
        break;
    case LineShape::Unreadable:
        if (line.character == 0) {
            hint.words(inLine + " запись числа обрывается: после знака в позиции " +
                       number(line.position - 1) + " нужны цифры.");
            break;
        }
        hint.words(inLine + " запись числа прерывается в позиции " + number(line.position) + ": ");
        nameCharacter(hint, line.character);
        hint.words(" не может в ней стоять. Исправьте или удалите его.");
        break;
    }
    return hint.parts();
}

std::vector<HintPart> unreadableLineHint(const FailedCommand& failed, const FailureCause& cause) {
    const NumberTextFault fault = cause.textFault.value_or(NumberTextFault{});
    const std::string& text = cause.lineText;
    if (isBlank(text))
        return blankLineHint(failed, cause.line, text);
    if (fault.kind == NumberTextFault::Kind::BeyondExtended)
        return beyondDoubleHint(failed, cause.line);
    if (fault.kind == NumberTextFault::Kind::ExponentDigits)
        return exponentDigitsHint(failed, cause.line, characterPosition(text, fault.stop));
    const LineDiagnosis line = diagnoseLine(text, failed.separator, fault);
    if (line.shape == LineShape::OtherSeparator)
        return otherSeparatorHint(failed, cause.line,
                                  DecimalSeparator::firstCharacterOf(utf8(line.character)));
    return diagnosedLineHint(cause.line, line);
}

std::vector<HintPart> sumHint(const FailedCommand& failed, const FailureCause& cause) {
    HintWriter hint;
    if (cause.step == FailingStep::SummingMean)
        hint.words("Среднее выборки не помещается в тип double: сумма сотых долей значений "
                   "превысила наибольшее значение double, ");
    else
        hint.words("Дисперсия выборки не помещается в тип double: сумма квадратов отклонений от "
                   "среднего превысила наибольшее значение double, ");
    hint.quote(largestDouble(failed.separator))
        .words(", на " + number(cause.position) + "-м значении вариационного ряда, ")
        .quote(written(cause.value, failed.separator))
        .words(". Запишите выборку в более крупных единицах, чтобы значения стали меньше по "
               "модулю.");
    return hint.parts();
}

ErrorHint calculationHint(const FailedCommand& failed) {
    const FailureCause& cause = failed.error.cause();
    switch (cause.step) {
    case FailingStep::ReadingLine:
        if (failed.error.kind() == ErrorKind::NotANumber)
            return {cause.line, unreadableLineHint(failed, cause)};
        if (failed.error.kind() == ErrorKind::Overflow)
            return {cause.line, beyondDoubleHint(failed, cause.line)};
        break;
    case FailingStep::SummingMean:
    case FailingStep::SummingDeviations:
        if (failed.error.kind() == ErrorKind::Overflow)
            return {std::nullopt, sumHint(failed, cause)};
        break;
    case FailingStep::Operation:
    case FailingStep::BarHeight: break;
    }
    return {};
}

// ---- The histograms ----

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

// Every bar is a tenth of the range: the smallest and the largest values coincide, or lie so
// close that a tenth of their difference is zero.
std::vector<HintPart> zeroRangeHint(const FailedCommand& failed, const FailedBar& bar) {
    HintWriter hint;
    hint.words("Столбец " + number(bar.number) +
               " имеет нулевую ширину: ширина столбцов — десятая часть размаха, а 1-е и 100-е "
               "значения вариационного ряда, наименьшее и наибольшее, ");
    if (bar.low == bar.high)
        hint.words("оба равны ")
            .quote(written(bar.low, failed.separator))
            .words(": все 100 значений одинаковы. У гистограммы будет ширина, когда в выборке "
                   "найдутся хотя бы два разных значения.");
    else
        hint.quote(written(bar.low, failed.separator))
            .words(" и ")
            .quote(written(bar.high, failed.separator))
            .words(", так близки, что она округляется до нуля. Запишите выборку в более мелких "
                   "единицах: тогда значения будут различаться сильнее.");
    return hint.parts();
}

std::vector<HintPart> zeroWidthBarHint(const FailedCommand& failed, const FailedBar& bar) {
    const std::string value = written(bar.low, failed.separator);
    const auto ties = std::count(failed.store.begin(), failed.store.end(), bar.low);
    const int times = static_cast<int>(ties);
    return HintWriter()
        .words("Столбец " + number(bar.number) + " имеет нулевую ширину: его границы, " +
               number(bar.lowPosition) + "-е и " + number(bar.highPosition) +
               "-е значения вариационного ряда, обе равны ")
        .quote(value)
        .words(", как и все значения между ними. Столбец получит ширину, когда эти два значения "
               "будут различаться, а сейчас значение ")
        .quote(value)
        .words(" повторяется в выборке " + number(times) + " " +
               std::string(counted(times, "раз", "раза", "раз")) + ".")
        .parts();
}

std::vector<HintPart> tooHighBarHint(const FailedCommand& failed, const FailedBar& bar,
                                     bool tenthOfRange) {
    HintWriter hint;
    hint.words("Столбец " + number(bar.number) + " выше наибольшего значения типа double: ");
    if (tenthOfRange)
        hint.words("ширина столбцов — десятая часть размаха от ")
            .quote(written(bar.low, failed.separator))
            .words(" до ")
            .quote(written(bar.high, failed.separator))
            .words(", и она так мала");
    else
        hint.words("его границы, ")
            .quote(written(bar.low, failed.separator))
            .words(" и ")
            .quote(written(bar.high, failed.separator))
            .words(", так близки");
    hint.words(", что доля значений, делённая на ширину, не помещается в тип double. Запишите "
               "выборку в более мелких единицах: тогда столбцы станут шире.");
    return hint.parts();
}

ErrorHint histogramHint(const FailedCommand& failed) {
    const CommandError& error = failed.error;
    if (error.cause().step != FailingStep::BarHeight)
        return {};
    const SampleStore& store = failed.store;
    if (!failed.calculated &&
        std::all_of(store.begin(), store.end(), [](double v) { return v == 0; }))
        return {std::nullopt, notCalculatedHint(failed)};
    if (!std::is_sorted(store.begin(), store.end()))
        return {std::nullopt, unsortedHint(failed)};
    const FailedBar& bar = error.cause().bar;
    const bool tenthOfRange = failed.command == Command::EqualIntervalHistogram;
    if (error.kind() == ErrorKind::Overflow)
        return {std::nullopt, tooHighBarHint(failed, bar, tenthOfRange)};
    if (error.kind() != ErrorKind::DivisionByZero)
        return {};
    return {std::nullopt,
            tenthOfRange ? zeroRangeHint(failed, bar) : zeroWidthBarHint(failed, bar)};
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
