#pragma once

#include "number_text.h"

#include <QList>
#include <QPointF>
#include <QString>

class QWidget;
class QXYSeries;

namespace samplestat {

// What the chart shows, in words for a screen reader: the plot's name, how many points it has
// and the ranges of their x and y, in the window's number text:
// "Эмпирическая функция распределения: 77 точек, x от 0 до 5,3, y от 0 до 0,99".
QString plotDescription(const QString& plotName, const QList<QPointF>& points,
                        DecimalSeparator separator);

// Gives the chart the description of the series' points, once the plot command that made them
// has handed them over, also when it ended at an error half-way.
void describePlot(QWidget& chart, const QXYSeries& series, const QString& plotName,
                  DecimalSeparator separator);

} // namespace samplestat
