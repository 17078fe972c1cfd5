#pragma once

// Where an axis puts its ticks and what their labels say: round values inside the axis span,
// each written as the exact decimal it stands for. No Qt: the chart view measures the labels
// and picks the step whose labels fit.

#include "number_text.h"
#include "value_range.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace samplestat {

// A distance between ticks: digits * 10^exponent, digits one of 1, 2, 25 (for 2.5) and 5.
struct TickStep {
    int digits;
    int exponent;
    // The step in extended, near enough to compare steps and pixels.
    long double value() const;
    friend bool operator==(const TickStep&, const TickStep&) = default;
};

// The steps to try on range, finest first: from the finest that puts at most mostTicks ticks
// inside the range up to the coarsest that still puts one there. Nothing for a range that
// has no width or is not finite.
std::vector<TickStep> tickSteps(ValueRange range, int mostTicks);

struct Tick {
    double value; // the label's decimal as a sample value stores it
    std::string label;
};

// The multiples of step inside range (ends included), in ascending order, labelled with the
// separator; of multiples that round to one double, the first. Every label of an axis has the same
// layout:
//   - fixed notation, with the decimals of the step (0,25 0,50 0,75), when the largest tick
//     lies in 1E-3 <= |v| < 1E6;
//   - otherwise each label with its own exponent, written as the number text writes it
//     (1,2E6, 5E-5), all mantissas with the same number of decimals, the fewest that
//     show every tick exactly;
//   - zero as "0" with the same decimals (0,0 among 5,0E5 and 1,0E6), never "-0".
std::vector<Tick> axisTicks(ValueRange range, TickStep step, DecimalSeparator separator);

// How long a label is along its axis, in pixels.
using LabelExtent = std::function<double(const std::string& label)>;

// Whether the labels, centred on their ticks along an axis of range drawn length pixels long,
// keep gap pixels apart.
bool labelsApart(const std::vector<Tick>& ticks, ValueRange range, double length, double gap,
                 const LabelExtent& extent);

// The ticks of the finest step (of at most mostTicks ticks) whose labels stand apart; where
// none does, the middle tick of the coarsest step alone.
std::vector<Tick> fittingTicks(ValueRange range, int mostTicks, DecimalSeparator separator,
                               double length, double gap, const LabelExtent& extent);

} // namespace samplestat
