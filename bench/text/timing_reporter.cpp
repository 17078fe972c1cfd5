#include "timing_reporter.h"

#include <cstdio>
#include <unistd.h>

namespace samplestat::bench {

// In colour only on a terminal, as the library's own default reporter does.
TimingReporter::TimingReporter()
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

void TimingReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const double nanoseconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        // A run that failed or was skipped reports no time (the library's flag for it changed
        // its name between releases; the zero did not).
        if (!(nanoseconds > 0))
            continue;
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
