/*
 * Scans the text once from left to right with a cursor, each step consuming what the grammar
 * allows next, and rejects the text if anything is left over. The digits on both sides of the
 * separator are then joined into one integer, and the exponent is lowered by the number of
 * fraction digits to make up for it.
 */
#include "decimal_parts.h"

#include <algorithm>

namespace samplestat::fuzz {

namespace {

constexpr std::string_view Digits = "0123456789";

// Consumes text from the front.
class Cursor {
public:
    explicit Cursor(std::string_view text) : rest_(text) {}

    std::string_view takeAllOf(std::string_view characters) {
        // When every character matches, the search gives npos, which min turns into the whole
        // length.
        const std::size_t length = std::min(rest_.find_first_not_of(characters), rest_.size());
        const std::string_view taken = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return taken;
    }
    // The first character when it is one of these, else '\0'.
    char takeOneOf(std::string_view characters) {
        if (rest_.empty() || characters.find(rest_[0]) == std::string_view::npos)
            return '\0';
        const char taken = rest_[0];
        rest_.remove_prefix(1);
        return taken;
    }
    bool take(std::string_view prefix) {
        if (!rest_.starts_with(prefix))
            return false;
        rest_.remove_prefix(prefix.size());
        return true;
    }
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// The exponent's scan takes digits while the value is below 500: after leading zeros, any
// three digits, a fourth only when the first three are below 500, never a fifth.
bool exponentScanTakesAll(std::string_view digits) {
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() <= 3)
        return true;
    // Strings of equal length compare as numbers do: "4999" passes, "5000" does not.
    return digits.size() == 4 && digits.substr(0, 3) < "500";
}

// The caller checks the exponent's length first, so the value is at most 4999 and cannot overflow;
// no digits give 0.
long valueOf(std::string_view digits) {
    long value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

std::optional<DecimalParts> decimalPartsOf(std::string_view text, DecimalSeparator separator) {
    Cursor cursor(text);
    cursor.takeAllOf(" ");
    const bool negative = cursor.takeOneOf("+-") == '-';
    const std::string_view integer = cursor.takeAllOf(Digits);
    const bool hasSeparator = cursor.take(separator.text());
    const std::string_view fraction = hasSeparator ? cursor.takeAllOf(Digits) : "";
    // A separator with no digits around it is enough, and reads as zero.
    if (integer.empty() && !hasSeparator)
        return std::nullopt;
    bool negativeExponent = false;
    std::string_view exponent;
    // An E with no digits after it is accepted as exponent 0.
    if (cursor.takeOneOf("Ee") != '\0') {
        negativeExponent = cursor.takeOneOf("+-") == '-';
        exponent = cursor.takeAllOf(Digits);
    }
    cursor.takeAllOf(" ");
    if (!cursor.atEnd() || !exponentScanTakesAll(exponent))
        return std::nullopt;

    std::string n = std::string(integer) + std::string(fraction);
    n.erase(0, std::min(n.find_first_not_of('0'), n.size()));
    DecimalParts parts;
    parts.nDigits = n.size();
    parts.valueDigits = n.find_last_not_of('0') + 1; // 0 when n is empty
    // With a comma as separator, "12,50E3" gives n = "1250" and power 3 - 2 = 1, so cText is
    // "01250e1".
    parts.power = (negativeExponent ? -valueOf(exponent) : valueOf(exponent)) -
                  static_cast<long>(fraction.size());
    // The leading 0 leaves strtold a digit when n is empty, and the sign is kept even for zero.
    parts.cText = (negative ? "-0" : "0") + n + "e" + std::to_string(parts.power);
    return parts;
}

} // namespace samplestat::fuzz
