#pragma once

// What a hover over the chart tells besides a point's coordinates: the bar of a histogram
// under the cursor (its interval, its height and its share of the sample, height * width),
// or the step of an empirical distribution next to it (its x interval and its value). The
// shape is read from the series' points as the plot commands draw them:
//   histogram bars     (l, 0) (l, h) (r, h), one triple per bar;
//   distribution steps (x, a) (x, b) rises, each from the level the last one reached, and a
//                      closing point.

#include "number_text.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace samplestat {

// The text for the cursor at value, perPixel being the values one pixel spans along each
// axis; empty when the cursor is over no bar and next to no step, or the points are neither.
QString shapeText(const QList<QPointF>& points, QPointF value, QPointF perPixel,
                  DecimalSeparator separator);

} // namespace samplestat
