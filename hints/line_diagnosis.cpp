#include "line_diagnosis.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace samplestat {

namespace {

// ---- The line as characters ----

struct Character {
    char32_t code;
    std::size_t offset; // in bytes
    std::size_t length;
};

// A byte that is not part of well-formed UTF-8 stands for itself, as U+FFFD.
std::vector<Character> charactersOf(std::string_view text) {
    std::vector<Character> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        if (length == 4)
            code = lead & 0x07;
        bool wellFormed = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3F);
        }
        if (!wellFormed)
            characters.push_back({0xFFFD, i, 1});
        else
            characters.push_back({code, i, length});
        i += wellFormed ? length : 1;
    }
    return characters;
}

// The 1-based position of the character at a byte offset.
int positionAt(const std::vector<Character>& characters, std::size_t offset) {
    const auto at = std::find_if(characters.begin(), characters.end(),
                                 [&](const Character& c) { return c.offset >= offset; });
    return static_cast<int>(at - characters.begin()) + 1;
}

std::string_view trimmedSpaces(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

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

// ---- The kinds of character a line may hold ----

bool isQuote(char32_t c) {
    return c == U'"' || c == U'\'' || c == U'`' || c == U'«' || c == U'»' || c == U'“' ||
           c == U'”' || c == U'„' || c == U'‘' || c == U'’';
}

bool isDash(char32_t c) {
    return c == U'\u2212' || (c >= U'\u2010' && c <= U'\u2015') || c == U'\uFE63' ||
           c == U'\uFF0D';
}

// The spaces that group digits by threes: the space, the no-break, narrow no-break, thin and
// figure spaces.
bool isGroupingSpace(char32_t c) {
    return c == U' ' || c == U'\u00A0' || c == U'\u202F' || c == U'\u2009' || c == U'\u2007';
}

// A character that takes no visible room of its own, or looks like a space the reading does
// not take for one.
bool isInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xA0 || c == 0xAD || c == 0x034F ||
           c == 0x061C || c == 0x180E || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
           c == 0xFEFF;
}

bool isLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F);
}

// ---- The shapes, each tried on its own ----

std::optional<LineDiagnosis> quoted(const std::vector<Character>& characters,
                                    std::string_view text, DecimalSeparator separator) {
    const std::string_view inner = trimmedSpaces(text);
    if (inner.empty())
        return std::nullopt;
    const std::vector<Character> innerCharacters = charactersOf(inner);
    const Character& first = innerCharacters.front();
    const Character& last = innerCharacters.back();
    if (innerCharacters.size() < 3 || !isQuote(first.code) || !isQuote(last.code))
        return std::nullopt;
    const std::string_view number = trimmedSpaces(
        inner.substr(first.length, inner.size() - first.length - last.length));
    if (!reads(number, separator))
        return std::nullopt;
    const std::size_t offset = static_cast<std::size_t>(inner.data() - text.data());
    return LineDiagnosis{LineShape::Quoted,      positionAt(characters, offset), first.code, 0, {},
                         std::string(number)};
}

std::optional<LineDiagnosis> dashForMinus(const std::vector<Character>& characters,
                                          std::string_view text, DecimalSeparator separator) {
    const auto dash = std::find_if(characters.begin(), characters.end(),
                                   [](const Character& c) { return isDash(c.code); });
    if (dash == characters.end())
        return std::nullopt;
    std::string changed;
    for (const Character& c : characters)
        changed += isDash(c.code) ? std::string("-") : std::string(text.substr(c.offset, c.length));
    if (!reads(changed, separator))
        return std::nullopt;
    return LineDiagnosis{LineShape::DashForMinus,
                         static_cast<int>(dash - characters.begin()) + 1,
                         dash->code,
                         0,
                         {},
                         std::string(trimmedSpaces(changed))};
}

