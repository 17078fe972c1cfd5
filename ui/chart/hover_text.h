#pragma once

// What a hover over the chart tells: the bar of a histogram under the cursor (its interval,
// its height and its share of the sample, its count over the sample's size), the step of an
// empirical distribution next to it (the half-open interval on which the function takes that
// value, and left of the smallest value the function's 0), else the coordinates of the point
// nearest on the screen.

#include "number_text.h"
#include "plot_shape.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace samplestat {

struct ChartLayout;

// The text for the cursor at a position of the chart laid out, the points drawing the shape;
// empty outside the plot and away from every point.
QString hoverText(const ChartLayout& layout, const QList<QPointF>& points, PlotShape shape,
                  QPointF position, DecimalSeparator separator);

// The bar's or the step's text alone for the cursor at value, perPixel being the values one
// pixel spans along each axis; empty when the cursor is over no bar and next to no step, and
// always for plain points.
QString shapeText(PlotShape shape, const QList<QPointF>& points, QPointF value, QPointF perPixel,
                  DecimalSeparator separator);

} // namespace samplestat
