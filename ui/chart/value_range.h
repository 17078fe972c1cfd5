#pragma once

// The span of one axis, and the ways the chart view changes it: fitting it to the points,
// zooming around a value and shifting it.

#include <optional>

namespace samplestat {

struct ValueRange {
    double min;
    double max;

    double width() const { return max - min; }
    friend bool operator==(const ValueRange&, const ValueRange&) = default;
};

// The axis span for points from smallest to largest: their span and a margin of
// MarginShare of it at either end, so that the outermost points and the lines drawn through
// them lie inside the plot, off its frame. A single value v gets v -+ |v|/2 (0 and values
// too small to halve get -+0.5). Held to the finite doubles.
ValueRange paddedRange(double smallest, double largest);

// The margin's share of the points' span at each end, as statistics plots have it.
constexpr long double MarginShare = 0.04L;

// The span scaled by factor (< 1 zooms in) so that anchor keeps its place on the axis;
// nothing when the result would be too narrow to tell its ends apart or not finite.
std::optional<ValueRange> zoomedRange(ValueRange range, double anchor, double factor);

// The span moved by delta; nothing when an end would leave the finite doubles.
std::optional<ValueRange> shiftedRange(ValueRange range, double delta);

// The span of the same width moved so that value lies at fraction of it (0 = min, 1 = max);
// nothing when an end would leave the finite doubles.
std::optional<ValueRange> placedRange(ValueRange range, double value, double fraction);

// The part of range between two fractions of its width (0 = min, 1 = max), in either order
// and held to 0 ... 1, so it lies within range; nothing when it is too narrow.
std::optional<ValueRange> subRange(ValueRange range, double from, double to);

} // namespace samplestat
