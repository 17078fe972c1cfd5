#include "axis_ticks.h"

#include "extended.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace samplestat {

namespace {

// The round multiples within a decade, as a mantissa and the exponent's offset: 1, 2, 2.5, 5.
struct Multiple {
    int mantissa;
    int exponentOffset;
};
constexpr Multiple RoundMultiples[] = {{1, 0}, {2, 0}, {25, -1}, {5, 0}};

// Plain decimals for ticks of these sizes; below 1E15 the number text writes them plainly too.
constexpr double LargestFixed = 1e15;
constexpr double SmallestFixed = 1e-3;

// An axis labels at most mostTicks multiples; a step that leaves more inside the range is one
// no axis tries, and this bound keeps it from costing a label per multiple.
constexpr long double MostMultiples = 1000;
// Multiples of a step within 17 digits: every label within 18 digits, every units within int64.
constexpr long double LargestMultiple = 1e17L;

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

bool hasWidth(ValueRange range) {
    return std::isfinite(range.min) && std::isfinite(range.max) && range.max > range.min;
}

// In extended, where the width of any two finite doubles is finite.
long double widthOf(ValueRange range) { return static_cast<long double>(range.max) - range.min; }

// The multiples of a step inside a range, as decimals and as the doubles they are stored as.
struct TicksOfStep {
    std::vector<DecimalTick> decimals;
    std::vector<Tick> ticks; // unlabelled yet
};

TicksOfStep multiplesInside(ValueRange range, TickStep step) {
    TicksOfStep multiples;
    if (!hasWidth(range))
        return multiples;
    const long double stepValue = step.value();
    // Estimates, one multiple wider at each end; the exact values decide below.
    const long double first = std::ceil(static_cast<long double>(range.min) / stepValue) - 1;
    const long double last = std::floor(static_cast<long double>(range.max) / stepValue) + 1;
    if (!(std::abs(first) < LargestMultiple && std::abs(last) < LargestMultiple) ||
        last - first > MostMultiples)
        return multiples;
    for (auto k = static_cast<std::int64_t>(first); k <= static_cast<std::int64_t>(last); ++k) {
        const DecimalTick tick{k * step.mantissa, step.exponent};
        const std::optional<double> value = valueOf(tick);
        // Decimals finer than the doubles may share one: the first stands for it.
        const bool repeated =
            !multiples.ticks.empty() && value && multiples.ticks.back().value == *value;
        if (value && *value >= range.min && *value <= range.max && !repeated) {
            multiples.decimals.push_back(tick);
            multiples.ticks.push_back({*value, {}});
        }
    }
    return multiples;
}

bool fixedFits(const TicksOfStep& multiples) {
    double largest = 0;
    for (const Tick& tick : multiples.ticks)
        largest = std::max(largest, std::abs(tick.value));
    return largest >= SmallestFixed && largest < LargestFixed;
}

std::vector<Tick> labelled(const TicksOfStep& multiples, Notation notation,
                           DecimalSeparator separator) {
    std::size_t mantissaDecimals = 0;
    for (const DecimalTick& tick : multiples.decimals)
        if (tick.units != 0)
            mantissaDecimals = std::max(mantissaDecimals, scientificOf(tick).digits.size() - 1);
    std::vector<Tick> ticks = multiples.ticks;
    for (std::size_t i = 0; i < ticks.size(); ++i)
        ticks[i].label = notation == Notation::Fixed
                             ? fixedLabel(multiples.decimals[i], separator)
                             : scientificLabel(multiples.decimals[i], mantissaDecimals, separator);
    return ticks;
}

} // namespace

long double TickStep::value() const {
    return mantissa * std::pow(10.0L, static_cast<long double>(exponent));
}

