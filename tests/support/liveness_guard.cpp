/*
 * A watcher thread sleeps until a step begins, then until that step's deadline, and aborts the
 * process if the step is still running. The mutex guards the step, its start time and the stop
 * flag, and begin and the destructor wake the watcher after changing them.
 */
#include "liveness_guard.h"

#include <cstdio>
#include <cstdlib>

namespace samplestat::testing {

// The thread starts here, so watcher_ has to stay the last member declared, after those that
// watch() uses.
LivenessGuard::LivenessGuard(Clock::duration limit)
    : limit_(limit), watcher_([this] { watch(); }) {}

LivenessGuard::~LivenessGuard() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    watcher_.join();
}

void LivenessGuard::begin(std::string step) {
    {
        const std::lock_guard lock(mutex_);
        step_ = std::move(step);
        started_ = Clock::now();
    }
    wake_.notify_one();
}

LivenessGuard::Clock::duration LivenessGuard::end() {
    const std::lock_guard lock(mutex_);
    const Clock::duration taken = started_ ? Clock::now() - *started_ : Clock::duration{};
    started_.reset();
    return taken;
}

void LivenessGuard::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!started_) {
            wake_.wait(lock);
            continue;
        }
        const Clock::time_point deadline = *started_ + limit_;
        // Started and deadline are tested again because end() or a new begin() may have taken the
        // lock just as the wait timed out.
        if (wake_.wait_until(lock, deadline) == std::cv_status::timeout && started_ &&
            Clock::now() >= *started_ + limit_) {
            std::fprintf(stderr, "\nno answer within %lld ms to: %s\n",
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::milliseconds>(limit_).count()),
                         step_.c_str());
            std::fflush(stderr);
            std::abort();
        }
    }
}

} // namespace samplestat::testing
