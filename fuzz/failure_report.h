#pragma once

#include "extended.h"
#include "fuzz_input.h"

#include <string>
#include <string_view>

namespace samplestat::fuzz {

// Prints the property that failed, the input (bytes outside printable ASCII escaped) and the
// detail, then aborts: libFuzzer keeps the input as a crash artifact.
[[noreturn]] void fail(const FuzzInput& input, const char* property, const std::string& detail);

// Printable ASCII as it is, every other byte as \xHH.
std::string escaped(std::string_view bytes);

// The exact value in hexadecimal.
std::string exactly(Extended value);

} // namespace samplestat::fuzz
