#include "axis_ticks.h"

#include "extended.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace samplestat {

namespace {

// The round multiples within a decade, as digits and the exponent's offset: 1, 2, 2.5, 5.
struct Multiple {
    int digits;
    int exponentOffset;
};
constexpr Multiple Multiples[] = {{1, 0}, {2, 0}, {25, -1}, {5, 0}};

constexpr double LargestFixed = 1e6;
constexpr double SmallestFixed = 1e-3;

// One tick as an exact decimal: units * 10^exponent.
struct DecimalTick {
    std::int64_t units;
    int exponent;
};

std::string digitsOf(std::int64_t units) {
    return std::to_string(units < 0 ? -static_cast<std::uint64_t>(units)
                                    : static_cast<std::uint64_t>(units));
}

// The double the decimal is stored as when read like a sample value: read by the project's
// own reader, then rounded for storage.
std::optional<double> valueOf(DecimalTick tick) {
    const std::string text = std::to_string(tick.units) + "E" + std::to_string(tick.exponent);
    Extended value;
    if (!tryReadNumber(text, DecimalSeparator::point(), value))
        return std::nullopt;
    if (!(std::abs(value) <= std::numeric_limits<double>::max()))
        return std::nullopt; // beyond the doubles
    return storeAsDouble(value);
}

// The label in the number text's fixed layout, with every decimal of the tick's exponent.
std::string fixedLabel(DecimalTick tick, DecimalSeparator separator) {
    if (tick.units == 0 && tick.exponent >= 0)
        return "0";
    const std::string digits = digitsOf(tick.units);
    std::string text = tick.units < 0 ? "-" : "";
    appendFixed(text, digits, tick.exponent + static_cast<int>(digits.size()), separator);
    return text;
}

// The digits of a nonzero tick without the zeros that end them, and its decimal exponent.
struct Scientific {
    std::string digits;
    int exponent; // of the first digit
};

Scientific scientificOf(DecimalTick tick) {
    std::string digits = digitsOf(tick.units);
    const int exponent = tick.exponent + static_cast<int>(digits.size()) - 1;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return {digits, exponent};
}

std::string scientificLabel(DecimalTick tick, std::size_t decimals, DecimalSeparator separator) {
    if (tick.units == 0) // zero has no exponent: 0 and the mantissas' decimals
        return fixedLabel({0, -static_cast<int>(decimals)}, separator);
    Scientific s = scientificOf(tick);
    s.digits.resize(decimals + 1, '0');
    std::string text = tick.units < 0 ? "-" : "";
    appendScientific(text, s.digits, s.exponent + 1, separator);
    return text;
}

bool usable(ValueRange range) {
    return std::isfinite(range.min) && std::isfinite(range.max) && range.max > range.min;
}

// In extended, where the width of any two finite doubles is finite.
long double widthOf(ValueRange range) { return static_cast<long double>(range.max) - range.min; }

} // namespace

long double TickStep::value() const {
    return digits * std::pow(10.0L, static_cast<long double>(exponent));
}

std::vector<TickStep> tickSteps(ValueRange range, int mostTicks) {
    std::vector<TickStep> steps;
    if (!usable(range) || mostTicks < 2)
        return steps;
    const long double width = widthOf(range);
    // With a step of at least width / (mostTicks - 1) no more than mostTicks ticks fit.
    const long double finest = width / (mostTicks - 1);
    const int decade = static_cast<int>(std::floor(std::log10(finest))) - 1;
    for (int exponent = decade;; ++exponent) {
        for (const Multiple& multiple : Multiples) {
            const TickStep step{multiple.digits, exponent + multiple.exponentOffset};
            const long double value = step.value();
            if (value < finest)
                continue;
            // A step no wider than the range always leaves a multiple inside it.
            if (value > width && !steps.empty())
                return steps;
            steps.push_back(step);
        }
    }
}

std::vector<Tick> axisTicks(ValueRange range, TickStep step, DecimalSeparator separator) {
    std::vector<Tick> ticks;
    if (!usable(range))
        return ticks;
    const long double stepValue = step.value();
    // Estimates, one multiple wider at each end; the exact values decide below.
    const long double first = std::ceil(static_cast<long double>(range.min) / stepValue) - 1;
    const long double last = std::floor(static_cast<long double>(range.max) / stepValue) + 1;
    constexpr long double Most = 1e17L; // every label within 18 digits, |units| within int64
    if (!(std::abs(first) < Most && std::abs(last) < Most) || last - first > 1000)
        return ticks;

    std::vector<DecimalTick> decimals;
    for (auto k = static_cast<std::int64_t>(first); k <= static_cast<std::int64_t>(last); ++k) {
        const DecimalTick tick{k * step.digits, step.exponent};
        const std::optional<double> value = valueOf(tick);
        // Decimals finer than the doubles may share one: the first stands for it.
        const bool repeated = !ticks.empty() && value && ticks.back().value == *value;
        if (value && *value >= range.min && *value <= range.max && !repeated) {
            decimals.push_back(tick);
            ticks.push_back({*value, {}});
        }
    }

    double largest = 0;
    for (const Tick& tick : ticks)
        largest = std::max(largest, std::abs(tick.value));
    const bool fixed = largest >= SmallestFixed && largest < LargestFixed;
    std::size_t mantissaDecimals = 0;
    for (const DecimalTick& tick : decimals)
        if (tick.units != 0)
            mantissaDecimals = std::max(mantissaDecimals, scientificOf(tick).digits.size() - 1);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        ticks[i].label = fixed ? fixedLabel(decimals[i], separator)
                               : scientificLabel(decimals[i], mantissaDecimals, separator);
    return ticks;
}

// In extended, so that even the widest span of doubles has a finite width.
bool labelsApart(const std::vector<Tick>& ticks, ValueRange range, double length, double gap,
                 const LabelExtent& extent) {
    double previousEnd = -std::numeric_limits<double>::infinity();
    for (const Tick& tick : ticks) {
        const long double fraction =
            (static_cast<long double>(tick.value) - range.min) / widthOf(range);
        const double at = static_cast<double>(fraction * length);
        const double half = extent(tick.label) / 2;
        if (!(at - half >= previousEnd + gap))
            return false;
        previousEnd = at + half;
    }
    return true;
}

std::vector<Tick> fittingTicks(ValueRange range, int mostTicks, DecimalSeparator separator,
                               double length, double gap, const LabelExtent& extent) {
    std::vector<Tick> ticks;
    for (const TickStep& step : tickSteps(range, mostTicks)) {
        ticks = axisTicks(range, step, separator);
        if (labelsApart(ticks, range, length, gap, extent))
            return ticks;
    }
    // Not even the coarsest step's labels stand apart: its middle one alone.
    if (ticks.size() > 1)
        ticks = {ticks[ticks.size() / 2]};
    return ticks;
}

} // namespace samplestat