// Digits grouped by threes with one kind of space: a sign, a group of one to three digits,
// then groups of three, each after one such space, and the rest of a number.
std::optional<LineDiagnosis> groupedThousands(std::string_view text,
                                              DecimalSeparator separator) {
    const std::string_view trimmed = trimmedSpaces(text);
    const std::vector<Character> characters = charactersOf(trimmed);
    std::size_t i = 0;
    if (i < characters.size() && (characters[i].code == U'+' || characters[i].code == U'-'))
        ++i;
    const auto digitsFrom = [&](std::size_t from) {
        std::size_t end = from;
        while (end < characters.size() && characters[end].code < 0x80 &&
               isDigit(static_cast<char>(characters[end].code)))
            ++end;
        return end - from;
    };
    std::size_t digits = digitsFrom(i);
    if (digits < 1 || digits > 3)
        return std::nullopt;
    i += digits;
    char32_t space = 0;
    std::size_t firstSpace = 0;
    int groups = 1;
    while (i + 1 < characters.size() && isGroupingSpace(characters[i].code) &&
           (space == 0 || characters[i].code == space) && digitsFrom(i + 1) == 3) {
        if (space == 0) {
            space = characters[i].code;
            firstSpace = i;
        }
        i += 4;
        ++groups;
    }
    if (groups < 2 || (i < characters.size() && characters[i].code < 0x80 &&
                       isDigit(static_cast<char>(characters[i].code))))
        return std::nullopt;
    std::string joined;
    for (std::size_t k = 0; k < characters.size(); ++k)
        if (k >= i || characters[k].code != space)
            joined.append(trimmed.substr(characters[k].offset, characters[k].length));
    if (!reads(joined, separator))
        return std::nullopt;
    const std::size_t leading = static_cast<std::size_t>(trimmed.data() - text.data());
    const int position =
        positionAt(charactersOf(text), leading + characters[firstSpace].offset);
    return LineDiagnosis{LineShape::GroupedThousands, position, space, 0, {}, joined};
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
            return LineDiagnosis{LineShape::SeveralNumbers, 0, static_cast<char32_t>(part),
                                 count, {}, {}};
    }
    return std::nullopt;
}

std::optional<LineDiagnosis> invisibleCharacter(const std::vector<Character>& characters,
                                                std::string_view text,
                                                DecimalSeparator separator) {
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
    return LineDiagnosis{LineShape::Word, static_cast<int>(first - characters.begin()) + 1,
                         first->code, 0, {}, {}};
}

// A number, then what the reading stopped at: the number is the text before it, without an
// exponent's letter and sign that have no digits after them (the "E" of "12,5EUR").
std::optional<LineDiagnosis> unitAfter(const std::vector<Character>& characters,
                                       std::string_view text, DecimalSeparator separator,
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
    const bool goesOn = isDigit(unit[0]) || ((unit[0] == '.' || unit[0] == ',') &&
                                             unit.size() > 1 && isDigit(unit[1]));
    if (goesOn)
        return std::nullopt;
    const std::size_t unitOffset = static_cast<std::size_t>(unit.data() - text.data());
    return LineDiagnosis{LineShape::UnitAfter, positionAt(characters, unitOffset), 0, 0,
                         std::string(unit), std::string(trimmedSpaces(number))};
}

LineDiagnosis unreadable(const std::vector<Character>& characters, NumberTextFault fault) {
    const int position = positionAt(characters, fault.stop);
    const char32_t character =
        position <= static_cast<int>(characters.size())
            ? characters[static_cast<std::size_t>(position - 1)].code
            : 0;
    return {LineShape::Unreadable, position, character, 0, {}, {}};
}

} // namespace

std::string utf8(char32_t c) {
    std::string bytes;
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    return bytes;
}

LineDiagnosis diagnoseLine(std::string_view text, DecimalSeparator separator,
                           NumberTextFault fault) {
    const std::vector<Character> characters = charactersOf(text);
    if (const auto other = otherSeparatorReading(text, separator))
        return {LineShape::OtherSeparator, 0, static_cast<char32_t>(other->text()[0]), 0, {}, {}};
    for (const auto& shape : {quoted(characters, text, separator),
                              dashForMinus(characters, text, separator),
                              groupedThousands(text, separator), severalNumbers(text, separator),
                              invisibleCharacter(characters, text, separator), word(characters),
                              unitAfter(characters, text, separator, fault)})
        if (shape)
            return *shape;
    return unreadable(characters, fault);
}

} // namespace samplestat
