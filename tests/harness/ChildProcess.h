#pragma once
// Runs a program, or a function in a forked copy of the test, as a child
// process with the test's environment, capturing its standard output and
// error together; a child that outlives the time limit is killed (and
// reported as exit code -1).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace testenv {

struct ChildResult {
    int exitCode = -1; // -1: killed or not started
    std::string output;
};

// Runs `body` in a forked child whose standard output and error are
// captured; the child ends with body's result as its exit code.
template <class Body> ChildResult runForked(Body body, int timeoutSeconds = 60, volatile pid_t* pidOut = nullptr)
{
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        _exit(body());
    }
    close(fds[1]);
    if (pidOut) *pidOut = pid;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char buf[4096];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        int r = poll(&p, 1, 100);
        if (r > 0) {
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            result.output.append(buf, static_cast<std::size_t>(n));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

// A program as the child. pidOut, when given, receives the child's process
// id once it runs.
inline ChildResult runChild(const std::string& program, const std::vector<std::string>& args = {},
                            int timeoutSeconds = 60, volatile pid_t* pidOut = nullptr)
{
    return runForked(
        [&] {
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            return 127;
        },
        timeoutSeconds, pidOut);
}

} // namespace testenv
