/*
 * Turns single values and points into display text, with pointText() formatting both coordinates
 * through valueText().
 */
#include "value_text.h"

#include <cmath>

namespace samplestat {

QString valueText(double value, DecimalSeparator separator) {
    // Infinities and NaN do not reach writeNumber() and ignore the separator.
    if (!std::isfinite(value))
        return QString::number(value);
    return QString::fromStdString(writeNumber(value, separator));
}

QString pointText(QPointF point, DecimalSeparator separator) {
    return QStringLiteral("(%1; %2)")
        .arg(valueText(point.x(), separator), valueText(point.y(), separator));
}

} // namespace samplestat
