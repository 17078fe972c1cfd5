#pragma once

// Writing, stage 2: the layout of the 15-digit figure. With the value written as
// 0.d1d2... * 10^E, fixed notation for -3 <= E <= 15 ("0,0001", "1500", "2,5"), scientific
// outside it: the first digit, the separator and the other digits if any, "E" and the power
// of the first digit without a plus or leading zeros ("1E-5", "1,5E20").

#include "fifteen_digits.h"
#include "number_text.h"

#include <string>
#include <string_view>

namespace samplestat {

// The digits of 0.<digits> * 10^exponent, every one of them kept, appended in fixed notation
// ("0,0001", "1500", "2,5", "0,50").
void appendFixed(std::string& out, std::string_view digits, int exponent,
                 DecimalSeparator separator);

// The same in scientific notation ("1E-5", "1,5E20", "1,0E6").
void appendScientific(std::string& out, std::string_view digits, int exponent,
                      DecimalSeparator separator);

// The text of a nonzero figure, "-" first when negative.
std::string layOut(bool negative, const Decimal15& decimal, DecimalSeparator separator);

} // namespace samplestat
