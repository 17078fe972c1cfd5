#pragma once

#include <string>
#include <vector>

namespace samplestat::bench {

// What one run of a child process cost, as its parent sees it.
struct ChildRun {
    double wallMs;     // from the spawn to the end of the process
    double shownMs;    // from the spawn to the window shown
    double paintedMs;  // from the spawn to its first complete paint
    double peakRssMiB; // the child's peak resident memory
};

// Runs the program with the arguments in a fresh process and waits for its end. The child
// writes the steady-clock nanoseconds of the window shown and painted on its stdout.
ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments);

} // namespace samplestat::bench
