#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace samplestat {

// Characters that a number copied from a document or a spreadsheet may hold and that look like
// part of it, or like nothing, on screen, though number text does not read them.

// A character of UTF-8 text, with its place.
struct TextCharacter {
    char32_t code;
    std::size_t offset; // in bytes
    std::size_t length;
};

// The characters of UTF-8 text; a byte that is not part of well-formed UTF-8 stands for
// itself, as U+FFFD.
std::vector<TextCharacter> charactersOf(std::string_view text);
// The 1-based position of the character at a byte offset (one past the last at the end).
int characterPosition(std::string_view text, std::size_t offset);
// The character as UTF-8.
std::string utf8(char32_t character);

// The minus sign (U+2212) and the dashes and hyphens that stand for it.
bool isDash(char32_t c);
// The spaces that group digits by threes: the space and the no-break, narrow no-break, thin and
// figure spaces.
bool isGroupingSpace(char32_t c);
// A character that takes no visible room of its own, or looks like a space: the control
// characters, the no-break and typographic spaces, the zero-width and direction marks, the
// byte order mark.
bool isInvisible(char32_t c);
bool isQuote(char32_t c);
// A Latin, Greek or Cyrillic letter.
bool isLetter(char32_t c);

// The text with ASCII spaces around it taken off.
std::string_view trimmedSpaces(std::string_view text);
// The text with every dash that stands for a minus written "-".
std::string withDashesAsMinus(std::string_view text);

// A number whose integer digits are grouped by threes: a sign, one to three digits, then groups
// of three digits each after one space of a single kind, and what follows the digits.
struct GroupedDigits {
    std::string joined; // the text without the grouping spaces
    char32_t space;     // their kind
    std::size_t offset; // the first one's, in bytes
};
// Whether the text, spaces around it aside, is such a number; the plain space counts as a
// grouping space only where plainSpaces says so.
std::optional<GroupedDigits> groupedDigits(std::string_view text, bool plainSpaces = true);

} // namespace samplestat
