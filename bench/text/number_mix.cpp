#include "number_mix.h"

#include "initial_sample.h"
#include "number_text.h"

#include <algorithm>
#include <string_view>

namespace samplestat::bench {

namespace {

// What the calculate command writes for the initial sample, 15-digit figures of other
// samples, and exponent forms (1,79286569368412E-30 is the variance of 100 equal values).
constexpr std::string_view OtherTexts[] = {
    "1,135",
    "1,41396666666667",
    "1,399827",
    "1,18910330361439",
    "3,14159265358979",
    "0,333333333333333",
    "12345,6789012346",
    "2,71828182845905",
    "2,5E-3",
    "1E-5",
    "1,5E20",
    "6,02214076E23",
    "1,79286569368412E-30",
    "-4,2E-7",
};

NumberMix makeNumberMix() {
    NumberMix mix;
    mix.commaTexts = initialSampleLines(DecimalSeparator::comma());
    mix.commaTexts.insert(mix.commaTexts.end(), std::begin(OtherTexts), std::end(OtherTexts));
    for (std::string text : mix.commaTexts) {
        mix.values.push_back(storeAsDouble(readNumber(text, DecimalSeparator::comma())));
        std::replace(text.begin(), text.end(), ',', '.');
        mix.pointTexts.push_back(std::move(text));
    }
    return mix;
}

} // namespace

const NumberMix& numberMix() {
    static const NumberMix mix = makeNumberMix();
    return mix;
}

} // namespace samplestat::bench
