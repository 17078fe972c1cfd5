// libFuzzer target over the commands: calculate and the three plot builders on arbitrary lines
// and on the stores they leave. The first input byte picks the decimal separator; the rest is
// one memo, or two split at the first form feed, calculated one after the other on the same
// store, each followed by the three plots. Every property that fails prints the input and
// aborts:
//   - no appended line and no point holds an infinity or a NaN;
//   - a calculation that succeeds leaves the store sorted;
//   - the series holds its points in ascending x, equal x in the order added;
//   - a command fails exactly when a cheap reckoning of its own expects it to, with the
//     message and the lines or points it expects;
//   - the hint of a failed calculation points at the line its message is about.

#include "calculate.h"
#include "command_error.h"
#include "command_reckoning.h"
#include "decimal_parts.h"
#include "empirical_distribution.h"
#include "error_hint.h"
#include "equal_interval_histogram.h"
#include "equal_probability_histogram.h"
#include "failure_report.h"
#include "fuzz_input.h"
#include "memory_sample_list.h"
#include "ordered_points.h"
#include "plot_series.h"
#include "sample_list.h"
#include "written_number.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace samplestat;
using fuzz::escaped;
using fuzz::fail;
using fuzz::FuzzInput;
using fuzz::Outcome;

std::vector<std::string> split(std::string_view text, char at) {
    std::vector<std::string> parts;
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find(at, begin);
        parts.emplace_back(text.substr(begin, end - begin));
        if (end == std::string_view::npos)
            return parts;
        begin = end + 1;
    }
}

// The error a command raised, or nothing.
template <typename Command>
std::optional<std::string> errorOf(const FuzzInput& input, const char* command, Command run) {
    try {
        run();
    } catch (const CommandError& error) {
        return std::string(error.what());
    } catch (const std::exception& error) {
        fail(input, "a command raised something other than CommandError",
             std::string(command) + ": " + error.what());
    }
    return std::nullopt;
}

void checkOutcome(const FuzzInput& input, const char* command, const Outcome& expected,
                  const std::optional<std::string>& error, std::size_t left) {
    if (expected.kind == Outcome::EitherWay)
        return;
    const bool expectedFailure = expected.kind == Outcome::Failure;
    if (error.has_value() != expectedFailure)
        fail(input, "a command's success differs from the reckoning",
             std::string(command) + (error ? " raised " + escaped(*error) : " succeeded") +
                 (expectedFailure ? ", expected " + escaped(expected.message)
                                  : ", expected success"));
    // what() is a C string: a message holding a NUL byte shows only up to it.
    if (error && std::strcmp(error->c_str(), expected.message.c_str()) != 0)
        fail(input, "a command raised another message",
             std::string(command) + " raised " + escaped(*error) + ", expected " +
                 escaped(expected.message));
    if (expected.left && left != *expected.left)
        fail(input, "a command left another number of lines or points",
             std::string(command) + " left " + std::to_string(left) + ", expected " +
                 std::to_string(*expected.left));
}

// ---------------------------------------------------------------------------------------
// Calculate

// The value lines of a report: the series and the four estimates after their labels.
bool isValueLine(std::size_t position) {
    return (position >= 1 && position <= 100) || (position > 100 && position % 2 == 0);
}

