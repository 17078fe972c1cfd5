#pragma once

#include "number_text.h"

namespace samplestat {

// The user's decimal separator: the first character of the system locale's decimal point, a
// point when it has none. Every call reads the user's settings as they are now.
DecimalSeparator systemDecimalSeparator();

} // namespace samplestat
