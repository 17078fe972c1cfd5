/*
 * Keeps the points in drawing order as they arrive, by a binary search for each insertion point.
 */
#include "ordered_points.h"

#include <algorithm>

namespace samplestat {

void OrderedPoints::add(PlotPoint point) {
    const auto after = std::upper_bound(points_.begin(), points_.end(), point.x,
                                        [](double x, const PlotPoint& p) { return x < p.x; });
    points_.insert(after, point);
}

} // namespace samplestat
