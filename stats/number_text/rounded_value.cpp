#include "rounded_value.h"

#include "powers_of_ten.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace samplestat {

namespace {

// The digits of N, the integer the number's digits form, without its leading zeros.
std::string significantDigits(const ScannedNumber& number) {
    std::string digits;
    for (std::string_view part : {number.integerDigits, number.fractionDigits})
        for (char c : part)
            if (!digits.empty() || c != '0')
                digits += c;
    return digits;
}

// N * 10^k for N of at most 19 digits and |k| <= 27: N and the power are exact, so the one
// multiplication or division is the only rounding.
Extended scaleExact(std::uint64_t n, std::int64_t k) {
    const Extended integer = static_cast<Extended>(n);
    return k >= 0 ? integer * exactPowerOfTen(static_cast<int>(k))
                  : integer / exactPowerOfTen(static_cast<int>(-k));
}

// N * 10^k in general: N rounded once, the nearest power, one rounded operation. Where N or
// the power lies beyond the extended range the value itself is rounded once instead.
bool scaleRounded(const std::string& digits, std::int64_t k, Extended& magnitude) {
    const Extended integer = nearestExtended(digits);
    const Extended power = nearestPowerOfTen(k >= 0 ? k : -k);
    if (std::isfinite(integer) && std::isfinite(power))
        magnitude = k >= 0 ? integer * power : integer / power;
    else
        magnitude = nearestExtended(digits + "e" + std::to_string(k));
    return std::isfinite(magnitude);
}

} // namespace

bool roundedValueOf(const ScannedNumber& number, Extended& value) {
    const std::int64_t k =
        number.exponent - static_cast<std::int64_t>(number.fractionDigits.size());
    std::uint64_t n = 0;
    int significant = 0;
    for (std::string_view part : {number.integerDigits, number.fractionDigits}) {
        for (char c : part) {
            if (significant == 0 && c == '0')
                continue;
            if (++significant <= 19)
                n = n * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }

    Extended magnitude = 0; // no significant digit: zero, whatever the exponent
    if (significant > 0 && significant <= 19 && k >= -MaxExactPower && k <= MaxExactPower)
        magnitude = scaleExact(n, k);
    else if (significant > 0 && !scaleRounded(significantDigits(number), k, magnitude))
        return false;
    value = number.negative ? -magnitude : magnitude;
    return true;
}

} // namespace samplestat
