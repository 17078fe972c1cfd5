#pragma once

// The number text the chart shows for the series' values: the project's number text with the
// user's separator, as in the sample list.

#include "number_text.h"

#include <QPointF>
#include <QString>

namespace samplestat {

// writeNumber's text; a value that is not finite (no plot command makes one) as Qt writes it.
QString valueText(double value, DecimalSeparator separator);

// "(x; y)".
QString pointText(QPointF point, DecimalSeparator separator);

} // namespace samplestat
