// Start-up of samplestat's window against the toolkit's floor, a bare window of the same
// widgets in a program of its own (startup_floor) that links Qt alone. Each run is a fresh
// process: this program started again with "--child", which starts the window as samplestat
// does (its guarded application, Qt's texts in Russian), or the floor, a plain application;
// each goes through the application, the window shown, its first complete paint, quit. The two run
// in pairs, in alternating order (ABBA); the verdict is the median of the pairs' ratios of the time
// to the first complete paint, which a change of machine load between pairs does not move. It says
// met or missed only when the median's confidence bounds lie on one side of the target.
//
// Usage: startup_bench [pairs, default 101]. Meant from the release preset:
//   cmake --preset release && cmake --build build/release --target startup_bench startup_floor

#include "Unit1.h"
#include "child_process.h"
#include "initial_sample.h"
#include "program_start.h"
#include "startup_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace samplestat::bench {
namespace {

// The targets: samplestat may cost this much more than the floor.
constexpr double StartupTarget = 1.08;
constexpr double MemoryTarget = 1.2;

// The middle of the sorted values, or the mean of the middle two.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// About 95 % confidence bounds on the median, free of any assumed distribution: the order
// statistics 1.96 * sqrt(n) / 2 ranks either side of the middle.
struct Bounds {
    double low, high;
};
Bounds medianBounds(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const double n = static_cast<double>(values.size());
    const auto k =
        static_cast<std::size_t>(std::max(0.0, std::floor((n - 1.96 * std::sqrt(n)) / 2)));
    return {values[k], values[values.size() - 1 - k]};
}

// Met or missed only when the bounds lie on one side of the target.
const char* verdict(const std::vector<double>& ratios, double target) {
    const Bounds bounds = medianBounds(ratios);
    return bounds.high <= target ? "met" : bounds.low > target ? "MISSED" : "too close to call";
}

// What one start-up in a child process cost, as its parent sees it.
struct ChildRun {
    double wallMs;     // from the spawn to the end of the process
    double shownMs;    // from the spawn to the window shown
    double paintedMs;  // from the spawn to its first complete paint
    double peakRssMiB; // the child's peak resident memory
};

double millisecondsBetween(long long fromNs, long long toNs) {
    return static_cast<double>(toNs - fromNs) / 1e6;
}

// Runs the program with the arguments in a fresh process and waits for its end. The child
// writes the steady-clock nanoseconds of the window shown and painted on its stdout.
ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments) {
    const FinishedChild run = runToEnd(program, arguments);
    long long shownAt = 0;
    long long paintedAt = 0;
    if (std::sscanf(run.output.c_str(), "%lld %lld", &shownAt, &paintedAt) != 2)
        throw std::runtime_error("the child reported no times");
    return {millisecondsBetween(run.spawnedNs, run.endedNs),
            millisecondsBetween(run.spawnedNs, shownAt),
            millisecondsBetween(run.spawnedNs, paintedAt), run.peakRssMiB};
}

struct Pair {
    ChildRun app, floor;
};

std::vector<double> each(const std::vector<Pair>& pairs,
                         const std::function<double(const Pair&)>& of) {
    std::vector<double> values;
    for (const Pair& pair : pairs)
        values.push_back(of(pair));
    return values;
}

// Member pointers by alias: clang-format releases disagree on the space after "::*".
using Side = const ChildRun Pair::*;
using Figure = double ChildRun::*;

void printRow(const char* name, const std::vector<Pair>& pairs, Side side) {
    const auto field = [&](Figure f) {
        return median(each(pairs, [&](const Pair& pair) { return pair.*side.*f; }));
    };
    std::printf("%-12s %10.1f %10.1f %12.1f %14.1f\n", name, field(&ChildRun::wallMs),
                field(&ChildRun::shownMs), field(&ChildRun::paintedMs),
                field(&ChildRun::peakRssMiB));
}

int compare(int runs) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // unless told otherwise: no display needed
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string floorProgram = (self.parent_path() / "startup_floor").string();
    const std::string memoText = initialMemoText(DecimalSeparator::comma());
    const auto app = [&self] { return runChild(self.string(), {"--child"}); };
    const auto floor = [&] { return runChild(floorProgram, {memoText}); };
    app(); // warm-up: the libraries into the page cache
    floor();

    std::vector<Pair> pairs;
    for (int run = 0; run < runs; ++run) {
        Pair pair;
        if (run % 2 == 0) {
            pair.app = app();
            pair.floor = floor();
        } else {
            pair.floor = floor();
            pair.app = app();
        }
        pairs.push_back(pair);
    }

    const std::vector<double> startup =
        each(pairs, [](const Pair& p) { return p.app.paintedMs / p.floor.paintedMs; });
    const std::vector<double> memory =
        each(pairs, [](const Pair& p) { return p.app.peakRssMiB / p.floor.peakRssMiB; });
    std::printf("start-up to the first complete paint, %d pairs of fresh processes in "
                "alternating order (QT_QPA_PLATFORM=%s); medians:\n",
                runs, std::getenv("QT_QPA_PLATFORM"));
    std::printf("%-12s %10s %10s %12s %14s\n", "", "wall ms", "shown ms", "painted ms",
                "peak RSS MiB");
    printRow("samplestat", pairs, &Pair::app);
    printRow("floor", pairs, &Pair::floor);
    const Bounds startupBounds = medianBounds(startup);
    const Bounds memoryBounds = medianBounds(memory);
    std::printf("paired ratios of the time to first paint: median %.3f (95 %% bounds %.3f to "
                "%.3f); of peak memory: median %.3f (%.3f to %.3f)\n",
                median(startup), startupBounds.low, startupBounds.high, median(memory),
                memoryBounds.low, memoryBounds.high);
    std::printf("start-up %.3f x the floor (target %.2f): %s; memory %.3f x (target %.2f): %s\n",
                median(startup), StartupTarget, verdict(startup, StartupTarget), median(memory),
                MemoryTarget, verdict(memory, MemoryTarget));
    return 0;
}

// One start-up of samplestat's window, made as the program's own start makes it.
int startWindow(int& argc, char** argv) {
    const auto application = startApplication(argc, argv);
    TForm1 window;
    Form1 = &window; // as main does
    return runStartup(*application, window);
}

} // namespace
} // namespace samplestat::bench

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "--child")
        return samplestat::bench::startWindow(argc, argv);
    return samplestat::bench::compare(argc > 1 ? std::stoi(argv[1]) : 101);
}
