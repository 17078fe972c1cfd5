#pragma once

#include <string>
#include <string_view>

namespace samplestat {

// The text lines the sample is read from and the report is appended to. A line is what lies
// between line breaks, whatever width it is displayed at.
class SampleList {
public:
    // A line longer than this is read as its first MaxLineLength characters.
    static constexpr int MaxLineLength = 4096;

    virtual ~SampleList() = default;
    // Line `index` (0-based) as UTF-8; the empty text past the last line.
    virtual std::string line(int index) const = 0;
    // Appends a new last line. A line break ending the text does not count as a line: the
    // new line takes its place, and the text again ends with a line break.
    virtual void append(std::string_view text) = 0;
};

// A line break is "\n" alone. Text from outside (a file, a paste, a drop, a key) may break its
// lines with CR LF, CR, U+2028 or U+2029 as well, which look like line breaks: this gives the
// text with each of them as one "\n", so that what looks like a line reads as one. UTF-16, the
// text of the window's widgets.
std::u16string withPlainLineBreaks(std::u16string_view text);

// The part of a UTF-8 line a sample list gives: its first SampleList::MaxLineLength characters.
// A character is a code point, so one outside the basic plane (a surrogate pair in UTF-16)
// stays whole; a stray continuation byte goes with the character before it.
std::string_view cutToMaxLineLength(std::string_view line);

} // namespace samplestat
