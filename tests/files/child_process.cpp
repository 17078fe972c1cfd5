#include "child_process.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace samplestat::testing {

ChildEnd runInChild(const std::function<std::string()>& body) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        for (int signal = 1; signal < NSIG; ++signal)
            std::signal(signal, SIG_DFL);
        const std::string output = body();
        const bool written =
            ::write(pipe[1], output.data(), output.size()) == static_cast<ssize_t>(output.size());
        ::_exit(written ? 0 : 2);
    }
    ::close(pipe[1]);
    ChildEnd end;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        end.output.append(chunk, static_cast<size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    end.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

} // namespace samplestat::testing
