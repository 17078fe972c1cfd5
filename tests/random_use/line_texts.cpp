/*
 * Builds random sample lines and whole memo texts from weighted choices. A line or memo picks its
 * kind by a roll out of 100 and hands over to smaller builders, which piece the text together from
 * digits, signs, separators and fixed tables. The draws all come from the one generator the caller
 * passed by reference, so the same seed and the same calls give the same texts, and an added or
 * moved draw changes what follows it.
 */
#include "line_texts.h"

#include "initial_sample.h"
#include "sample_store.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace samplestat::testing {

namespace {

QString textOf(DecimalSeparator separator) {
    const std::string_view text = separator.text();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whatever is not the comma gives the comma, so the result differs from the argument.
DecimalSeparator otherThan(DecimalSeparator separator) {
    return separator == DecimalSeparator::comma() ? DecimalSeparator::point()
                                                  : DecimalSeparator::comma();
}

// Written with a comma; the caller's separator replaces it.
constexpr std::array NearLimits = {
    "1,7976931348623E308",
    "-1,7976931348623E308",
    "1,7976931348624E308", // the last overflows
    "1,79769313486232E308",
    "4,9E-324",
    "-4,9E-324",
    "2,4E-324",
    "2,5E-324",
    "2,2250738585072E-308",
    "1E400",
    "-1E400",
    "1E-400",
    "1E4932",
    "1,2E4932",
    "1E5000", // past the extended range
    "1E499",
    "1E500",
    "1E5000000",
    "1E-5000",
    "0E99999",
};

// notANumber() hands these out as they stand, without putting the caller's separator in place of
// the comma.
constexpr std::array NotNumbers = {
    "abc", "1,2,3", "--1",   "+-1", "1e+-2", "0x10", "nan",   "NaN", "inf", "-Infinity", "1 2",
    "E5",  "1,5.5", "1.5,5", "(1)", "1%",    "1/2",  "5e2e3", "+",   "-",   "e",         " - 1",
};

// Entries that look plain are not: the E of the third is a Cyrillic letter and the dash of the
// sixth is no hyphen.
constexpr std::array NonAscii = {
    "пять", "1,5 м", "1Е5", "один и два", "Вариационный ряд:", "–1", "١٢", "½", "٫5",
};

} // namespace

// The distribution requires low <= high, so callers must not pass the bounds of an empty range.
int LineTexts::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool LineTexts::chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

QString LineTexts::digits(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + uniform(0, 9));
    return text;
}

QString LineTexts::plainDecimal(DecimalSeparator separator) {
    // The plus is drawn only when the minus was not, so it comes in 0.85 * 0.05, about 4% of the
    // texts.
    QString text = chance(0.15) ? "-" : chance(0.05) ? "+" : "";
    const bool integerPart = !chance(0.05);
    if (integerPart)
        text += QString::number(uniform(0, chance(0.5) ? 9 : 9999));
    // Without an integer part the fraction is forced and has at least one digit, as in ",5"; after
    // an integer part it may have none, as in "12,".
    if (!integerPart || chance(0.7))
        text += textOf(separator) + digits(uniform(integerPart ? 0 : 1, 3));
    return text;
}

QString LineTexts::exponentForm(DecimalSeparator separator) {
    QString text = plainDecimal(separator) + (chance(0.5) ? "E" : "e");
    if (chance(0.05))
        return text; // "5E": no exponent digits
    text += chance(0.4) ? "-" : chance(0.1) ? "+" : "";
    // One exponent in five may reach 330, past the double's range on both sides: 5E330 overflows
    // and 5E-330 rounds to zero.
    return text + QString::number(uniform(0, chance(0.8) ? 40 : 330));
}

// Any finite double, subnormals included, as the program itself writes it.
QString LineTexts::anyDouble(DecimalSeparator separator) {
    double value = 0;
    // Random bits spread the values over the exponents instead of crowding them at the large end.
    // One pattern in 2048 is an infinity or a NaN and is drawn again.
    do
        value = std::bit_cast<double>(std::uniform_int_distribution<std::uint64_t>()(random_));
    while (!std::isfinite(value));
    return QString::fromStdString(writeNumber(value, separator));
}

QString LineTexts::number(DecimalSeparator separator) {
    const int kind = uniform(0, 9);
    QString text = kind < 6   ? plainDecimal(separator)
                   : kind < 9 ? exponentForm(separator)
                              : anyDouble(separator);
    if (chance(0.1))
        text = QString(uniform(1, 3), u' ') + text + QString(uniform(0, 3), u' ');
    return text;
}

