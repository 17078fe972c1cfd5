#include "text_lookalikes.h"

namespace samplestat {

namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

} // namespace

std::vector<TextCharacter> charactersOf(std::string_view text) {
    std::vector<TextCharacter> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1Fu
                        : length == 3 ? lead & 0x0Fu
                                      : lead & 0x07u;
        bool wellFormed = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (wellFormed) {
            characters.push_back({code, i, length});
            i += length;
        } else {
            characters.push_back({U'\uFFFD', i, 1});
            ++i;
        }
    }
    return characters;
}

int characterPosition(std::string_view text, std::size_t offset) {
    int position = 1;
    for (const TextCharacter& c : charactersOf(text)) {
        if (c.offset >= offset)
            break;
        ++position;
    }
    return position;
}

std::string utf8(char32_t c) {
    std::string bytes;
    const auto byte = [&](char32_t bits) { bytes += static_cast<char>(bits); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
    return bytes;
}

bool isDash(char32_t c) {
    return c == U'\u2212' || (c >= U'\u2010' && c <= U'\u2015') || c == U'\uFE63' || c == U'\uFF0D';
}

bool isGroupingSpace(char32_t c) {
    return c == U' ' || c == U'\u00A0' || c == U'\u202F' || c == U'\u2009' || c == U'\u2007';
}

bool isInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xA0 || c == 0xAD || c == 0x034F ||
           c == 0x061C || c == 0x180E || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
           c == 0xFEFF;
}

bool isQuote(char32_t c) {
    return c == U'"' || c == U'\'' || c == U'`' || c == U'«' || c == U'»' || c == U'“' ||
           c == U'”' || c == U'„' || c == U'‘' || c == U'’';
}

bool isLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF) ||
           (c >= 0x400 && c <= 0x52F);
}

std::string_view trimmedSpaces(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string withDashesAsMinus(std::string_view text) {
    std::string changed;
    for (const TextCharacter& c : charactersOf(text))
        changed += isDash(c.code) ? std::string_view("-") : text.substr(c.offset, c.length);
    return changed;
}

std::optional<GroupedDigits> groupedDigits(std::string_view text, bool plainSpaces) {
    const std::string_view trimmed = trimmedSpaces(text);
    const std::vector<TextCharacter> characters = charactersOf(trimmed);
    const auto digitsFrom = [&](std::size_t from) {
        std::size_t end = from;
        while (end < characters.size() && isDigit(characters[end].code))
            ++end;
        return end - from;
    };
    std::size_t i = 0;
    if (i < characters.size() && (characters[i].code == U'+' || characters[i].code == U'-'))
        ++i;
    const std::size_t leadingDigits = digitsFrom(i);
    if (leadingDigits < 1 || leadingDigits > 3)
        return std::nullopt;
    i += leadingDigits;
    char32_t space = 0;
    std::size_t first = 0;
    while (i + 1 < characters.size() && isGroupingSpace(characters[i].code) &&
           (plainSpaces || characters[i].code != U' ') &&
           (space == 0 || characters[i].code == space) && digitsFrom(i + 1) == 3) {
        if (space == 0) {
            space = characters[i].code;
            first = i;
        }
        i += 4;
    }
    if (space == 0 || (i < characters.size() && isDigit(characters[i].code)))
        return std::nullopt;
    std::string joined;
    for (std::size_t k = 0; k < characters.size(); ++k)
        if (k >= i || characters[k].code != space)
            joined.append(trimmed.substr(characters[k].offset, characters[k].length));
    const auto leading = static_cast<std::size_t>(trimmed.data() - text.data());
    return GroupedDigits{joined, space, leading + characters[first].offset};
}

} // namespace samplestat
