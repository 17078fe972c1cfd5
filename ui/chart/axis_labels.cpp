#include "axis_labels.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace samplestat {

namespace {

// The third significant digit of the tick step keeps neighbouring labels apart and tells
// the ends of the axis to within a hundredth of a step.
constexpr int StepDigits = 3;
constexpr int MostFixedDecimals = 9;
constexpr double LargestFixed = 1e6;
constexpr double SmallestFixed = 1e-3;
// Digits beyond those writeNumber gives would show only rounding noise.
constexpr int MostDigits = 15;

int decimalExponent(double positive) {
    return static_cast<int>(std::floor(std::log10(positive)));
}

QList<double> tickValues(ValueRange range, int tickCount) {
    QList<double> ticks;
    const double step = range.width() / (tickCount - 1);
    for (int i = 0; i < tickCount; ++i)
        ticks.append(range.min + i * step);
    return ticks;
}

// The zeros that end the fraction digits of value written with the notation and precision.
int trailingZeros(double value, char notation, int precision) {
    const QString text = QString::number(value, notation, precision);
    const qsizetype fractionEnd = notation == 'e' ? text.indexOf(QLatin1Char('e')) : text.size();
    int zeros = 0;
    while (zeros < precision && text[fractionEnd - 1 - zeros] == QLatin1Char('0'))
        ++zeros;
    return zeros;
}

QString format(const QList<double>& ticks, char notation, int precision) {
    int shared = precision;
    for (double tick : ticks)
        shared = std::min(shared, trailingZeros(tick, notation, precision));
    return QStringLiteral("%.%1%2").arg(precision - shared).arg(QLatin1Char(notation));
}

} // namespace

QLocale labelLocale(DecimalSeparator separator) {
    QLocale locale = separator == DecimalSeparator::comma()
                         ? QLocale(QLocale::Russian, QLocale::Russia)
                         : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString labelFormat(ValueRange range, int tickCount) {
    tickCount = std::max(tickCount, 2);
    const double step = range.width() / (tickCount - 1);
    const double magnitude = std::max(std::abs(range.min), std::abs(range.max));
    if (!(step > 0) || !std::isfinite(step))
        return QStringLiteral("%.%1g").arg(MostDigits);
    const QList<double> ticks = tickValues(range, tickCount);
    const int stepExponent = decimalExponent(step);
    const int decimals = std::max(0, StepDigits - 1 - stepExponent);
    if (magnitude < LargestFixed && magnitude >= SmallestFixed && decimals <= MostFixedDecimals)
        return format(ticks, 'f', decimals);
    const int mantissaDecimals = decimalExponent(magnitude) - stepExponent + StepDigits - 1;
    return format(ticks, 'e', std::clamp(mantissaDecimals, 0, MostDigits - 1));
}

} // namespace samplestat
