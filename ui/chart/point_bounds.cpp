/*
 * Grows a box around the finite points and turns each side of it into an axis span.
 */
#include "point_bounds.h"

#include <algorithm>
#include <cmath>

namespace samplestat {

void PointBounds::include(double x, double y) {
    // Both coordinates are tested before either is stored: (3, inf) leaves the x bounds alone too.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
}

ValueRange PointBounds::xRange() const {
    return empty() ? ValueRange{0, 1} : paddedRange(minX_, maxX_);
}

ValueRange PointBounds::yRange() const {
    return empty() ? ValueRange{0, 1} : paddedRange(minY_, maxY_);
}

} // namespace samplestat
