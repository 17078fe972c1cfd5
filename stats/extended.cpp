#include "extended.h"

#include "command_error.h"
#include "extended_precision.h"

#include <cmath>

namespace samplestat {

namespace {

// Results of operations on finite operands: an infinity can only be an overflow of the
// extended range, a NaN only an invalid operation.
Extended checked(Extended result) {
    if (std::isnan(result))
        throw CommandError(ErrorKind::InvalidOperation);
    if (std::isinf(result))
        throw CommandError(ErrorKind::Overflow);
    return result;
}

void requireFinite(Extended a) {
    if (!std::isfinite(a))
        throw CommandError(ErrorKind::InvalidOperation);
}

} // namespace

Extended add(Extended a, Extended b) {
    const ExtendedPrecision precision;
    requireFinite(a);
    requireFinite(b);
    return checked(a + b);
}

Extended subtract(Extended a, Extended b) {
    const ExtendedPrecision precision;
    requireFinite(a);
    requireFinite(b);
    return checked(a - b);
}

Extended multiply(Extended a, Extended b) {
    const ExtendedPrecision precision;
    requireFinite(a);
    requireFinite(b);
    return checked(a * b);
}

Extended divide(Extended a, Extended b) {
    const ExtendedPrecision precision;
    requireFinite(a);
    requireFinite(b);
    if (b == 0)
        throw CommandError(a == 0 ? ErrorKind::InvalidOperation : ErrorKind::DivisionByZero);
    return checked(a / b);
}

Extended square(Extended a) { return multiply(a, a); }

Extended squareRoot(Extended a) {
    const ExtendedPrecision precision;
    requireFinite(a);
    if (a < 0)
        throw CommandError(ErrorKind::InvalidOperation);
    return checked(std::sqrt(a));
}

double storeAsDouble(Extended value) {
    const ExtendedPrecision precision;
    requireFinite(value);
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        throw CommandError(ErrorKind::Overflow);
    return stored;
}

} // namespace samplestat
