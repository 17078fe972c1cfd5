#pragma once

#include "number_text.h"
#include "plot_shape.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace samplestat {

// What the chart shows, in words for a screen reader: the plot's name, what its points draw
// (the bars of a histogram, the jumps of a distribution), how many points it has and the
// ranges of their x and y, in the window's number text:
// "Равноинтервальная гистограмма: 10 столбцов, 30 точек, x от 0 до 5,3, y от 0 до 0,79".
QString plotDescription(const QString& plotName, PlotShape shape, const QList<QPointF>& points,
                        DecimalSeparator separator);

// What the y value of the point at index stands for, said beside it in the values list: the
// bar it belongs to ("столбец 2 из 10: [0,53; 1,06]"), the interval on which the distribution
// takes it ("x ∈ (0,06; 0,12]") or the point's x ("x = 0,06").
QString pointRole(PlotShape shape, const QList<QPointF>& points, qsizetype index,
                  DecimalSeparator separator);

} // namespace samplestat
