#pragma once

#include "number_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace samplestat::fuzz {

// A text taken apart by the reading rules, written apart from the reader it checks:
//   spaces [+|-] digits [separator digits] [(E|e) [+|-] digits] spaces
// as N * 10^k, N being all the digits before the exponent.
struct DecimalParts {
    std::string cText;           // the same number in the C locale's form, for strtold
    std::size_t nDigits = 0;     // digits of N without its leading zeros
    std::size_t valueDigits = 0; // the same without its trailing zeros too
    long power = 0;              // k
};

// Nothing when the text breaks the rules.
std::optional<DecimalParts> decimalPartsOf(std::string_view text, DecimalSeparator separator);

} // namespace samplestat::fuzz
