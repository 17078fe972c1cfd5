#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace samplestat::bench {

// Prints to the console as usual and keeps each benchmark's real time per iteration, so the
// same process can compare benchmarks once they have all run.
class TimingReporter : public benchmark::ConsoleReporter {
public:
    TimingReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    // Real nanoseconds per iteration, the median when the benchmark was repeated; nothing when
    // it did not run.
    std::optional<double> nanosecondsPerIteration(const std::string& name) const;

private:
    std::map<std::string, double> medians_;  // over repetitions, when repeated
    std::map<std::string, double> lastRuns_; // the single run otherwise
};

} // namespace samplestat::bench
