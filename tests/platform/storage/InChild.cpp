/*
 * Runs a test body in a forked process and carries its report back through a pipe, so that lost
 * privileges or lowered limits end with the child. An empty report means success; an abnormal end
 * adds text to it and so fails the test.
 */
#include "InChild.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace sc::test {

namespace {
// The unprivileged account the checks run as when the tests run as root.
constexpr uid_t kNobody = 65534;
}  // namespace

std::string becomeUnprivileged(const std::filesystem::path& dir) {
    // Groups go first and the user last: after setuid the process is no longer root and could not
    // change its groups.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        return std::string(kSkip) + "cannot drop root privileges";
    }
    if (access(dir.c_str(), W_OK) == 0) return std::string(kSkip) + "the directory stays writable";
    return "";
}

std::string runInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        close(fds[0]);
        std::string report = body();
        std::size_t done = 0;
        while (done < report.size()) {
            ssize_t n = write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0) _exit(2);
            done += static_cast<std::size_t>(n);
        }
        // Skips the parent's exit handlers (test framework, static destructors).
        _exit(0);
    }
    // The parent must close its copy of the write end, or read would never see the end of the
    // output.
    close(fds[1]);
    std::string report;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Waiting comes after draining the pipe, since a child with a report larger than the pipe
    // holds would block in write and never exit.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) report += "child killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        report += "child exited with " + std::to_string(WEXITSTATUS(status));
    return report;
}

}  // namespace sc::test
