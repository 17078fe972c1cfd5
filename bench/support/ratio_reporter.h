#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace samplestat::bench {

// The console report, followed by each run's time (its median when repeated) as a ratio to
// the first run's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Timing {
        std::string name;
        double milliseconds;
    };
    std::vector<Timing> timings_;
};

} // namespace samplestat::bench
