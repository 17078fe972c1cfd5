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
    // Where the scan stopped: the text's size when the text has the form of a number, else the
    // offset of the character that breaks the form (the text's size where it ends too soon).
    std::size_t stop = 0;
    // Whether the exponent's scan ended at ExponentScanLimit with a digit left over.
    bool exponentDigitLeftOver = false;
};

// The exponent's digit scan stops once the exponent reaches this; a digit left after that
// makes the text invalid.
constexpr int ExponentScanLimit = 500;

// False when the text breaks the grammar; number.stop says where.
bool scanNumber(std::string_view text, DecimalSeparator separator, ScannedNumber& number);

} // namespace samplestat
