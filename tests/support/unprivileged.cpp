/*
 * Runs a test body in a forked child and brings its result back as an exit code. RunUnprivileged
 * also opens a pipe on which the child reports why it could not give up root; an empty report
 * means that the body was started. RunInChild skips both the drop and the pipe.
 */
#include "support/unprivileged.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kCannotDrop = 125;

uid_t NobodyUid() {
    const passwd* entry = getpwnam("nobody");
    return entry != nullptr ? entry->pw_uid : 65534;
}

// Falls back from the group to nobody's primary group, then to a fixed number.
gid_t NogroupGid() {
    if (const group* entry = getgrnam("nogroup")) return entry->gr_gid;
    const passwd* nobody = getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_gid : 65534;
}

// In the child: gives up root and checks it cannot be had back. The reason
// of a failure goes to `report`.
bool DropRoot(int report) {
    const char* step = nullptr;
    // The order matters: groups and gid can only be changed while still root, so setuid comes
    // last. The final setuid(0) is a test, and its success counts as failure.
    if (setgroups(0, nullptr) != 0) step = "setgroups";
    else if (setgid(NogroupGid()) != 0) step = "setgid";
    else if (setuid(NobodyUid()) != 0) step = "setuid";
    else if (setuid(0) == 0) step = "setuid(0) still works after dropping root";
    if (step == nullptr) return true;
    const std::string why = std::string(step) + ": " + std::strerror(errno);
    const ssize_t ignored = write(report, why.data(), why.size());
    (void)ignored;
    return false;
}

int StatusOf(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Signal 9 gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The body's result as the child's exit code.
[[noreturn]] void EndWith(const std::function<int()>& body) {
    // Stays the result when the body throws.
    int result = 126;
    try {
        result = body();
    } catch (...) {
    }
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be written twice.
    _exit(result);
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) text.append(buffer, std::size_t(n));
    return text;
}

}  // namespace

uid_t UnprivilegedUid() { return geteuid() == 0 ? NobodyUid() : geteuid(); }
gid_t UnprivilegedGid() { return geteuid() == 0 ? NogroupGid() : getegid(); }

UnprivilegedRun RunUnprivileged(const std::function<int()>& body) {
    UnprivilegedRun run;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        run.why = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        if (geteuid() == 0 && !DropRoot(report[1])) _exit(kCannotDrop);
        // Closed before the body starts, so the parent's ReadAll ends here and the wait for the
        // body happens in StatusOf.
        close(report[1]);
        EndWith(body);
    }
    // Must come before ReadAll, which would otherwise wait for an end that the parent's own write
    // end holds off.
    close(report[1]);
    if (child < 0) {
        run.why = std::string("fork: ") + std::strerror(errno);
        close(report[0]);
        return run;
    }
    run.why = ReadAll(report[0]);
    close(report[0]);
    run.exitCode = StatusOf(child);
    run.ran = run.why.empty();
    if (!run.ran) run.why = "cannot drop root to nobody: " + run.why;
    return run;
}

int RunInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) EndWith(body);
    return child < 0 ? -1 : StatusOf(child);
}
