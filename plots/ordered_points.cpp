#include "ordered_points.h"

#include <algorithm>

namespace samplestat {

std::size_t OrderedPoints::add(PlotPoint point) {
    const auto after = std::upper_bound(points_.begin(), points_.end(), point.x,
                                        [](double x, const PlotPoint& p) { return x < p.x; });
    const auto index = static_cast<std::size_t>(after - points_.begin());
    points_.insert(after, point);
    return index;
}

} // namespace samplestat
