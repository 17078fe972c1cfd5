#pragma once

// Checked extended-precision arithmetic. Every operation a command performs on numbers goes
// through these functions, so each rounding step is visible at the call site:
//   - the operations round once to the 64-bit significand (to nearest, ties to even), on any
//     thread, whatever precision its x87 unit was left in (extended_precision.h);
//   - storeAsDouble rounds to double, and is called only where a value is stored.
// No function returns an infinity or a NaN: such a result raises a CommandError instead.

#include <limits>

namespace samplestat {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::radix == 2 &&
                  std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::min_exponent == -16381,
              "long double must be the x87 80-bit extended format");

Extended add(Extended a, Extended b);
Extended subtract(Extended a, Extended b);
Extended multiply(Extended a, Extended b);
Extended divide(Extended a, Extended b);
Extended square(Extended a);
Extended squareRoot(Extended a);

// Rounds to double for storage. Raises "Floating point overflow" when the rounded value is
// too large for a double; tiny values become subnormal or zero without an error.
double storeAsDouble(Extended value);

} // namespace samplestat
