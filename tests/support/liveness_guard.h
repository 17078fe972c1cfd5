#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace samplestat::testing {

// Ends the process when one step takes longer than the limit: a hung window never returns to
// the test, so a watcher on a thread of its own reports the step and aborts.
class LivenessGuard {
public:
    using Clock = std::chrono::steady_clock;

    explicit LivenessGuard(Clock::duration limit);
    ~LivenessGuard();
    LivenessGuard(const LivenessGuard&) = delete;
    LivenessGuard& operator=(const LivenessGuard&) = delete;

    // Starts timing a step, described for the report should it hang.
    void begin(std::string step);
    // Ends it and returns how long it took.
    Clock::duration end();

private:
    void watch();

    const Clock::duration limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::optional<Clock::time_point> started_;
    std::string step_;
    std::thread watcher_;
};

} // namespace samplestat::testing