std::vector<TickStep> tickSteps(ValueRange range, int mostTicks) {
    std::vector<TickStep> steps;
    if (!hasWidth(range) || mostTicks < 2)
        return steps;
    const long double width = widthOf(range);
    // With a step of at least width / (mostTicks - 1) no more than mostTicks ticks fit.
    const long double finest = width / (mostTicks - 1);
    const int decade = static_cast<int>(std::floor(std::log10(finest))) - 1;
    for (int exponent = decade;; ++exponent) {
        for (const Multiple& multiple : RoundMultiples) {
            const TickStep step{multiple.mantissa, exponent + multiple.exponentOffset};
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
    const TicksOfStep multiples = multiplesInside(range, step);
    return labelled(multiples, fixedFits(multiples) ? Notation::Fixed : Notation::Scientific,
                    separator);
}

std::vector<Tick> axisTicks(ValueRange range, TickStep step, DecimalSeparator separator,
                            Notation notation) {
    const TicksOfStep multiples = multiplesInside(range, step);
    if (notation == Notation::Fixed && !fixedFits(multiples))
        return {};
    return labelled(multiples, notation, separator);
}

// In extended, so that even the widest span of doubles has a finite width.
double labelStart(const Tick& tick, ValueRange range, LabelSpace space, double size) {
    const long double fraction =
        (static_cast<long double>(tick.value) - range.min) / widthOf(range);
    const double centre = static_cast<double>(fraction * space.length);
    return std::max(std::min(centre - size / 2, space.length + space.after - size), -space.before);
}

bool labelsApart(const std::vector<Tick>& ticks, ValueRange range, LabelSpace space,
                 const LabelExtent& extent) {
    const double room = space.labelsLength / static_cast<double>(ticks.size() + 1) - LabelPadding;
    double previousEnd = -space.before - space.gap;
    for (const Tick& tick : ticks) {
        const double size = extent(tick.label);
        const double start = labelStart(tick, range, space, size);
        if (!(size <= room && start >= previousEnd + space.gap))
            return false;
        previousEnd = start + size;
    }
    return previousEnd <= space.length + space.after;
}

namespace {

// The multiples labelled in the first notation whose labels stand apart and whole, fixed first,
// at least fewest of them.
std::optional<std::vector<Tick>> labelledApart(const TicksOfStep& multiples, ValueRange range,
                                               DecimalSeparator separator, LabelSpace space,
                                               const LabelExtent& extent, std::size_t fewest) {
    for (const Notation notation : {Notation::Fixed, Notation::Scientific}) {
        if (notation == Notation::Fixed && !fixedFits(multiples))
            continue;
        std::vector<Tick> ticks = labelled(multiples, notation, separator);
        if (ticks.size() >= fewest && labelsApart(ticks, range, space, extent))
            return ticks;
    }
    return std::nullopt;
}

// Two ticks of the multiples, as far apart as their labels stand apart and whole.
std::optional<std::vector<Tick>> pairApart(const TicksOfStep& multiples, ValueRange range,
                                           DecimalSeparator separator, LabelSpace space,
                                           const LabelExtent& extent) {
    const std::size_t count = multiples.ticks.size();
    for (std::size_t distance = count - 1; distance > 0 && count > 1; --distance)
        for (std::size_t first = 0; first + distance < count; ++first) {
            const std::size_t second = first + distance;
            const TicksOfStep pair{{multiples.decimals[first], multiples.decimals[second]},
                                   {multiples.ticks[first], multiples.ticks[second]}};
            if (auto ticks = labelledApart(pair, range, separator, space, extent, 2))
                return ticks;
        }
    return std::nullopt;
}

} // namespace

std::vector<Tick> fittingTicks(ValueRange range, int mostTicks, DecimalSeparator separator,
                               LabelSpace space, const LabelExtent& extent) {
    std::vector<TicksOfStep> steps;
    for (const TickStep& step : tickSteps(range, mostTicks)) {
        steps.push_back(multiplesInside(range, step));
        if (auto ticks = labelledApart(steps.back(), range, separator, space, extent, 2))
            return *ticks;
    }
    // No step's labels all stand apart: two ticks of one step, the coarsest such step, else the
    // middle tick of the coarsest step alone if it fits, else none.
    for (auto multiples = steps.rbegin(); multiples != steps.rend(); ++multiples)
        if (auto ticks = pairApart(*multiples, range, separator, space, extent))
            return *ticks;
    if (steps.empty() || steps.back().ticks.empty())
        return {};
    const TicksOfStep& coarsest = steps.back();
    const std::size_t middle = coarsest.ticks.size() / 2;
    const TicksOfStep alone{{coarsest.decimals[middle]}, {coarsest.ticks[middle]}};
    return labelledApart(alone, range, separator, space, extent, 1).value_or(std::vector<Tick>{});
}

} // namespace samplestat
