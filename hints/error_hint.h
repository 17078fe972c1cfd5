#pragma once

#include "command_error.h"
#include "number_text.h"
#include "sample_list.h"
#include "sample_store.h"

#include <optional>
#include <string>
#include <vector>

namespace samplestat {

// The commands whose errors a hint can explain.
enum class Command {
    Calculate,
    EmpiricalDistribution,
    EqualIntervalHistogram,
    EqualProbabilityHistogram
};

// A piece of a hint: the program's words, or a text it quotes (a number, the user's separator)
// that the box sets apart from the words around it.
struct HintPart {
    std::string text; // UTF-8
    bool quoted = false;

    friend bool operator==(const HintPart&, const HintPart&) = default;
};

// What the window shows beyond a command's message.
struct ErrorHint {
    // The line of the sample list (0-based) the command stopped at; it may lie past the last
    // line when the list is too short.
    std::optional<int> line;
    std::vector<HintPart> parts; // in Russian; empty when the program cannot tell why

    // The hint's text, quotes included.
    std::string text() const;
};

// What the window knows of a command that has failed, right after it.
struct FailedCommand {
    Command command;
    const CommandError& error;
    const SampleList& lines;
    int lineCount; // the list's lines, a line break ending the text not counted
    DecimalSeparator separator;
    const SampleStore& store;
    bool calculated;          // whether a calculation has run to its end since the start
    std::string calculateKey; // the key that presses "Рассчёт", such as "F5"
};

// The line to select and the hint to show for a command's error, from what the failing step
// put in the error's cause. A hint on the decimal separator also counts how the first 100 lines
// are written; a histogram's looks at whether the store was calculated and is in order.
ErrorHint errorHint(const FailedCommand& failed);

} // namespace samplestat
