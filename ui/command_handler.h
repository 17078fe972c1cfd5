#pragma once

#include <functional>

class QWidget;

namespace samplestat {

// The message shown when memory runs out in a command or an edit.
inline constexpr const char* OutOfMemoryMessage = "Out of memory";

// The top-level handler every command runs through. A command that fails ends at the error; the
// error's message is shown in the error box and the window goes on with whatever the command
// had done before it. Running out of memory is shown the same way.
void runCommand(QWidget* window, const std::function<void()>& command);

} // namespace samplestat
