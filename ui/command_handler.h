#pragma once

#include "command_error.h"
#include "error_hint.h"

#include <functional>
#include <optional>

class QWidget;

namespace samplestat {

// The message shown when memory runs out in a command or an edit.
inline constexpr const char* OutOfMemoryMessage = "Out of memory";

// Tells why a command failed: the line it stopped at and the hint under its message.
using ExplainError = std::function<ErrorHint(const CommandError&)>;

// Puts what a command made into the window: the lines into the memo, the points into the chart.
using HandOver = std::function<void()>;

// The top-level handler every command runs through. A command that fails ends at the error.
// Either way, handOver then puts into the window what the command had made, so the window goes
// on with whatever the command had done before an error. A failed command's message is shown
// in the error box, with the hint `explain` gives below it; running out of memory, in the
// command or in the hand-over, is shown the same way. Once the box is closed, returns the line
// the failed command stopped at, if it stopped at one.
std::optional<int> runCommand(QWidget* window, const std::function<void()>& command,
                              const HandOver& handOver = {}, const ExplainError& explain = {});

} // namespace samplestat
