#pragma once

// Where an axis puts its ticks and what their labels say: round values inside the axis span,
// each written as the exact decimal it stands for. No Qt: the chart view measures the labels
// and picks the step whose labels fit.

#include "number_text.h"
#include "value_range.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace samplestat {

// A distance between ticks: mantissa * 10^exponent, mantissa one of 1, 2, 25 (for 2.5) and 5.
struct TickStep {
    int mantissa;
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

// How an axis writes its labels, all alike:
//   - Fixed: plain decimals with the decimals of the step (0,25 0,50 0,75; 999999,5
//     1000000,0), when the largest tick lies in 1E-3 <= |v| < 1E15;
//   - Scientific: each label with its own exponent, written as the number text writes it
//     (1,2E6, 5E-5), all mantissas with the same number of decimals, the fewest that show
//     every tick exactly.
// Zero is "0" with the same decimals (0,0 among 5,0E5 and 1,0E6), never "-0".
enum class Notation { Fixed, Scientific };

// The multiples of step inside range (ends included), in ascending order, labelled with the
// separator; of multiples that round to one double, the first. In fixed notation where the
// ticks allow it, otherwise scientific.
std::vector<Tick> axisTicks(ValueRange range, TickStep step, DecimalSeparator separator);

// The same in the given notation; nothing when fixed notation cannot write the ticks.
std::vector<Tick> axisTicks(ValueRange range, TickStep step, DecimalSeparator separator,
                            Notation notation);

// How long a label is along its axis, in pixels.
using LabelExtent = std::function<double(const std::string& label)>;

// Where an axis draws its labels: along length pixels, the labels gap pixels apart at least,
// each label within labelsLength / (n + 1) less LabelPadding pixels when there are n of them
// (the room the chart gives a label, which it shortens beyond that), and no label reaching
// more than before pixels before the axis' start or after pixels past its end (where other
// parts of the chart stand).
struct LabelSpace {
    double length;
    double labelsLength;
    double gap;
    double before = std::numeric_limits<double>::infinity();
    double after = std::numeric_limits<double>::infinity();
};

// Pixels of a label's room that its text may not fill.
constexpr double LabelPadding = 9;

// Where a label size pixels long starts along an axis of range: centred on its tick, and moved
// inward at either end of the axis as far as the room before or after it asks, so that it still
// covers its tick.
double labelStart(const Tick& tick, ValueRange range, LabelSpace space, double size);

// Whether the labels, placed by labelStart along an axis of range, stand apart and whole.
bool labelsApart(const std::vector<Tick>& ticks, ValueRange range, LabelSpace space,
                 const LabelExtent& extent);

// The ticks of the finest step (of at most mostTicks ticks) that has two ticks or more whose
// labels stand apart and whole, fixed notation first; where none do, the two ticks farthest apart
// of the coarsest step that has two whose labels do, else the coarsest step's middle tick alone if
// it fits, else none.
std::vector<Tick> fittingTicks(ValueRange range, int mostTicks, DecimalSeparator separator,
                               LabelSpace space, const LabelExtent& extent);

} // namespace samplestat
