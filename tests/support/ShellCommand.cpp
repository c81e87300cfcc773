/*
 * Runs a command through popen with stderr joined to stdout, reads the output to the end, then
 * decodes the pclose status.
 */
#include "tests/support/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/wait.h>

namespace bvtest {

ShellCommand ShellCommand::Run(const std::string& command)
{
    ShellCommand result;
    // With no command, exec redirects the shell's own stderr into the pipe for everything after
    // it.
    FILE* pipe = ::popen(("exec 2>&1; " + command).c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return result;
    }
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // Otherwise exitCode keeps its -1.
    if (status != -1 && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace bvtest
