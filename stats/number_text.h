#pragma once

// Number text: how samplestat reads numbers from text lines and writes them back.
//
// Reading accepts, between any number of spaces (the space character only):
//   [+|-] digits [separator digits] [(E|e) [+|-] digits]
// with at least one digit or the separator after the sign ("," alone reads as 0). The
// exponent's digit scan stops once the exponent reaches 500; a digit left after that makes
// the text invalid. The digits form one integer N, rounded once to extended; the result is
// N multiplied or divided by the extended value nearest to the power of ten, one rounding.
//
// Writing gives at most 15 significant digits: the exact value is rounded to 18 significant
// digits (to nearest, ties to even), that figure to 15 by its 16th digit (5 and above round
// up), trailing zeros are dropped. Fixed notation for 0.1e-3 <= |v| < 0.1e16, scientific
// outside it ("1E-5", "1,5E20"); zero of either sign is "0".
//
// Neither direction depends on the C locale: the separator is always a parameter.
//
// The stages live in number_text/: the grammar (number_grammar), the powers of ten
// (powers_of_ten), the value of one rounding (rounded_value), the 15-digit figure
// (fifteen_digits) and its layout (number_layout). Their headers are this library's own and
// its tests' and fuzzers': other code uses this header only.

#include "command_error.h"
#include "extended.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace samplestat {

// One character, kept as its UTF-8 bytes, that separates the integer and fraction digits.
class DecimalSeparator {
public:
    static constexpr DecimalSeparator point() { return DecimalSeparator('.'); }
    static constexpr DecimalSeparator comma() { return DecimalSeparator(','); }
    // The first character of a UTF-8 text; a point when the text is empty or not UTF-8.
    static DecimalSeparator firstCharacterOf(std::string_view utf8);

    std::string_view text() const { return {bytes_, size_}; }
    friend bool operator==(const DecimalSeparator& a, const DecimalSeparator& b) {
        return a.text() == b.text();
    }

private:
    constexpr explicit DecimalSeparator(char ascii) : bytes_{ascii, 0, 0, 0}, size_(1) {}
    char bytes_[4];
    std::size_t size_;
};

// Reads a number; raises "'<text>' is not a valid floating point value" (the whole text,
// spaces included) when the text breaks the rules or the value exceeds the extended range.
Extended readNumber(std::string_view text, DecimalSeparator separator);

// The same rules without raising: false where readNumber would raise, with why in `fault`.
bool tryReadNumber(std::string_view text, DecimalSeparator separator, Extended& value);
bool tryReadNumber(std::string_view text, DecimalSeparator separator, Extended& value,
                   NumberTextFault& fault);

// Whether the text has the form of a number, whatever its value: also where the value lies
// beyond the extended range and so does not read.
bool hasNumberForm(std::string_view text, DecimalSeparator separator);

// Writes a finite number; a non-finite one raises "Invalid floating point operation".
std::string writeNumber(Extended value, DecimalSeparator separator);

// The two layouts writeNumber chooses between, for digits chosen elsewhere (an axis label
// keeps the decimals of its step): the digits of 0.<digits> * 10^exponent, every one of them
// kept, appended to out.
// Fixed notation: "0,0001", "1500", "2,5", "0,50".
void appendFixed(std::string& out, std::string_view digits, int exponent,
                 DecimalSeparator separator);
// Scientific notation: "1E-5", "1,5E20", "1,0E6".
void appendScientific(std::string& out, std::string_view digits, int exponent,
                      DecimalSeparator separator);

} // namespace samplestat
