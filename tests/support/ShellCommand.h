#pragma once
// Runs a command line through the shell and keeps what it printed, for tests
// of the project's scripts and build tools.

#include <string>

namespace bvtest {

struct ShellCommand {
    /// Its exit status; -1 when it did not exit (a signal ended it).
    int exitCode = -1;
    /// Its standard output and standard error, interleaved.
    std::string output;

    /// Runs command (sh -c) and waits for it.
    static ShellCommand Run(const std::string& command);
};

}  // namespace bvtest
