#pragma once

// Writing, stage 1: the 15-digit figure. The exact value is rounded to 18 significant digits
// (to nearest, ties to even), that figure to 15 by its 16th digit (5 and above round up, with
// carry), and the trailing zeros are dropped.

#include "extended.h"

#include <cstdint>

namespace samplestat {

// |value| = 0.<the significand's decimal digits> * 10^exponent; the significand has at most 15
// digits and no trailing zeros (0 for zero).
struct Decimal15 {
    std::uint64_t significand;
    int exponent;
    friend bool operator==(const Decimal15&, const Decimal15&) = default;
};

// The figure of a finite magnitude, by a fast path that falls back on the exact conversion
// where it cannot settle the rounding.
Decimal15 roundTo15Digits(Extended magnitude);

// The same figure from an exact 18-digit conversion, without the fast path.
Decimal15 roundTo15DigitsExact(Extended magnitude);

} // namespace samplestat
