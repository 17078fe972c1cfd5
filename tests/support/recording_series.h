#pragma once

#include "ordered_points.h"

namespace samplestat::testing {

// A plot series that keeps its points in the series' order, as the chart draws them.
using RecordingSeries = PointsSeries;

} // namespace samplestat::testing
