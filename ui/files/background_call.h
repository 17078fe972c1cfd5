#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace samplestat {

// Work that may wait on the file system (a network mount that stopped answering), done on a
// thread of its own while the window's thread goes on, and its result handed back to the
// window's thread by its event loop: no event loop runs inside another.

// How a background call ended.
enum class CallEnding {
    Done,       // the work returned in time
    TimedOut,   // the time allowed passed first; the work is left to finish on its own
    NotStarted, // no thread could be made for it
};

// A call that was started. Once it has ended or been cancelled, nothing more is handed over.
class BackgroundCall {
public:
    BackgroundCall() = default;
    explicit BackgroundCall(std::shared_ptr<bool> ended) : ended_(std::move(ended)) {}

    bool pending() const { return ended_ && !*ended_; }
    // The result is no longer wanted: finish is not called.
    void cancel() {
        if (ended_)
            *ended_ = true;
    }

private:
    std::shared_ptr<bool> ended_;
};

// Runs work on a thread of its own and then, on context's thread, finish with how it ended,
// once: after work returned, or once timeLimit has passed, whichever comes first. Nothing is
// called once context is gone. Returns at once; the calls to finish come from the event loop.
// work must not throw.
BackgroundCall callInBackground(std::function<void()> work, std::chrono::milliseconds timeLimit,
                                QObject* context, std::function<void(CallEnding)> finish);

// The same, with work's result handed to done; none when the call did not end in time.
template <class Result>
BackgroundCall callInBackground(std::function<Result()> work, std::chrono::milliseconds timeLimit,
                                QObject* context,
                                std::function<void(std::optional<Result>, CallEnding)> done) {
    // Written by the work's thread before it hands over, read by the window's thread after.
    auto result = std::make_shared<std::optional<Result>>();
    return callInBackground(
        [work = std::move(work), result] { *result = work(); }, timeLimit, context,
        [done = std::move(done), result](CallEnding ending) {
            done(ending == CallEnding::Done ? std::move(*result) : std::nullopt, ending);
        });
}

} // namespace samplestat
