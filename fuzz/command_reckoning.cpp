#include "command_reckoning.h"

#include "decimal_parts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace samplestat::fuzz {

namespace {

using Long = long double;

constexpr std::size_t ReportLines = 109;
// The series, the mean and the label of the unbiased variance come before S is stored.
constexpr std::size_t LinesBeforeS = 104;
// Relative room for the roundings a bound leaves out.
constexpr Long Slack = 1e-6L;

Outcome success(std::optional<std::size_t> left = std::nullopt) {
    return {Outcome::Success, "", left};
}
Outcome failure(std::string message, std::optional<std::size_t> left) {
    return {Outcome::Failure, std::move(message), left};
}
Outcome eitherWay() { return {}; }

// Where |x| lies against a limit: clearly below, clearly above, or too close to tell.
enum class Side { Below, Above, Close };
Side sideOf(Long x, Long limit) {
    if (x < limit * (1 - Slack))
        return Side::Below;
    if (x > limit * (1 + Slack))
        return Side::Above;
    return Side::Close;
}

// A value rounds to a double too large to store from the midpoint between DBL_MAX and the
// next power of two on (ties go to the even significand, the infinity).
constexpr Long OverflowFrom = static_cast<Long>(DBL_MAX) + 0x1p970L;

// The spacing of doubles at x.
Long doubleSpacing(double x) { return std::nextafter(std::fabs(x), DBL_MAX) - std::fabs(x); }

// S = sum (v - m)^2 with m the mean accumulated in doubles. m lies within `off` of the exact
// mean: every one of the 100 additions rounds by at most half a spacing of the largest value.
Side sumOfSquaresSide(const std::vector<double>& values) {
    Long sum = 0, largest = 0;
    for (double v : values) {
        sum += v;
        largest = std::max(largest, static_cast<Long>(std::fabs(v)));
    }
    const Long mean = sum / static_cast<Long>(values.size());
    const Long off = static_cast<Long>(values.size()) * doubleSpacing(static_cast<double>(largest));
    Long low = 0, high = 0;
    for (double v : values) {
        const Long d = std::fabs(v - mean);
        low += d > off ? (d - off) * (d - off) : 0;
        high += (d + off) * (d + off);
    }
    const Side lowSide = sideOf(low, DBL_MAX);
    const Side highSide = sideOf(high, DBL_MAX);
    return lowSide == highSide ? lowSide : Side::Close;
}

} // namespace

Outcome reckonCalculate(const std::vector<std::string>& lines, DecimalSeparator separator) {
    std::vector<double> values;
    for (std::size_t i = 0; i < SampleSize; ++i) {
        const std::string line = i < lines.size() ? lines[i] : "";
        const std::optional<DecimalParts> parts = decimalPartsOf(line, separator);
        const std::string invalid = "'" + line + "' is not a valid floating point value";
        if (!parts)
            return failure(invalid, 0);
        const Long nearest = std::strtold(parts->cText.c_str(), nullptr);
        // The reader rounds a few times on its way: near the top of the extended range, and
        // near the double's overflow, either outcome may be right.
        if (!std::isfinite(nearest) || std::fabs(nearest) > LDBL_MAX * (1 - Slack))
            return eitherWay();
        switch (sideOf(std::fabs(nearest), OverflowFrom)) {
        case Side::Above: return failure("Floating point overflow", 0);
        case Side::Close: return eitherWay();
        case Side::Below: break;
        }
        values.push_back(static_cast<double>(nearest));
    }
    switch (sumOfSquaresSide(values)) {
    case Side::Above: return failure("Floating point overflow", LinesBeforeS);
    case Side::Close: return eitherWay();
    case Side::Below: break;
    }
    return success(ReportLines);
}

Outcome reckonEqualIntervalHistogram(const SampleStore& store) {
    const double a = store.front();
    const double b = store.back();
    const auto h = static_cast<double>((static_cast<Long>(b) - a) / 10);
    // Every value equal to the first right edge a counts a half, store[0] among them.
    if (h == 0)
        return failure("Floating point division by zero", 1);
    // A height is at most 100 values over 100 h; the edges end within about two widths past
    // b (one width backwards from a, when h < 0, stays between b and a).
    const Long tallest = 1 / std::fabs(static_cast<Long>(h));
    const Long farthest = h < 0 ? 0 : b + 2 * static_cast<Long>(h) + 2 * doubleSpacing(b);
    if (sideOf(tallest, DBL_MAX) != Side::Below || sideOf(farthest, DBL_MAX) != Side::Below)
        return eitherWay();
    return success();
}

Outcome reckonEqualProbabilityHistogram(const SampleStore& store) {
    double left = store.front();
    for (std::size_t m = 1; m <= 10; ++m) {
        const double right = store[10 * m - 1];
        const std::size_t pointsBefore = 3 * (m - 1);
        if (right == left)
            return failure("Floating point division by zero", pointsBefore);
        const Long height = 0.1L / std::fabs(static_cast<Long>(right) - left);
        switch (sideOf(height, DBL_MAX)) {
        case Side::Above: return failure("Floating point overflow", pointsBefore);
        case Side::Close: return eitherWay();
        case Side::Below: break;
        }
        left = right;
    }
    return success(30);
}

} // namespace samplestat::fuzz
