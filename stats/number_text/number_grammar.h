#pragma once

// Reading, stage 1: the grammar. A text is taken apart into its sign, its digits and its
// exponent, without forming any value:
//   spaces [+|-] digits [separator digits] [(E|e) [+|-] digits] spaces
// with at least one digit or the separator after the sign.

#include "number_text.h"

#include <string_view>

namespace samplestat {

struct ScannedNumber {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0; // with its sign
};

// The exponent's digit scan stops once the exponent reaches this; a digit left after that
// makes the text invalid.
constexpr int ExponentScanLimit = 500;

// False when the text breaks the grammar.
bool scanNumber(std::string_view text, DecimalSeparator separator, ScannedNumber& number);

} // namespace samplestat
