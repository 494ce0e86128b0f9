// Parts of a test that must run as an ordinary user: permission rules do not
// hold for root, and the tests run as root in CI. The part runs in a child
// process that, when started as root, drops to nobody/nogroup for good.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

struct UnprivilegedRun {
    bool ran = false;   // false: no unprivileged child could be had, `why` says why
    std::string why;
    int exitCode = -1;  // the body's result; 128 + N when signal N ended it
};

// Who the body runs as: nobody and nogroup when this process is root, this
// process's own user and group otherwise.
uid_t UnprivilegedUid();
gid_t UnprivilegedGid();

// Runs `body` in a child process as this process's own user (for limits
// that must not reach the test itself); the body's result, or 128 + N when
// signal N ended it, or -1 when no child could be had.
int RunInChild(const std::function<int()>& body);

// Runs `body` in a child process as UnprivilegedUid() with no supplementary
// groups; the child ends with the body's result.
UnprivilegedRun RunUnprivileged(const std::function<int()>& body);
