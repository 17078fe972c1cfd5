#pragma once

#include "number_text.h"
#include "sample_list.h"
#include "sample_store.h"

#include <string>
#include <vector>

namespace samplestat {

// A calculation that ran to its end, as a report is made from it.
struct CalculationRecord {
    SampleStore entered;                  // the sample in line order
    SampleStore series;                   // the variational series the calculation stored
    std::vector<std::string> reportLines; // the lines it appended, in order
    DecimalSeparator separator;           // the separator they are written with
};

// Runs the calculate command on the lines and the store and records what it read and
// appended. An error ends it as it ends the command, and nothing is recorded.
CalculationRecord calculateAndRecord(SampleList& lines, SampleStore& store,
                                     DecimalSeparator separator);

} // namespace samplestat
