#pragma once

#include "extended.h"

#include <string>
#include <vector>

namespace samplestat::bench {

// The numbers samplestat reads and writes in a session: the 100 initial sample lines, the
// estimates the calculate command writes for them, and a few values in exponent form.
struct NumberMix {
    std::vector<std::string> commaTexts; // as the program reads them
    std::vector<std::string> pointTexts; // the same texts for strtold in the "C" locale
    std::vector<Extended> values;        // the texts read and stored as doubles
};

const NumberMix& numberMix();

} // namespace samplestat::bench
