#include "value_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace samplestat {

namespace {

constexpr double Largest = std::numeric_limits<double>::max();

// Labels and pixel mapping need ends that differ well beyond the last digit of a double.
constexpr double NarrowestRelativeWidth = 1e-12;

// The range, if its ends are finite and far enough apart to be told apart.
std::optional<ValueRange> distinguishable(ValueRange range) {
    const double magnitude = std::max(std::abs(range.min), std::abs(range.max));
    if (!std::isfinite(range.min) || !std::isfinite(range.max) || !std::isfinite(range.width()))
        return std::nullopt;
    if (!(range.width() > magnitude * NarrowestRelativeWidth))
        return std::nullopt;
    return range;
}

} // namespace

// In extended, where the span of any two finite doubles is finite.
ValueRange paddedRange(double smallest, double largest) {
    if (smallest < largest) {
        const long double margin = (static_cast<long double>(largest) - smallest) * MarginShare;
        return {
            static_cast<double>(std::max(smallest - margin, static_cast<long double>(-Largest))),
            static_cast<double>(std::min(largest + margin, static_cast<long double>(Largest)))};
    }
    const double half = std::abs(smallest) / 2 > 0 ? std::abs(smallest) / 2 : 0.5;
    return {std::max(smallest - half, -Largest), std::min(smallest + half, Largest)};
}

std::optional<ValueRange> zoomedRange(ValueRange range, double anchor, double factor) {
    return distinguishable(
        {anchor - (anchor - range.min) * factor, anchor + (range.max - anchor) * factor});
}

std::optional<ValueRange> shiftedRange(ValueRange range, double delta) {
    return distinguishable({range.min + delta, range.max + delta});
}

std::optional<ValueRange> placedRange(ValueRange range, double value, double fraction) {
    return shiftedRange(range, value - std::lerp(range.min, range.max, fraction));
}

std::optional<ValueRange> subRange(ValueRange range, double from, double to) {
    const double a = std::clamp(from, 0.0, 1.0);
    const double b = std::clamp(to, 0.0, 1.0);
    const auto [low, high] = std::minmax(a, b);
    return distinguishable(
        {std::lerp(range.min, range.max, low), std::lerp(range.min, range.max, high)});
}

} // namespace samplestat
