#include "timing_reporter.h"

#include <cstdio>
#include <unistd.h>

namespace samplestat::bench {

// In colour only on a terminal, as the library's own default reporter does.
TimingReporter::TimingReporter()
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

void TimingReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const double nanoseconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Iteration)
            lastRuns_[name] = nanoseconds;
        else if (run.aggregate_name == "median")
            medians_[name] = nanoseconds;
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> TimingReporter::nanosecondsPerIteration(const std::string& name) const {
    for (const auto* times : {&medians_, &lastRuns_})
        if (const auto found = times->find(name); found != times->end())
            return found->second;
    return std::nullopt;
}

} // namespace samplestat::bench
