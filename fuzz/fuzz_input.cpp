/*
 * Splits the raw bytes into a separator, chosen by the first byte modulo 4, and the text.
 */
#include "fuzz_input.h"

namespace samplestat::fuzz {

FuzzInput fuzzInputOf(const std::uint8_t* data, std::size_t size) {
    static const DecimalSeparator Separators[] = {
        DecimalSeparator::comma(),
        DecimalSeparator::firstCharacterOf("\u066B"), // Arabic decimal separator
        DecimalSeparator::point(),
        DecimalSeparator::firstCharacterOf("\u2396"), // decimal separator key symbol
    };
    // The text is a view into data, valid only while data is.
    return {Separators[data[0] % 4],
            std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

} // namespace samplestat::fuzz
