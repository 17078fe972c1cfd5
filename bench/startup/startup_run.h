#pragma once

#include <string_view>

namespace samplestat::bench {

// One start-up in this process, of samplestat's window ("samplestat") or of the floor
// ("floor"): the application, the window shown, its first complete paint, quit. Writes the
// steady-clock times (in nanoseconds) of the window shown and painted to stdout for the
// parent; returns the exit code.
int runStartup(std::string_view window, int argc, char** argv);

} // namespace samplestat::bench
