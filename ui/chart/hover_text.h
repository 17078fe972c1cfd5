#pragma once

// What a hover over the chart tells: the bar of a histogram under the cursor (its interval,
// its height and its share of the sample, height * width), the step of an empirical
// distribution next to it (its x interval and its value), else the coordinates of the point
// nearest on the screen.

#include "number_text.h"
#include "plot_shape.h"

#include <QList>
#include <QPointF>
#include <QString>

class QChart;
class QXYSeries;

namespace samplestat {

// The text for the cursor at a position of the chart's plot area, the series' points drawing
// the shape; empty away from every point and when the chart has no plot area yet.
QString hoverText(QChart& chart, QXYSeries& series, PlotShape shape, QPointF position,
                  DecimalSeparator separator);

// The bar's or the step's text alone for the cursor at value, perPixel being the values one
// pixel spans along each axis; empty when the cursor is over no bar and next to no step, and
// always for plain points.
QString shapeText(PlotShape shape, const QList<QPointF>& points, QPointF value, QPointF perPixel,
                  DecimalSeparator separator);

} // namespace samplestat
