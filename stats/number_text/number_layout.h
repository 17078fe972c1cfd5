#pragma once

// Writing, stage 2: the layout of the 15-digit figure. With the value written as
// 0.d1d2... * 10^E, fixed notation for -3 <= E <= 15 ("0,0001", "1500", "2,5"), scientific
// outside it: the first digit, the separator and the other digits if any, "E" and the power
// of the first digit without a plus or leading zeros ("1E-5", "1,5E20"). The two layouts
// themselves are public (number_text.h); this stage chooses between them.

#include "fifteen_digits.h"
#include "number_text.h"

#include <string>

namespace samplestat {

// The text of a nonzero figure, "-" first when negative.
std::string layOut(bool negative, const Decimal15& decimal, DecimalSeparator separator);

} // namespace samplestat