void checkAppendedLines(const FuzzInput& input, const std::vector<std::string>& appended) {
    for (std::size_t i = 0; i < appended.size(); ++i) {
        if (fuzz::mentionsNonFinite(appended[i]))
            fail(input, "an appended line names a non-finite value",
                 "line " + std::to_string(i) + ": " + escaped(appended[i]));
        if (!isValueLine(i))
            continue;
        const auto parts = fuzz::decimalPartsOf(appended[i], input.separator);
        if (!parts || !std::isfinite(std::strtold(parts->cText.c_str(), nullptr)))
            fail(input, "an appended value line is not finite number text",
                 "line " + std::to_string(i) + ": " + escaped(appended[i]));
    }
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A line that does not read names the line it quotes; a value beyond a double, a line that
// reads but overflows the store; any other failure, no line. Whatever the failure, the hint
// says something.
void checkCalculationHint(const FuzzInput& input, const CommandError& error, const SampleList& list,
                          int lineCount, const SampleStore& store) {
    ErrorHint hint;
    try {
        hint = errorHint(
            {Command::Calculate, error, list, lineCount, input.separator, store, false, "F5"});
    } catch (const std::exception& raised) {
        fail(input, "the hint of a failed calculation raised", raised.what());
    }
    if (hint.parts.empty())
        fail(input, "a failed calculation has no hint", escaped(error.message()));
    const std::string& message = error.message();
    constexpr std::string_view Unreadable = "' is not a valid floating point value";
    if (endsWith(message, Unreadable)) {
        if (!hint.line || *hint.line < 0 || *hint.line >= SampleSize ||
            "'" + list.line(*hint.line) + std::string(Unreadable) != message)
            fail(input, "the hint names another line than the message quotes", escaped(message));
        return;
    }
    if (!hint.line)
        return;
    Extended value = 0;
    if (message != messages::Overflow || *hint.line < 0 || *hint.line >= SampleSize ||
        !tryReadNumber(list.line(*hint.line), input.separator, value) ||
        !std::isinf(static_cast<double>(value)))
        fail(input, "the hint names a line the failure is not about",
             escaped(message) + " at line " + std::to_string(*hint.line));
}

void runCalculate(const FuzzInput& input, const std::vector<std::string>& lines,
                  SampleStore& store) {
    const Outcome expected = fuzz::reckonCalculate(lines, input.separator);
    testing::MemorySampleList list(lines);
    std::optional<CommandError> raised;
    const auto error = errorOf(input, "calculate", [&] {
        try {
            calculate(list, store, input.separator);
        } catch (const CommandError& failure) {
            raised = failure;
            throw;
        }
    });
    if (raised)
        checkCalculationHint(input, *raised, list, static_cast<int>(lines.size()), store);
    const std::vector<std::string> appended(
        list.lines().begin() + static_cast<std::ptrdiff_t>(lines.size()), list.lines().end());
    checkAppendedLines(input, appended);
    if (!error && !std::is_sorted(store.begin(), store.end()))
        fail(input, "a successful calculation left the store unsorted", "");
    checkOutcome(input, "calculate", expected, error, appended.size());
}

// ---------------------------------------------------------------------------------------
// Plots

// Records the points as they are added; the series' order is checked against a stable sort.
class AddedPoints : public PlotSeries {
public:
    void clear() override { points.clear(); }
    void addPoint(double x, double y) override { points.push_back({x, y}); }
    std::vector<PlotPoint> points;
};

void checkPoints(const FuzzInput& input, const char* command, const std::vector<PlotPoint>& added) {
    OrderedPoints series;
    for (const PlotPoint& p : added) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            fail(input, "a plot added a non-finite point", command);
        series.add(p);
    }
    std::vector<PlotPoint> expected = added;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; });
    if (series.points() != expected)
        fail(input, "the series' points are not in ascending x, equal x as added", command);
}

using Builder = void (*)(const SampleStore&, PlotSeries&);

void runPlot(const FuzzInput& input, const char* command, Builder build, const SampleStore& store,
             const Outcome& expected) {
    AddedPoints series;
    series.addPoint(-1, -1); // a point of an earlier plot, which the builder clears
    const auto error = errorOf(input, command, [&] { build(store, series); });
    checkPoints(input, command, series.points);
    if (!series.points.empty() && series.points.front() == PlotPoint{-1, -1})
        fail(input, "a plot kept the points of the one before", command);
    checkOutcome(input, command, expected, error, series.points.size());
}

void runPlots(const FuzzInput& input, const SampleStore& store) {
    runPlot(input, "empirical distribution", drawEmpiricalDistribution, store,
            {Outcome::Success, "", std::nullopt});
    runPlot(input, "equal-interval histogram", drawEqualIntervalHistogram, store,
            fuzz::reckonEqualIntervalHistogram(store));
    runPlot(input, "equal-probability histogram", drawEqualProbabilityHistogram, store,
            fuzz::reckonEqualProbabilityHistogram(store));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No line may be longer than a sample list gives; run-fuzz.sh passes it as -max_len too.
    constexpr auto MaxInputSize = static_cast<std::size_t>(SampleList::MaxLineLength);
    if (size == 0 || size > MaxInputSize)
        return 0;
    const FuzzInput input = fuzz::fuzzInputOf(data, size);
    const std::size_t formFeed = input.text.find('\f');
    std::vector<std::string_view> memos = {input.text.substr(0, formFeed)};
    if (formFeed != std::string_view::npos)
        memos.push_back(input.text.substr(formFeed + 1));

    SampleStore store{};
    for (const std::string_view memo : memos) {
        runCalculate(input, split(memo, '\n'), store);
        runPlots(input, store);
    }
    return 0;
}
