#pragma once

#include "extended.h"
#include "number_text.h"

#include <string>
#include <string_view>

namespace samplestat::fuzz {

// The text writeNumber should give for a finite value, worked out apart from the writer it
// checks: the C library's 18 correctly rounded digits ("%.17Le"), the 16th-digit rounding done
// on the digit string, and the layout rules, fixed for 0.1e-3 <= |v| < 0.1e16.
std::string expectedWritten(Extended value, DecimalSeparator separator);

// Whether a text names an infinity or a NaN, in any case.
bool mentionsNonFinite(std::string_view text);

} // namespace samplestat::fuzz
