#include "line_diagnosis.h"

#include "text_lookalikes.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace samplestat {

namespace {

using Character = TextCharacter;

bool reads(std::string_view text, DecimalSeparator separator) {
    Extended value = 0;
    return tryReadNumber(text, separator, value);
}

std::optional<DecimalSeparator> otherSeparatorReading(std::string_view text,
                                                      DecimalSeparator system) {
    for (const DecimalSeparator other : {DecimalSeparator::point(), DecimalSeparator::comma()})
        if (other != system && reads(text, other))
            return other;
    return std::nullopt;
}

bool readsWithEither(std::string_view text, DecimalSeparator system) {
    return reads(text, system) || otherSeparatorReading(text, system);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text with every character for which `drop` holds taken out.
template <class Drop>
std::string without(const std::vector<Character>& characters, std::string_view text,
                    const Drop& drop) {
    std::string kept;
    for (const Character& c : characters)
        if (!drop(c))
            kept.append(text.substr(c.offset, c.length));
    return kept;
}

// ---- The shapes, each tried on its own ----

std::optional<LineDiagnosis> quoted(std::string_view text, DecimalSeparator separator) {
    const std::string_view inner = trimmedSpaces(text);
    if (inner.empty())
        return std::nullopt;
    const std::vector<Character> innerCharacters = charactersOf(inner);
    const Character& first = innerCharacters.front();
    const Character& last = innerCharacters.back();
    if (innerCharacters.size() < 3 || !isQuote(first.code) || !isQuote(last.code))
        return std::nullopt;
    const std::string_view number =
        trimmedSpaces(inner.substr(first.length, inner.size() - first.length - last.length));
    if (!reads(number, separator))
        return std::nullopt;
    const std::size_t offset = static_cast<std::size_t>(inner.data() - text.data());
    return LineDiagnosis{LineShape::Quoted,  characterPosition(text, offset), first.code, 0, {},
                         std::string(number)};
}

std::optional<LineDiagnosis> dashForMinus(const std::vector<Character>& characters,
                                          std::string_view text, DecimalSeparator separator) {
    const auto dash = std::find_if(characters.begin(), characters.end(),
                                   [](const Character& c) { return isDash(c.code); });
    if (dash == characters.end())
        return std::nullopt;
    const std::string changed = withDashesAsMinus(text);
    if (!reads(changed, separator))
        return std::nullopt;
    return LineDiagnosis{LineShape::DashForMinus,
                         static_cast<int>(dash - characters.begin()) + 1,
                         dash->code,
                         0,
                         {},
                         std::string(trimmedSpaces(changed))};
}

std::optional<LineDiagnosis> groupedThousands(std::string_view text, DecimalSeparator separator) {
    const std::optional<GroupedDigits> grouped = groupedDigits(text);
    if (!grouped || !reads(grouped->joined, separator))
        return std::nullopt;
    return LineDiagnosis{LineShape::GroupedThousands,
                         characterPosition(text, grouped->offset),
                         grouped->space,
                         0,
                         {},
                         grouped->joined};
}

std::optional<LineDiagnosis> severalNumbers(std::string_view text, DecimalSeparator separator) {
    std::vector<char> parts = {'\t', ';', ' ', '|'};
    if (separator != DecimalSeparator::comma())
        parts.push_back(',');
    for (const char part : parts) {
        if (text.find(part) == std::string_view::npos)
            continue;
        int count = 0;
        bool all = true;
        std::size_t begin = 0;
        while (all && begin <= text.size()) {
            std::size_t end = text.find(part, begin);
            if (end == std::string_view::npos)
                end = text.size();
            const std::string_view piece = trimmedSpaces(text.substr(begin, end - begin));
            if (!piece.empty()) {
                all = readsWithEither(piece, separator);
                ++count;
            }
            begin = end + 1;
        }
        if (all && count >= 2)
            return LineDiagnosis{
                LineShape::SeveralNumbers, 0, static_cast<char32_t>(part), count, {}, {}};
    }
    return std::nullopt;
}

std::optional<LineDiagnosis> invisibleCharacter(const std::vector<Character>& characters,
                                                std::string_view text, DecimalSeparator separator) {
    const auto first = std::find_if(characters.begin(), characters.end(),
                                    [](const Character& c) { return isInvisible(c.code); });
    if (first == characters.end())
        return std::nullopt;
    const std::string visible =
        without(characters, text, [](const Character& c) { return isInvisible(c.code); });
    if (!reads(visible, separator))
        return std::nullopt;
    const auto count = std::count_if(characters.begin(), characters.end(),
                                     [](const Character& c) { return isInvisible(c.code); });
    return LineDiagnosis{LineShape::InvisibleCharacter,
                         static_cast<int>(first - characters.begin()) + 1,
                         first->code,
                         static_cast<int>(count),
                         {},
                         std::string(trimmedSpaces(visible))};
}

std::optional<LineDiagnosis> word(const std::vector<Character>& characters) {
    const auto first = std::find_if(characters.begin(), characters.end(),
                                    [](const Character& c) { return c.code != U' '; });
    if (first == characters.end() || !isLetter(first->code))
        return std::nullopt;
    return LineDiagnosis{
        LineShape::Word, static_cast<int>(first - characters.begin()) + 1, first->code, 0, {}, {}};
}

// A number, then what the reading stopped at: the number is the text before it, without an
// exponent's letter and sign that have no digits after them (the "E" of "12,5EUR").
std::optional<LineDiagnosis> unitAfter(std::string_view text, DecimalSeparator separator,
                                       NumberTextFault fault) {
    if (fault.kind != NumberTextFault::Kind::Form || fault.stop == 0 || fault.stop >= text.size())
        return std::nullopt;
    std::size_t cut = fault.stop;
    while (cut > 0 && text[cut - 1] == ' ')
        --cut;
    std::size_t exponent = cut;
    if (exponent > 0 && (text[exponent - 1] == '+' || text[exponent - 1] == '-'))
        --exponent;
    if (exponent > 1 && (text[exponent - 1] == 'E' || text[exponent - 1] == 'e'))
        cut = exponent - 1;
    const std::string_view number = text.substr(0, cut);
    if (!reads(number, separator))
        return std::nullopt;
    const std::string_view unit = trimmedSpaces(text.substr(cut));
    // Digits, or a point or comma before digits, go on a number rather than name a unit.
    const bool goesOn = isDigit(unit[0]) ||
                        ((unit[0] == '.' || unit[0] == ',') && unit.size() > 1 && isDigit(unit[1]));
    if (goesOn)
        return std::nullopt;
    const std::size_t unitOffset = static_cast<std::size_t>(unit.data() - text.data());
    return LineDiagnosis{LineShape::UnitAfter, characterPosition(text, unitOffset), 0, 0,
                         std::string(unit),    std::string(trimmedSpaces(number))};
}

LineDiagnosis unreadable(const std::vector<Character>& characters, std::string_view text,
                         NumberTextFault fault) {
    const int position = characterPosition(text, fault.stop);
    const char32_t character = position <= static_cast<int>(characters.size())
                                   ? characters[static_cast<std::size_t>(position - 1)].code
                                   : 0;
    return {LineShape::Unreadable, position, character, 0, {}, {}};
}

} // namespace

LineDiagnosis diagnoseLine(std::string_view text, DecimalSeparator separator,
                           NumberTextFault fault) {
    const std::vector<Character> characters = charactersOf(text);
    if (const auto other = otherSeparatorReading(text, separator))
        return {LineShape::OtherSeparator, 0, static_cast<char32_t>(other->text()[0]), 0, {}, {}};
    for (const auto& shape : {quoted(text, separator), dashForMinus(characters, text, separator),
                              groupedThousands(text, separator), severalNumbers(text, separator),
                              invisibleCharacter(characters, text, separator), word(characters),
                              unitAfter(text, separator, fault)})
        if (shape)
            return *shape;
    return unreadable(characters, text, fault);
}

} // namespace samplestat
