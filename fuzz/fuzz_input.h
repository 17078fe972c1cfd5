#pragma once

#include "number_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace samplestat::fuzz {

// One fuzz input: the separator its first byte picked and the text after it.
struct FuzzInput {
    DecimalSeparator separator;
    std::string_view text;
};

// A leading ',' or '.' picks itself (44 % 4 == 0, 46 % 4 == 2), which keeps the seed files
// readable; the other two are separators of two and three UTF-8 bytes, so that a separator
// cut short by the end of the text or by another character is reached too. size > 0.
FuzzInput fuzzInputOf(const std::uint8_t* data, std::size_t size);

} // namespace samplestat::fuzz
