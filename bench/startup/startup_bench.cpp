// Start-up of samplestat's window against the toolkit's floor, a bare window of the same
// widgets built from Qt alone. Each run is a fresh process, this program started again with
// "--child <window>": the application, the window shown, its first complete paint, quit. The
// two kinds run alternately; the medians and their ratios are printed.
//
// Usage: startup_bench [runs of each, default 21]. Meant from the release preset:
//   cmake --preset release && cmake --build build/release --target startup_bench

#include "child_process.h"
#include "startup_run.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace samplestat::bench {
namespace {

constexpr std::array<const char*, 2> Windows = {"samplestat", "floor"};
// The targets: samplestat may cost this much more than the floor.
constexpr double StartupTarget = 1.15;
constexpr double MemoryTarget = 1.2;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Medians {
    double wallMs, shownMs, paintedMs, peakRssMiB;
};

Medians mediansOf(const std::vector<ChildRun>& runs) {
    const auto of = [&runs](double ChildRun::*field) {
        std::vector<double> values;
        for (const ChildRun& run : runs)
            values.push_back(run.*field);
        return median(values);
    };
    return {of(&ChildRun::wallMs), of(&ChildRun::shownMs), of(&ChildRun::paintedMs),
            of(&ChildRun::peakRssMiB)};
}

void printRow(const char* name, const Medians& m) {
    std::printf("%-12s %10.1f %10.1f %12.1f %14.1f\n", name, m.wallMs, m.shownMs, m.paintedMs,
                m.peakRssMiB);
}

int compare(int runs) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // unless told otherwise: no display needed
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const auto start = [&self](const char* window) { return runChild(self, {"--child", window}); };
    for (const char* window : Windows) // warm-up: the libraries into the page cache
        start(window);

    std::array<std::vector<ChildRun>, 2> results;
    for (int run = 0; run < runs; ++run)
        for (std::size_t k = 0; k < Windows.size(); ++k) {
            const std::size_t window = run % 2 == 0 ? k : Windows.size() - 1 - k; // ABBA order
            results[window].push_back(start(Windows[window]));
        }

    const Medians app = mediansOf(results[0]);
    const Medians floor = mediansOf(results[1]);
    std::printf("start-up to first complete paint and quit, %d fresh processes of each, "
                "alternating (QT_QPA_PLATFORM=%s); medians:\n",
                runs, std::getenv("QT_QPA_PLATFORM"));
    std::printf("%-12s %10s %10s %12s %14s\n", "", "wall ms", "shown ms", "painted ms",
                "peak RSS MiB");
    printRow("samplestat", app);
    printRow("floor", floor);
    std::printf("%-12s %10.3f %10.3f %12.3f %14.3f\n", "ratio", app.wallMs / floor.wallMs,
                app.shownMs / floor.shownMs, app.paintedMs / floor.paintedMs,
                app.peakRssMiB / floor.peakRssMiB);
    const double startup = app.wallMs / floor.wallMs;
    const double memory = app.peakRssMiB / floor.peakRssMiB;
    std::printf("start-up %.3f x the floor (target %.2f): %s; memory %.3f x (target %.2f): %s\n",
                startup, StartupTarget, startup <= StartupTarget ? "met" : "MISSED", memory,
                MemoryTarget, memory <= MemoryTarget ? "met" : "MISSED");
    return 0;
}

} // namespace
} // namespace samplestat::bench

int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "--child")
        return samplestat::bench::runStartup(argv[2], argc, argv);
    return samplestat::bench::compare(argc > 1 ? std::stoi(argv[1]) : 21);
}
