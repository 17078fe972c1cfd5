#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace samplestat::bench {

// One start-up in this process: the application, the window the function makes, shown, its
// first complete paint, quit. Writes the steady-clock times (in nanoseconds) of the window
// shown and painted to stdout for the parent; returns the exit code.
int runStartup(const std::function<std::unique_ptr<QWidget>()>& makeWindow, int argc, char** argv);

} // namespace samplestat::bench
