#pragma once

// What a hover over the chart tells besides a point's coordinates: the bar of a histogram
// under the cursor (its interval, its height and its share of the sample, height * width),
// or the step of an empirical distribution next to it (its x interval and its value).

#include "number_text.h"
#include "plot_shape.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace samplestat {

// The text for the cursor at value, perPixel being the values one pixel spans along each
// axis, the points drawing the shape; empty when the cursor is over no bar and next to no
// step, and always for plain points.
QString shapeText(PlotShape shape, const QList<QPointF>& points, QPointF value, QPointF perPixel,
                  DecimalSeparator separator);

} // namespace samplestat
