#pragma once
// A forked child that a test kills: killed and waited for, if still running,
// on every way out of the test.

#include <csignal>

#include <sys/types.h>
#include <sys/wait.h>

namespace bvtest {

struct ChildReaper {
    pid_t pid = -1;
    ~ChildReaper()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

}  // namespace bvtest
