// Runs one group of a GoogleTest program's cases, as GroupedTests.cmake
// registers them: one process of the program with a filter naming the cases,
// its output passed through as it comes.
//
//   run_test_group EXE CASES    (CASES joined by ":")
//
// The group fails unless every case it names ran, so a filter that selects no
// case (or fewer than it names) fails too. When the program dies inside a
// case, the cases after it never started: they are named, and each is run
// again in a process of its own, so a crash hides no other result.
//
// A small program rather than a script: it runs once per group, hundreds of
// times a test run, and a script interpreter's start and output handling
// cost more than many of the groups it runs.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
    std::string output;
    /// The exit code, or "signal N" when the program was killed.
    std::string result;
    bool passed = false;
};

/// Runs exe with the filter, stdout and stderr together; echo passes the
/// output through as it comes.
Run RunCases(const std::string& exe, const std::string& cases, bool echo)
{
    Run run;
    int fds[2];
    if (pipe(fds) != 0) {
        run.result = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    const std::string filter = "--gtest_filter=" + cases;
    const pid_t pid = fork();
    if (pid < 0) {
        run.result = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return run;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        const char* args[] = {exe.c_str(), filter.c_str(), "--gtest_color=no", nullptr};
        execv(exe.c_str(), const_cast<char* const*>(args));
        std::fprintf(stderr, "%s: cannot be run: %s\n", exe.c_str(), std::strerror(errno));
        _exit(127);
    }
    close(fds[1]);
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        run.output.append(buffer, size_t(n));
        if (echo) {
            std::fwrite(buffer, 1, size_t(n), stdout);
            std::fflush(stdout);
        }
    }
    close(fds[0]);
    // A wait that fails leaves no status to read, and a zero would pass: it
    // fails the run. It fails where the runner was started with SIGCHLD
    // ignored, as a launcher may leave it: the child is reaped unseen.
    int status = 0;
    pid_t waited;
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited < 0) {
        run.result = std::string("waitpid: ") + std::strerror(errno);
    } else if (WIFEXITED(status)) {
        run.result = std::to_string(WEXITSTATUS(status));
        run.passed = WEXITSTATUS(status) == 0;
    } else {
        run.result = "signal " + std::to_string(WTERMSIG(status));
    }
    return run;
}

enum class Fate { Ran, Died, None };

/// What became of one case in a program's output: it ended (passed, failed
/// or skipped), it started and never ended, or it never started.
Fate CaseFate(const std::string& text, const std::string& name)
{
    if (text.find("[ RUN      ] " + name + "\n") == std::string::npos)
        return Fate::None;
    for (const char* mark : {"[       OK ] ", "[  FAILED  ] ", "[  SKIPPED ] "})
        for (const char* after : {" (", ", where"})
            if (text.find(mark + name + after) != std::string::npos)
                return Fate::Ran;
    return Fate::Died;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos)
            return parts;
        from = at + 1;
    }
}

std::string Join(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& p : parts)
        text += (text.empty() ? "" : ", ") + p;
    return text;
}

int Fail(const std::string& why)
{
    std::printf("\n%s\nThe group failed.\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s EXE CASES\n", argv[0]);
        return 2;
    }
    const std::string exe = argv[1];
    const std::vector<std::string> cases = Split(argv[2], ':');
    const Run run = RunCases(exe, argv[2], true);

    std::vector<std::string> died;
    std::vector<std::string> unrun;
    for (const std::string& c : cases) {
        const Fate fate = CaseFate(run.output, c);
        if (fate == Fate::Died)
            died.push_back(c);
        else if (fate == Fate::None)
            unrun.push_back(c);
    }
    const std::string where = died.empty() ? "" : " in " + Join(died);
    const bool stopped = !run.passed || !died.empty();

    if (unrun.empty())
        return stopped ? Fail(exe + ": " + run.result + where) : 0;
    if (!stopped)
        return Fail("The filter selected no case named " + Join(unrun) +
                    ": the program has none such (renamed or removed since the tests were registered? Build the "
                    "program again).");

    std::printf("\nThe program stopped%s (%s) before these cases of the group ran: %s. Each of them alone:\n",
                where.c_str(), run.result.c_str(), Join(unrun).c_str());
    for (const std::string& c : unrun) {
        const Run alone = RunCases(exe, c, false);
        if (alone.passed && CaseFate(alone.output, c) == Fate::Ran)
            std::printf("  %s: passed\n", c.c_str());
        else
            std::printf("  %s: FAILED (%s)\n%s\n", c.c_str(), alone.result.c_str(), alone.output.c_str());
    }
    std::fflush(stdout);
    return Fail(exe + ": " + run.result + where);
}
