#pragma once

// How the value axes write their tick labels: in the user's decimal separator, with as many
// digits as the span between ticks needs, and the same number of them on every label.

#include "number_text.h"
#include "value_range.h"

#include <QLocale>
#include <QString>

namespace samplestat {

// A locale whose numbers use the separator, Latin digits, "-" and no group separators. Qt
// has such locales for the point and the comma only; any other separator gets the point.
QLocale labelLocale(DecimalSeparator separator);

// A printf-style format for the labels of an axis spanning range with tickCount evenly
// spaced ticks (Qt puts them at min + i * width / (tickCount - 1)). Fixed notation down to
// the third significant digit of the tick step, less the trailing zeros all labels share:
// 0 ... 5.300000000000002 reads 0,00 1,33 2,65 3,98 5,30; 0 ... 1 reads 0,00 0,25 ... 1,00.
// Scientific notation, trimmed alike, for numbers beyond 1E6 or below 1E-3 and for steps
// that would need more than 9 decimals.
QString labelFormat(ValueRange range, int tickCount);

} // namespace samplestat
