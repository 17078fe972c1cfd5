/*
 * Turns a decimal figure into text, with the value taken as 0.<digits> * 10^exponent. layOut picks
 * the notation by the exponent and writes the sign; the two append functions add to what out
 * already holds and write no sign for the value.
 */
#include "number_layout.h"

#include <charconv>
#include <string_view>

namespace samplestat {

namespace {

constexpr int LowestFixedExponent = -3;
constexpr int HighestFixedExponent = 15;

} // namespace

void appendFixed(std::string& out, std::string_view digits, int exponent,
                 DecimalSeparator separator) {
    const auto integerDigits = static_cast<std::size_t>(exponent > 0 ? exponent : 0);
    if (integerDigits == 0) {
        out += '0';
        out += separator.text();
        // Zeros between the separator and the first digit: for digits "1" and exponent -3, three
        // of them give "0,0001".
        out.append(static_cast<std::size_t>(-exponent), '0');
        out += digits;
    } else if (digits.size() <= integerDigits) {
        out += digits;
        // Pads a whole number: "15" with exponent 4 gets two zeros, "1500".
        out.append(integerDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, integerDigits);
        out += separator.text();
        out += digits.substr(integerDigits);
    }
}

void appendScientific(std::string& out, std::string_view digits, int exponent,
                      DecimalSeparator separator) {
    // Needs at least one digit.
    out += digits[0];
    if (digits.size() > 1) {
        out += separator.text();
        out += digits.substr(1);
    }
    out += 'E';
    // One digit moves before the separator, so the power is one lower: "15" with exponent 21 is
    // "1,5E20".
    int power = exponent - 1;
    if (power < 0) {
        out += '-';
        power = -power;
    }
    char buffer[8];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, power);
    out.append(buffer, result.ptr);
}

std::string layOut(bool negative, const Decimal15& decimal, DecimalSeparator separator) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, decimal.significand);
    const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));

    std::string out;
    out.reserve(32);
    if (negative)
        out += '-';
    if (decimal.exponent >= LowestFixedExponent && decimal.exponent <= HighestFixedExponent)
        appendFixed(out, digits, decimal.exponent, separator);
    else
        appendScientific(out, digits, decimal.exponent, separator);
    return out;
}

} // namespace samplestat
