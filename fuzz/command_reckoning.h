#pragma once

#include "number_text.h"
#include "sample_store.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace samplestat::fuzz {

// What a command should end with, reckoned cheaply and apart from the code it checks: from
// the reading rules, strtold and bounds on the roundings. Close to a boundary the bounds
// cannot tell, and either ending is right.
struct Outcome {
    enum Kind { Success, Failure, EitherWay } kind = EitherWay;
    std::string message;             // the error's, for a failure
    std::optional<std::size_t> left; // the lines appended or the points left, where known
};

// The calculate command on these lines (none longer than the longest line a list gives).
Outcome reckonCalculate(const std::vector<std::string>& lines, DecimalSeparator separator);

Outcome reckonEqualIntervalHistogram(const SampleStore& store);
Outcome reckonEqualProbabilityHistogram(const SampleStore& store);

} // namespace samplestat::fuzz
