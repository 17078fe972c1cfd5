#pragma once

#include "command_error.h"
#include "number_text.h"

#include <string>
#include <string_view>

namespace samplestat {

// What a line that does not read as a number most likely is, tried in this order: each but the
// last names a change after which the line reads (with the system's separator, or for several
// numbers with either a point or a comma).
enum class LineShape {
    OtherSeparator,     // a number with the other decimal separator (character)
    Quoted,             // a number in quotes (character: the opening one)
    DashForMinus,       // a number whose minus is a dash such as U+2212 (character, position)
    GroupedThousands,   // digits grouped by threes with a kind of space (character, position)
    SeveralNumbers,     // several numbers (count) parted by a character (character)
    InvisibleCharacter, // a number with invisible characters (the first: character, position;
                        // count)
    Word,               // a text that does not start with a number: a header or a word
    UnitAfter,          // a number followed by a unit or a sign (unit, position)
    Unreadable,         // none of these: the character at position stops the number, or the
                        // text ends too soon (character 0)
};

struct LineDiagnosis {
    LineShape shape = LineShape::Unreadable;
    int position = 0;       // 1-based, in characters
    char32_t character = 0; // the character named
    int count = 0;
    std::string unit;      // UnitAfter: what follows the number, as written
    std::string corrected; // the line as it reads once changed, spaces around it trimmed

    friend bool operator==(const LineDiagnosis&, const LineDiagnosis&) = default;
};

// Looks at a line that did not read as a number with the system's separator; `fault` says
// where its reading stopped.
LineDiagnosis diagnoseLine(std::string_view text, DecimalSeparator separator,
                           NumberTextFault fault);

} // namespace samplestat
