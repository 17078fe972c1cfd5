#include "ratio_reporter.h"

#include <cstdio>

namespace samplestat::bench {

namespace {

// The figure a run stands for: its median over the repetitions, or its one measurement. A run
// that failed or was skipped reports no time (the library's flag for it changed its name
// between releases; the zero did not) and stands for nothing.
bool isFigure(const benchmark::BenchmarkReporter::Run& run) {
    if (!(run.GetAdjustedRealTime() > 0))
        return false;
    if (run.repetitions > 1)
        return run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate &&
               run.aggregate_name == "median";
    return run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs)
        if (isFigure(run))
            timings_.push_back(
                {run.benchmark_name(), run.GetAdjustedRealTime() /
                                           benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3});
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    if (timings_.empty())
        return;
    std::printf("\n%-40s %12s %8s\n", "run", "ms", "ratio");
    for (const Timing& timing : timings_)
        std::printf("%-40s %12.3f %8.2f\n", timing.name.c_str(), timing.milliseconds,
                    timing.milliseconds / timings_.front().milliseconds);
}

} // namespace samplestat::bench
