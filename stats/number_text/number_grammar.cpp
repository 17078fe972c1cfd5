#include "number_grammar.h"

namespace samplestat {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool scanNumber(std::string_view text, DecimalSeparator separator, ScannedNumber& number) {
    std::size_t pos = 0;
    const auto skipSpaces = [&] {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    };
    const auto scanDigits = [&] {
        const std::size_t begin = pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos;
        return text.substr(begin, pos - begin);
    };

    skipSpaces();
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        number.negative = text[pos++] == '-';
    number.integerDigits = scanDigits();
    const bool hasSeparator = text.substr(pos).starts_with(separator.text());
    if (hasSeparator) {
        pos += separator.text().size();
        number.fractionDigits = scanDigits();
    }
    if (number.integerDigits.empty() && !hasSeparator) {
        number.stop = pos;
        return false;
    }

    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        int exponent = 0;
        while (pos < text.size() && isDigit(text[pos]) && exponent < ExponentScanLimit)
            exponent = exponent * 10 + (text[pos++] - '0');
        number.exponent = negativeExponent ? -exponent : exponent;
        number.exponentDigitLeftOver = pos < text.size() && isDigit(text[pos]);
    }
    skipSpaces();
    number.stop = pos;
    return pos == text.size();
}

} // namespace samplestat
