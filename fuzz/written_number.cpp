/*
 * Works out the text expected for a finite number from the C library's own output. The value
 * becomes a string of 18 digits with a decimal exponent, is cut to 15 digits by work on the
 * characters, and is then laid out in fixed or scientific form. A separate check searches a text
 * for non-finite words.
 */
#include "written_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace samplestat::fuzz {

namespace {

// A figure as a digit string: |v| = 0.<digits> * 10^exponent.
struct DigitFigure {
    std::string digits;
    int exponent;
};

// "d.ddddddddddddddddde[+-]x" from the C library, in the C locale this program keeps.
DigitFigure eighteenDigitsOf(Extended magnitude) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    DigitFigure figure{std::string(1, buffer[0]) + std::string(buffer + 2, 17), 0};
    // The exponent follows one digit, the point, 17 digits and the e, so its sign is at index 20.
    // One is added because the figure is read as 0.ddd: 1.5e+03 becomes 15 with exponent 4.
    figure.exponent = std::atoi(buffer + 20) + 1;
    return figure;
}

// Keeps 15 digits, adding one to the last when the 16th is 5 or more; a carry out of the
// first digit makes "1" and one more in the exponent.
DigitFigure roundedByThe16thDigit(DigitFigure figure) {
    const bool up = figure.digits[15] >= '5';
    figure.digits.resize(15);
    for (int i = 14; up && i >= 0; --i) {
        if (figure.digits[static_cast<std::size_t>(i)] != '9') {
            ++figure.digits[static_cast<std::size_t>(i)];
            break;
        }
        figure.digits[static_cast<std::size_t>(i)] = '0';
        if (i == 0) {
            // Reached only when all 15 digits were 9: they become 1 and 14 zeros, and 0.999... *
            // 10^1 turns into 0.1 * 10^2.
            figure.digits.insert(figure.digits.begin(), '1');
            figure.digits.pop_back();
            ++figure.exponent;
        }
    }
    while (figure.digits.back() == '0')
        figure.digits.pop_back();
    return figure;
}

std::string fixed(const DigitFigure& f, const std::string& separator) {
    // 0.00012 is 12 with exponent -3, so three zeros go between the separator and the digits.
    if (f.exponent <= 0)
        return "0" + separator + std::string(static_cast<std::size_t>(-f.exponent), '0') + f.digits;
    const auto integerDigits = static_cast<std::size_t>(f.exponent);
    if (f.digits.size() <= integerDigits)
        return f.digits + std::string(integerDigits - f.digits.size(), '0');
    return f.digits.substr(0, integerDigits) + separator + f.digits.substr(integerDigits);
}

std::string scientific(const DigitFigure& f, const std::string& separator) {
    std::string text(1, f.digits[0]);
    if (f.digits.size() > 1)
        text += separator + f.digits.substr(1);
    return text + "E" + std::to_string(f.exponent - 1);
}

} // namespace

std::string expectedWritten(Extended value, DecimalSeparator separator) {
    // Zero has no non-zero digit, so trimming its zeros would empty the string; -0 also leaves
    // here, without a sign.
    if (value == 0)
        return "0";
    const DigitFigure figure = roundedByThe16thDigit(eighteenDigitsOf(std::fabs(value)));
    const std::string separatorText(separator.text());
    // Chosen after rounding: 999999999999999.9 starts with exponent 15, carries to 16 and is
    // written 1E15.
    const std::string magnitudeText = figure.exponent >= -3 && figure.exponent <= 15
                                          ? fixed(figure, separatorText)
                                          : scientific(figure, separatorText);
    return (value < 0 ? "-" : "") + magnitudeText;
}

bool mentionsNonFinite(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

} // namespace samplestat::fuzz
