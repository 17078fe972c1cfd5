#pragma once

// The powers of ten both directions scale by: exact ones from a table, the others as the
// extended value nearest to them.

#include "extended.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace samplestat {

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
inline constexpr std::array<Extended, MaxExactPower + 1> ExactPowers = makeExactPowers();

// 10^k exactly, for 0 <= k <= MaxExactPower.
inline Extended exactPowerOfTen(int k) { return ExactPowers[static_cast<std::size_t>(k)]; }

// The extended value nearest to a decimal text in the C locale's form ("123e-45"); an
// infinity beyond the extended range.
Extended nearestExtended(const std::string& decimal);

// The extended value nearest to 10^k, k >= 0; an infinity beyond the extended range.
Extended nearestPowerOfTen(std::int64_t k);

} // namespace samplestat