QString LineTexts::nearLimit(DecimalSeparator separator) {
    return QString::fromUtf8(pick(NearLimits)).replace(u',', textOf(separator));
}

QString LineTexts::notANumber() {
    // The noise can happen to be a number, such as "7", so a caller must not count on its being
    // rejected.
    if (chance(0.3)) { // printable ASCII noise
        QString text;
        for (int i = uniform(1, 12); i > 0; --i)
            text += QChar(uniform(0x21, 0x7e));
        return text;
    }
    return pick(NotNumbers);
}

// Lines past the 4096 characters the memo hands the commands: some read as a number once cut
// there, some overflow, some stay text.
QString LineTexts::overlong(DecimalSeparator separator) {
    const qsizetype length = 5000;
    // Case 2 is counted to the cut: the 1 and 4095 spaces make 4096 characters, so the x's start
    // just past it. In case 1 the final 1 also lies beyond the cut.
    switch (uniform(0, 5)) {
    case 0: return "1" + QString(length - 1, u'0');                           // 1E4095
    case 1: return "0" + textOf(separator) + QString(length - 3, u'0') + "1"; // 0
    case 2: return "1" + QString(4095, u' ') + QString(length - 4096, u'x');  // 1 once cut
    case 3: return QString(length, u'x');
    case 4: return digits(2500) + textOf(separator) + digits(2499);
    default: return textOf(separator) + digits(length - 1); // below 1, all digits read
    }
}

QString LineTexts::typeable(DecimalSeparator separator) {
    // The limits below add up: 80% numbers, 4% with the other separator, 5% near the limits, 4% no
    // numbers, 2% empty, 2% with a tab at one end and the last 3% non-ASCII.
    const int kind = uniform(0, 99);
    if (kind < 80)
        return number(separator);
    if (kind < 84)
        return number(otherThan(separator));
    if (kind < 89)
        return nearLimit(separator);
    if (kind < 93)
        return notANumber();
    if (kind < 95)
        return "";
    if (kind < 97)
        return chance(0.5) ? "\t" + number(separator) : number(separator) + "\t";
    return pick(NonAscii);
}

QString LineTexts::any(DecimalSeparator separator) {
    return chance(0.02) ? overlong(separator) : typeable(separator);
}

QString LineTexts::memo(DecimalSeparator separator) {
    QStringList lines;
    const int kind = uniform(0, 99);
    if (kind < 30) {
        for (const std::string& line : initialSampleLines(separator))
            lines << QString::fromStdString(line);
    } else if (kind < 70) { // one scale, so the estimates mostly stay in range
        // The repeated zeros are weights: 3 entries in 12 leave the values without an exponent.
        constexpr std::array Scales = {0, 0, 0, 3, -3, 20, -20, 150, -150, 300, -300, 306};
        const int scale = pick(Scales);
        for (int i = 0; i < SampleSize; ++i) {
            QString value = plainDecimal(separator);
            lines << (scale == 0 ? value : value + "E" + QString::number(scale));
        }
    } else if (kind < 80) { // one value a hundred times: the histograms have no width
        // number() is called once and its text repeated, so the lines are equal to the character.
        lines = QStringList(SampleSize, number(separator));
    } else if (kind < 85) { // the double's ends
        const std::array ends = {"1,7976931348623E308", "-1,7976931348623E308", "4,9E-324", "0"};
        for (int i = 0; i < SampleSize; ++i)
            lines << QString(pick(ends)).replace(u',', textOf(separator));
    } else if (kind < 90) { // too few lines: the missing ones read as empty text
        // The count may be 0, which leaves the list empty for the steps below.
        for (int i = uniform(0, SampleSize - 1); i > 0; --i)
            lines << number(separator);
    } else {
        for (int i = 0; i < SampleSize; ++i)
            lines << any(separator);
    }
    // An empty list must be skipped, since uniform(0, -1) has its bounds reversed.
    if (!lines.isEmpty() && chance(0.15))
        lines[uniform(0, static_cast<int>(lines.size()) - 1)] = any(separator);
    // After a short sample these lines fill up its missing places first.
    if (chance(0.05)) // what an earlier report left below the sample
        for (int i = uniform(1, 120); i > 0; --i)
            lines << any(separator);
    QString text = lines.join(u'\n');
    // An empty list gives an empty text, not one blank line.
    if (!lines.isEmpty() && !chance(0.1))
        text += u'\n';
    return text;
}

} // namespace samplestat::testing
