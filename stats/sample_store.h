#pragma once

#include <array>

namespace samplestat {

// Every command reads or draws exactly this many values, however many lines there are.
inline constexpr int SampleSize = 100;

// The sample as stored: after a calculation that ran to its end, the variational series in
// non-decreasing order; all zero before the first one.
using SampleStore = std::array<double, SampleSize>;

} // namespace samplestat
