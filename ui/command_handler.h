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

// The top-level handler every command runs through. Once the command has ended, showOutput puts
// what it made into the window (its lines into the memo, its points into the chart), also when
// the command failed: that is a step of its own, not a destructor's, since it needs memory. A
// command that fails ends at the error; the error's message is shown in the error box, with the
// hint `explain` gives below it, and the window goes on with whatever the command had done
// before it. Running out of memory, in the command or in showOutput, is shown the same way.
// Once the box is closed, returns the line the failed command stopped at, if it stopped at one.
std::optional<int> runCommand(QWidget* window, const std::function<void()>& command,
                              const std::function<void()>& showOutput = {},
                              const ExplainError& explain = {});

} // namespace samplestat
