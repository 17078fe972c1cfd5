#include "number_text.h"

#include "command_error.h"
#include "extended_precision.h"
#include "number_text/fifteen_digits.h"
#include "number_text/number_grammar.h"
#include "number_text/number_layout.h"
#include "number_text/rounded_value.h"

#include <cmath>

namespace samplestat {

DecimalSeparator DecimalSeparator::firstCharacterOf(std::string_view utf8) {
    if (utf8.empty())
        return point();
    const auto lead = static_cast<unsigned char>(utf8[0]);
    // The lead byte's high bits give the character's length: 0xD9 >> 5 is 0x6, so two bytes. A
    // stray continuation byte gives 0 and falls back to the point.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || length > utf8.size())
        return point();
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(utf8[i]) >> 6) != 0x2)
            return point();
    DecimalSeparator separator = point();
    for (std::size_t i = 0; i < length; ++i)
        separator.bytes_[i] = utf8[i];
    separator.size_ = length;
    return separator;
}

bool tryReadNumber(std::string_view text, DecimalSeparator separator, Extended& value) {
    NumberTextFault fault;
    return tryReadNumber(text, separator, value, fault);
}

bool tryReadNumber(std::string_view text, DecimalSeparator separator, Extended& value,
                   NumberTextFault& fault) {
    const ExtendedPrecision precision;
    ScannedNumber number;
    if (!scanNumber(text, separator, number)) {
        fault = {number.exponentDigitLeftOver ? NumberTextFault::Kind::ExponentDigits
                                              : NumberTextFault::Kind::Form,
                 number.stop};
        return false;
    }
    if (!roundedValueOf(number, value)) {
        fault = {NumberTextFault::Kind::BeyondExtended, text.size()};
        return false;
    }
    return true;
}

bool hasNumberForm(std::string_view text, DecimalSeparator separator) {
    ScannedNumber number;
    return scanNumber(text, separator, number);
}

Extended readNumber(std::string_view text, DecimalSeparator separator) {
    Extended value = 0;
    NumberTextFault fault;
    if (!tryReadNumber(text, separator, value, fault))
        throw CommandError::notANumber(text, fault);
    return value;
}

std::string writeNumber(Extended value, DecimalSeparator separator) {
    const ExtendedPrecision precision;
    if (!std::isfinite(value))
        throw CommandError(ErrorKind::InvalidOperation);
    if (value == 0)
        return "0";
    return layOut(value < 0, roundTo15Digits(std::fabs(value)), separator);
}

} // namespace samplestat
