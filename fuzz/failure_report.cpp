/*
 * Turns input bytes and extended values into unambiguous printable text, and ends the process with
 * a report built from it.
 */
#include "failure_report.h"

#include <cstdio>
#include <cstdlib>

namespace samplestat::fuzz {

std::string escaped(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Backslash and quote are escaped too, so an escape in the output cannot be confused with
        // the same characters in the input.
        if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '"') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

std::string exactly(Extended value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%La", value);
    return buffer;
}

// The text is escaped before it is printed, so a NUL byte in it does not cut the report short.
void fail(const FuzzInput& input, const char* property, const std::string& detail) {
    std::fprintf(
        stderr,
        "\nfuzz property failed: %s\n  separator: \"%s\"\n  text (%zu bytes): \"%s\"\n  %s\n",
        property, escaped(input.separator.text()).c_str(), input.text.size(),
        escaped(input.text).c_str(), detail.c_str());
    std::abort();
}

} // namespace samplestat::fuzz
