#pragma once

#include <string>
#include <vector>

namespace samplestat::bench {

// A child process run to its end: what it wrote on its stdout, when it was spawned and when it
// ended (steady-clock nanoseconds), and its peak resident memory.
struct FinishedChild {
    std::string output;
    long long spawnedNs, endedNs;
    double peakRssMiB;
};

// Runs the program with the arguments in a fresh process and waits for its end; throws when it
// cannot start or fails.
FinishedChild runToEnd(const std::string& program, const std::vector<std::string>& arguments);

} // namespace samplestat::bench
