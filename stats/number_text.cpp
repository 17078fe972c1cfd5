#include "number_text.h"

#include "command_error.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace samplestat {

// ---------------------------------------------------------------------------------------
// The decimal separator

DecimalSeparator DecimalSeparator::firstCharacterOf(std::string_view utf8) {
    if (utf8.empty())
        return point();
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                               : (lead >> 3) == 0x1E                 ? 4 : 0;
    if (length == 0 || length > utf8.size())
        return point();
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(utf8[i]) >> 6) != 0x2)
            return point();
    DecimalSeparator separator = point();
    for (std::size_t i = 0; i < length; ++i)
        separator.bytes_[i] = utf8[i];
    separator.size_ = length;
    return separator;
}

namespace {

// ---------------------------------------------------------------------------------------
// Powers of ten

constexpr int MaxExactPower = 27; // 10^27 = 2^27 * 5^27 and 5^27 < 2^64: still exact

constexpr std::array<Extended, MaxExactPower + 1> makeExactPowers() {
    std::array<Extended, MaxExactPower + 1> powers{};
    Extended power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}
constexpr std::array<Extended, MaxExactPower + 1> ExactPowers = makeExactPowers();

// glibc's conversion is correctly rounded; the explicit "C" locale keeps it independent of
// whatever locale the application has set.
Extended nearestExtended(const std::string& decimal) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(decimal.c_str(), nullptr, cLocale);
}

// The extended value nearest to 10^k; an infinity beyond the extended range.
Extended nearestPowerOfTen(std::int64_t k) {
    if (k <= MaxExactPower)
        return ExactPowers[static_cast<std::size_t>(k)];
    return nearestExtended("1e" + std::to_string(k));
}

// ---------------------------------------------------------------------------------------
// Reading

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct ScannedNumber {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0; // with its sign
};

constexpr int ExponentScanLimit = 500;

bool scan(std::string_view text, DecimalSeparator separator, ScannedNumber& number) {
    std::size_t pos = 0;
    const auto skipSpaces = [&] {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    };
    const auto scanDigits = [&] {
        const std::size_t begin = pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos;
        return text.substr(begin, pos - begin);
    };

    skipSpaces();
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        number.negative = text[pos++] == '-';
    number.integerDigits = scanDigits();
    const bool hasSeparator = text.substr(pos).starts_with(separator.text());
    if (hasSeparator) {
        pos += separator.text().size();
        number.fractionDigits = scanDigits();
    }
    if (number.integerDigits.empty() && !hasSeparator)
        return false;

    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        int exponent = 0;
        while (pos < text.size() && isDigit(text[pos]) && exponent < ExponentScanLimit)
            exponent = exponent * 10 + (text[pos++] - '0');
        number.exponent = negativeExponent ? -exponent : exponent;
    }
    skipSpaces();
    return pos == text.size();
}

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
    return k >= 0 ? integer * ExactPowers[static_cast<std::size_t>(k)]
                  : integer / ExactPowers[static_cast<std::size_t>(-k)];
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

bool valueOf(const ScannedNumber& number, Extended& value) {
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

    Extended magnitude = 0;
    if (significant == 0)
        magnitude = 0;
    else if (significant <= 19 && k >= -MaxExactPower && k <= MaxExactPower)
        magnitude = scaleExact(n, k);
    else if (!scaleRounded(significantDigits(number), k, magnitude))
        return false;
    value = number.negative ? -magnitude : magnitude;
    return true;
}

// ---------------------------------------------------------------------------------------
// Writing

constexpr std::uint64_t Pow10_14 = 100'000'000'000'000;
constexpr std::uint64_t Pow10_15 = 1'000'000'000'000'000;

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
    int exponent = static_cast<int>(std::floor(std::ilogb(magnitude) * 0.30102999566398120)) + 1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int p = 15 - exponent;
        if (p < -MaxExactPower || p > MaxExactPower)
            break;
        const Extended t = p >= 0 ? magnitude * ExactPowers[static_cast<std::size_t>(p)]
                                  : magnitude / ExactPowers[static_cast<std::size_t>(-p)];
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

bool tryReadNumber(std::string_view text, DecimalSeparator separator, Extended& value) {
    ScannedNumber number;
    return scan(text, separator, number) && valueOf(number, value);
}

Extended readNumber(std::string_view text, DecimalSeparator separator) {
    Extended value = 0;
    if (!tryReadNumber(text, separator, value))
        throw CommandError::quoting("'", text, "' is not a valid floating point value");
    return value;
}

namespace {

void appendFixed(std::string& out, std::string_view digits, int exponent,
                 DecimalSeparator separator) {
    const auto integerDigits = static_cast<std::size_t>(exponent > 0 ? exponent : 0);
    if (integerDigits == 0) {
        out += '0';
        out += separator.text();
        out.append(static_cast<std::size_t>(-exponent), '0');
        out += digits;
    } else if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, integerDigits);
        out += separator.text();
        out += digits.substr(integerDigits);
    }
}

void appendScientific(std::string& out, std::string_view digits, int exponent,
                      DecimalSeparator separator) {
    out += digits[0];
    if (digits.size() > 1) {
        out += separator.text();
        out += digits.substr(1);
    }
    out += 'E';
    int power = exponent - 1;
    if (power < 0) {
        out += '-';
        power = -power;
    }
    char buffer[8];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, power);
    out.append(buffer, result.ptr);
}

} // namespace

std::string writeNumber(Extended value, DecimalSeparator separator) {
    if (!std::isfinite(value))
        throw CommandError(messages::InvalidOperation);
    if (value == 0)
        return "0";
    const Decimal15 decimal = roundTo15Digits(std::fabs(value));
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, decimal.digits);
    const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));

    std::string out;
    out.reserve(32);
    if (value < 0)
        out += '-';
    if (decimal.exponent >= -3 && decimal.exponent <= 15)
        appendFixed(out, digits, decimal.exponent, separator);
    else
        appendScientific(out, digits, decimal.exponent, separator);
    return out;
}

} // namespace samplestat
