// libFuzzer target over number text. The first input byte picks the decimal separator, the
// rest is the text: it is read, and the value read (with its neighbours and its stored double)
// is written and checked against a writer of its own; the text's first ten bytes, taken as an
// extended value, are written too. Every property that fails prints the input and aborts.

#include "command_error.h"
#include "decimal_parts.h"
#include "extended.h"
#include "failure_report.h"
#include "number_text.h"
#include "number_text/fifteen_digits.h"
#include "written_number.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace samplestat;
using fuzz::DecimalParts;
using fuzz::escaped;
using fuzz::exactly;
using fuzz::fail;
using fuzz::FuzzInput;

bool sameValue(Extended a, Extended b) { return a == b && std::signbit(a) == std::signbit(b); }

// Representable extended values from a to b, counted up to limit + 1.
int stepsBetween(Extended a, Extended b, int limit) {
    int steps = 0;
    for (Extended x = std::fmin(a, b); x < std::fmax(a, b) && steps <= limit; ++steps)
        x = std::nextafter(x, std::fmax(a, b));
    return steps;
}

// The correctly rounded extended value of the text, from the C library.
Extended nearestExtended(const DecimalParts& parts) {
    return std::strtold(parts.cText.c_str(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Reading: the error, the two entry points, which texts read

// readNumber's value, or nothing when it raised the one error it may raise.
std::optional<Extended> readChecked(const FuzzInput& input) {
    try {
        return readNumber(input.text, input.separator);
    } catch (const CommandError& error) {
        const std::string expected =
            "'" + std::string(input.text) + "' is not a valid floating point value";
        // what() is a C string: a text holding a NUL byte shows only up to it.
        if (std::strcmp(error.what(), expected.c_str()) != 0)
            fail(input, "readNumber raised another message", "message: " + escaped(error.what()));
        return std::nullopt;
    } catch (const std::exception& error) {
        fail(input, "readNumber raised something other than CommandError", error.what());
    }
}

void checkTryReadAgrees(const FuzzInput& input, const std::optional<Extended>& read) {
    Extended tried = 0;
    const bool accepted = tryReadNumber(input.text, input.separator, tried);
    if (accepted != read.has_value())
        fail(input, "tryReadNumber and readNumber disagree on validity",
             accepted ? "tryReadNumber accepted" : "tryReadNumber rejected");
    if (accepted && !sameValue(tried, *read))
        fail(input, "tryReadNumber and readNumber disagree on the value",
             exactly(tried) + " vs " + exactly(*read));
}

// A text reads exactly when it keeps the rules and its value stays in the extended range.
// The value is rounded a few times on the way, so right at the top of the range either
// outcome may be right.
void checkValidity(const FuzzInput& input, const std::optional<DecimalParts>& parts,
                   const std::optional<Extended>& read) {
    if (read && !parts)
        fail(input, "a text that breaks the rules reads", "read " + exactly(*read));
    if (!read && parts) {
        const Extended nearest = nearestExtended(*parts);
        if (std::isfinite(nearest) && stepsBetween(std::fabs(nearest), LDBL_MAX, 4) > 4)
            fail(input, "a text within the rules and the range does not read",
                 "nearest " + exactly(nearest) + " (" + parts->cText + ")");
    }
}

// With N below 2^64 and 10^|k| exact (5^27 < 2^64) the one multiplication or division is the
// only rounding, so the value is the correctly rounded one. Otherwise N, the power and the
// operation are each rounded once, which keeps it within a few steps.
void checkReadAccuracy(const FuzzInput& input, const DecimalParts& parts, Extended value) {
    const Extended nearest = nearestExtended(parts);
    const bool oneRounding = parts.nDigits <= 19 && parts.power >= -27 && parts.power <= 27;
    const int allowed = oneRounding ? 0 : 4;
    if (stepsBetween(value, nearest, allowed) > allowed ||
        (value == 0 && !sameValue(value, nearest)))
        fail(input,
             oneRounding ? "a read of one rounding is not correctly rounded"
                         : "a read is further off than its roundings allow",
             "read " + exactly(value) + ", nearest " + exactly(nearest) + " (" + parts.cText + ")");
}

// ---------------------------------------------------------------------------------------
// Writing: against the independent writer, the fast rounding, reading back, the round trip
// through a stored double

std::string describe(const Decimal15& decimal) {
    return "0." + std::to_string(decimal.significand) + "e" + std::to_string(decimal.exponent);
}

// The writer against the oracle written apart from it, for the value and its negative.
void checkWritten(const FuzzInput& input, Extended value, const char* what) {
    for (const Extended v : {value, -value}) {
        const std::string written = writeNumber(v, input.separator);
        const std::string expected = fuzz::expectedWritten(v, input.separator);
        if (written != expected)
            fail(input, "writeNumber differs from the independent writer",
                 std::string(what) + " " + exactly(v) + ": wrote " + escaped(written) +
                     ", expected " + escaped(expected));
    }
}

void checkWriting(const FuzzInput& input, Extended magnitude, const char* what) {
    if (!std::isfinite(magnitude))
        return;
    checkWritten(input, magnitude, what);
    const Decimal15 fast = roundTo15Digits(magnitude);
    const Decimal15 exact = roundTo15DigitsExact(magnitude);
    if (!(fast == exact))
        fail(input, "roundTo15Digits differs from roundTo15DigitsExact",
             std::string(what) + " " + exactly(magnitude) + ": fast " + describe(fast) +
                 ", exact " + describe(exact));
}

std::optional<double> storedOrOverflow(Extended value) {
    try {
        return storeAsDouble(value);
    } catch (const CommandError&) {
        return std::nullopt;
    }
}

// The value read, its extended neighbours (they reach rounding boundaries that few texts land
// on exactly) and its stored double.
void checkWritingAround(const FuzzInput& input, Extended value) {
    const Extended magnitude = std::fabs(value);
    checkWriting(input, magnitude, "value read");
    checkWriting(input, std::nextafter(magnitude, 0.0L), "value below");
    checkWriting(input, std::nextafter(magnitude, LDBL_MAX), "value above");
    if (const auto stored = storedOrOverflow(value))
        checkWriting(input, std::fabs(static_cast<Extended>(*stored)), "stored double");
}

// Any finite extended value, from the first ten bytes of the text: the integer bit the x87
// format keeps explicit is set as the exponent implies, so that no invalid encoding arises.
void checkWrittenBits(const FuzzInput& input) {
    if (input.text.size() < 10)
        return;
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, input.text.data(), 10);
    const bool zeroExponent = (bytes[8] | (bytes[9] & 0x7F)) == 0;
    bytes[7] = static_cast<unsigned char>(zeroExponent ? bytes[7] & 0x7F : bytes[7] | 0x80);
    Extended value = 0;
    std::memcpy(&value, bytes, sizeof value);
    if (std::isfinite(value))
        checkWriting(input, std::fabs(value), "bits");
}

Extended readWritten(const FuzzInput& input, const std::string& written) {
    if (fuzz::mentionsNonFinite(written))
        fail(input, "writeNumber wrote a non-finite word", "wrote " + escaped(written));
    Extended value = 0;
    if (!tryReadNumber(written, input.separator, value))
        fail(input, "writeNumber wrote a text that does not read", "wrote " + escaped(written));
    return value;
}

// Any finite value read writes to a text that reads again and writes to the same text.
void checkWriteReadsBack(const FuzzInput& input, Extended value) {
    const std::string written = writeNumber(value, input.separator);
    const std::string rewritten = writeNumber(readWritten(input, written), input.separator);
    if (rewritten != written)
        fail(input, "writing is not stable",
             escaped(written) + " rewrites as " + escaped(rewritten));
}

bool inNormalDoubleRange(Extended value) {
    const Extended magnitude = std::fabs(value);
    return magnitude == 0 || (magnitude >= DBL_MIN && magnitude <= DBL_MAX);
}

// The written text may take the number apart differently from the input ("5E125" against
// "500000000000000E111") and so read a step or two away from it. The stored doubles may then
// differ, but only as neighbours whose midpoint lies between the two extended values.
bool storedApartByRounding(Extended value, Extended readBack) {
    const double a = storeAsDouble(value);
    const double b = storeAsDouble(readBack);
    if (std::nextafter(a, b) != b)
        return false;
    const Extended midpoint = (static_cast<Extended>(a) + b) / 2; // exact in extended
    return std::fmin(value, readBack) <= midpoint && midpoint <= std::fmax(value, readBack);
}

// A text of at most 15 significant digits survives storing, writing and reading again, from
// the stored double and from the extended value alike.
void checkDoubleRoundTrip(const FuzzInput& input, Extended value) {
    const double stored = storeAsDouble(value);
    for (const Extended written : {static_cast<Extended>(stored), value}) {
        const std::string text = writeNumber(written, input.separator);
        const Extended readBack = readWritten(input, text);
        const double storedBack = storeAsDouble(readBack);
        if (storedBack != stored && !storedApartByRounding(value, readBack))
            fail(input, "a text of at most 15 digits does not round-trip",
                 "read " + exactly(value) + ", stored " + exactly(stored) + ", wrote " +
                     escaped(text) + " from " + exactly(written) + ", read back " +
                     exactly(readBack) + ", stored " + exactly(storedBack));
    }
}

void checkValue(const FuzzInput& input, const DecimalParts& parts, Extended value) {
    if (!std::isfinite(value))
        fail(input, "a successful read is not finite", exactly(value));
    checkReadAccuracy(input, parts, value);
    checkWritingAround(input, value);
    checkWriteReadsBack(input, value);
    if (parts.valueDigits <= 15 && inNormalDoubleRange(value))
        checkDoubleRoundTrip(input, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t MaxInputSize = 4096; // run-fuzz.sh passes it as -max_len too
    if (size == 0 || size > MaxInputSize)
        return 0;
    const FuzzInput input = fuzz::fuzzInputOf(data, size);
    const std::optional<Extended> read = readChecked(input);
    checkTryReadAgrees(input, read);
    const std::optional<DecimalParts> parts = fuzz::decimalPartsOf(input.text, input.separator);
    checkValidity(input, parts, read);
    if (read)
        checkValue(input, *parts, *read);
    checkWrittenBits(input);
    return 0;
}
