#include "ratio_reporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// The main of the benchmarks that run the real window: one application, then the benchmarks
// with their ratios to the baseline.
int main(int argc, char** argv) {
    // Off screen unless told otherwise: the window needs no display to be measured.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    samplestat::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
