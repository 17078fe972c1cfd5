#include "offscreen_platform.h"
#include "ratio_reporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// The main of the Google Benchmark programs that run the real window: one application, then
// the benchmarks with their ratios to the first.
int main(int argc, char** argv) {
    samplestat::bench::useOffscreenPlatformUnlessTold();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    samplestat::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
