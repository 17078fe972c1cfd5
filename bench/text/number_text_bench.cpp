// Number text against the C library, in one process: reading beside strtold, writing beside
// snprintf("%.15Lg"), over the same mix of numbers. Ends with the time per number of each
// and the ratios ours / C library.

#include "number_mix.h"
#include "number_text.h"
#include "timing_reporter.h"

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using samplestat::DecimalSeparator;
using samplestat::Extended;
using samplestat::bench::numberMix;

// One iteration goes through the whole mix, so the items are iterations times numbers. The count
// of values serves the readers too, since each text yields one value.
void countNumbers(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() *
                            static_cast<benchmark::IterationCount>(numberMix().values.size()));
}

void readNumberText(benchmark::State& state) {
    // Fetched before the timed loop: the first call to numberMix() builds the mix, which must not
    // count as reading time.
    const auto& texts = numberMix().commaTexts;
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(samplestat::readNumber(text, DecimalSeparator::comma()));
    countNumbers(state);
}

void readStrtold(benchmark::State& state) {
    // The texts with points, because strtold in the "C" locale would stop at a comma and read
    // "1,135" as 1.
    const auto& texts = numberMix().pointTexts;
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    countNumbers(state);
}

void writeNumberText(benchmark::State& state) {
    const auto& values = numberMix().values;
    for (auto _ : state)
        for (const Extended value : values)
            benchmark::DoNotOptimize(samplestat::writeNumber(value, DecimalSeparator::comma()));
    countNumbers(state);
}

void writeSnprintf(benchmark::State& state) {
    const auto& values = numberMix().values;
    // Room for the longest text: a sign, 15 digits, a point, an exponent such as e-4932 and the
    // closing null take 24 bytes.
    char buffer[40];
    for (auto _ : state) {
        for (const Extended value : values) {
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", value));
            // The result kept above is only the length; this makes the compiler treat the buffer's
            // contents as used too.
            benchmark::ClobberMemory();
        }
    }
    countNumbers(state);
}

struct Contender {
    // Both the name registered in main and the key printSummary looks the time up by, so it must
    // be unique.
    const char* name;
    void (*run)(benchmark::State&);
};

// Each of ours beside its C library baseline.
struct Comparison {
    const char* label;
    Contender ours;
    Contender baseline;
};

constexpr Comparison Comparisons[] = {
    {"read", {"read/number_text", readNumberText}, {"read/strtold", readStrtold}},
    {"write", {"write/number_text", writeNumberText}, {"write/snprintf", writeSnprintf}},
};

void printSummary(const samplestat::bench::TimingReporter& reporter) {
    // The reporter's times are per iteration, that is per pass over the mix: with 100 numbers,
    // 5000 ns would print as 50.0 per number.
    const double numbers = static_cast<double>(numberMix().values.size());
    std::printf("\n%-20s %14s   (%zu numbers)\n", "", "ns per number", numberMix().values.size());
    for (const Comparison& comparison : Comparisons)
        for (const Contender& contender : {comparison.ours, comparison.baseline})
            if (const auto ns = reporter.nanosecondsPerIteration(contender.name))
                std::printf("%-20s %14.1f\n", contender.name, *ns / numbers);
    std::printf("\n");
    // Both times cover the same numbers, so their count cancels out. Below 1 ours is faster: 3000
    // ns against 4000 gives 0.750. A pair with either time absent, as when a filter leaves one
    // out, gets no ratio.
    for (const Comparison& comparison : Comparisons) {
        const auto ours = reporter.nanosecondsPerIteration(comparison.ours.name);
        const auto baseline = reporter.nanosecondsPerIteration(comparison.baseline.name);
        if (ours && baseline)
            std::printf("%s ratio: %.3f\n", comparison.label, *ours / *baseline);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The baselines read and write with a point: the "C" locale, whatever the environment.
    std::setlocale(LC_ALL, "C");
    // Takes the library's own flags out of argv, so whatever remains after the program's name is
    // reported as unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const Comparison& comparison : Comparisons)
        for (const Contender& contender : {comparison.ours, comparison.baseline})
            benchmark::RegisterBenchmark(contender.name, contender.run);

    // Collects the times during the run, so the summary can only be printed afterwards.
    samplestat::bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
