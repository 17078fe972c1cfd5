#include "fifteen_digits.h"

#include "powers_of_ten.h"

#include <charconv>
#include <cmath>

namespace samplestat {

namespace {

constexpr std::uint64_t Pow10_14 = 100'000'000'000'000;
constexpr std::uint64_t Pow10_15 = 1'000'000'000'000'000;
// log10(2) as the nearest double: for every binary exponent an extended value has, the floor
// of its product is that of the exact product.
constexpr double Log10Of2 = 0.30102999566398120;

// q holds 15 digits, or is 10^15 after a carry: |v| = q / 10^15 * 10^exponent.
Decimal15 normalized(std::uint64_t q, int exponent) {
    if (q == Pow10_15) {
        q = Pow10_14;
        ++exponent;
    }
    while (q % 10 == 0)
        q /= 10;
    return {q, exponent};
}

// The second rounding: from 18 digits to 15 by the 16th digit, 5 and above rounding up.
Decimal15 roundEighteenToFifteen(std::uint64_t eighteenDigits, int exponent) {
    std::uint64_t q = eighteenDigits / 1000;
    if (eighteenDigits % 1000 >= 500)
        ++q;
    return normalized(q, exponent);
}

} // namespace

Decimal15 roundTo15DigitsExact(Extended magnitude) {
    if (magnitude == 0)
        return {0, 0};
    // "d.ddddddddddddddddde+x": 18 significant digits, rounded from the exact value to
    // nearest with ties to even.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    std::uint64_t eighteenDigits = static_cast<std::uint64_t>(buffer[0] - '0');
    for (int i = 2; i < 19; ++i)
        eighteenDigits = eighteenDigits * 10 + static_cast<std::uint64_t>(buffer[i] - '0');
    int exponent = 0;
    std::from_chars(buffer + 20 + (buffer[20] == '+'), result.ptr, exponent);
    return roundEighteenToFifteen(eighteenDigits, exponent + 1);
}

Decimal15 roundTo15Digits(Extended magnitude) {
    if (magnitude == 0)
        return {0, 0};
    // The two roundings together round t = |v| * 10^(15 - E), for 10^14 <= t < 10^15, up
    // exactly when its fraction is at least 0.4995 (a tie at 18 digits goes to the even
    // ...500). With an exact power of ten, t is one rounding away from the exact product,
    // at most 2^-15 off; far enough from 0.4995 that settles the result, else the exact
    // 18-digit conversion does.
    constexpr Extended Threshold = 0.4995L;
    constexpr Extended Margin = 0.001L;
    // From the binary exponent: never above E, at most one below it. So t >= 10^14 always
    // (10^14 is exact and rounding keeps the order), and t >= 10^15 means one more try.
    int exponent = static_cast<int>(std::floor(std::ilogb(magnitude) * Log10Of2)) + 1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int p = 15 - exponent;
        if (p < -MaxExactPower || p > MaxExactPower)
            break;
        const Extended t =
            p >= 0 ? magnitude * exactPowerOfTen(p) : magnitude / exactPowerOfTen(-p);
        if (t >= static_cast<Extended>(Pow10_15)) {
            ++exponent;
            continue;
        }
        const Extended whole = std::floor(t);
        const Extended fraction = t - whole; // exact
        if (std::fabs(fraction - Threshold) < Margin)
            break;
        const auto q = static_cast<std::uint64_t>(whole) + (fraction > Threshold ? 1 : 0);
        return normalized(q, exponent);
    }
    return roundTo15DigitsExact(magnitude);
}

} // namespace samplestat
