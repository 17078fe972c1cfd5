#pragma once

// Reading, stage 2: the value of a scanned number. The digits form one integer N, rounded
// once to extended; the value is N multiplied or divided by the extended value nearest to the
// power of ten, one more rounding. Where N has at most 19 digits and the power is exact, the
// operation is the only rounding.

#include "extended.h"
#include "number_grammar.h"

namespace samplestat {

// False when the value lies beyond the extended range.
bool roundedValueOf(const ScannedNumber& number, Extended& value);

} // namespace samplestat
