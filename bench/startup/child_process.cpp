/*
 * Spawns a program with its stdout on a pipe, drains that pipe to its end, then reaps the child
 * for its exit status and resource usage. Reading comes before waiting because a child that fills
 * the pipe would block on its write and never exit.
 */
#include "child_process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

extern char** environ;

namespace samplestat::bench {

namespace {

using Clock = std::chrono::steady_clock;

long long nanoseconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

std::string readAll(int descriptor) {
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

} // namespace

FinishedChild runToEnd(const std::string& program, const std::vector<std::string>& arguments) {
    // These pointers borrow from program and arguments, so both must stay unchanged until the
    // spawn.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);

    const Clock::time_point spawned = Clock::now();
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or readAll would never see end of file.
    close(output[1]);
    if (failed != 0) {
        close(output[0]);
        throw std::runtime_error("cannot start " + program);
    }
    std::string written = readAll(output[0]);
    close(output[0]);
    int status = 0;
    rusage usage{};
    // A signal can interrupt the wait, so EINTR tries again; wait4 gives the usage of this one
    // child.
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            throw std::runtime_error("cannot wait for " + program);
    const Clock::time_point ended = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the child failed: " + program);
    // Linux counts ru_maxrss in KiB, so 51200 becomes 50 MiB.
    return {std::move(written), nanoseconds(spawned), nanoseconds(ended),
            static_cast<double>(usage.ru_maxrss) / 1024};
}

} // namespace samplestat::bench
