#pragma once

#include "value_range.h"

#include <limits>

namespace samplestat {

// The smallest and largest x and y of the series' points, grown one point at a time, and
// the axis spans that fit them.
class PointBounds {
public:
    void clear() { *this = PointBounds(); }
    // A point with a coordinate that is not finite has no place on an axis and is left out.
    void include(double x, double y);
    bool empty() const { return !(minX_ <= maxX_); }

    // The spans from smallest to largest, padded around a single value; 0 to 1 when empty.
    ValueRange xRange() const;
    ValueRange yRange() const;

private:
    static constexpr double Infinity = std::numeric_limits<double>::infinity();
    double minX_ = Infinity;
    double maxX_ = -Infinity;
    double minY_ = Infinity;
    double maxY_ = -Infinity;
};

} // namespace samplestat
