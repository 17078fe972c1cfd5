#include "powers_of_ten.h"

#include <cstdlib>
#include <locale.h>

namespace samplestat {

// glibc's conversion is correctly rounded; the explicit "C" locale keeps it independent of
// whatever locale the application has set. MinGW-w64 has no locale objects; its own conversion
// (gdtoa) is correctly rounded too, and the text here is digits and an exponent, no separator.
Extended nearestExtended(const std::string& decimal) {
#if defined(_WIN32)
    return __mingw_strtold(decimal.c_str(), nullptr);
#else
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(decimal.c_str(), nullptr, cLocale);
#endif
}

Extended nearestPowerOfTen(std::int64_t k) {
    if (k <= MaxExactPower)
        return exactPowerOfTen(static_cast<int>(k));
    return nearestExtended("1e" + std::to_string(k));
}

} // namespace samplestat
