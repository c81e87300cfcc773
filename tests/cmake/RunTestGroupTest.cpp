// The group runner, which runs one group of a test program's cases:
// it passes only when every case it names ran and passed (and it learnt how
// the program ended), names a case that no longer exists, and after a crash
// names the cases that did not run and runs each alone.

#include "tests/support/ShellCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bvtest::ShellCommand;

ShellCommand RunGroup(const std::string& cases, const std::string& environment)
{
    return ShellCommand::Run(environment + " '" + BV_RUN_TEST_GROUP + "' '" + BV_GROUP_PROBE + "' '" + cases + "'");
}

TEST(RunTestGroup, PassesOnlyWhenEveryCaseItNamesRanAndPassed)
{
    struct Case {
        const char* what;
        const char* cases;
        const char* environment;
        bool passes;
        std::vector<std::string> said;     // in its output
        std::vector<std::string> unsaid;  // nowhere in its output
    };
    const Case table[] = {
        {"cases that pass", "Probe.First:Probe.Crashes:Probe.Third", "", true, {"[  PASSED  ] 3 tests."},
         {"did not run", "no case named"}},
        {"a filter that selects no case", "Probe.Gone", "", false, {"selected no case named Probe.Gone"}, {}},
        {"a case gone from a group", "Probe.First:Probe.Gone:Probe.Third", "", false,
         {"selected no case named Probe.Gone:", "[  PASSED  ] 2 tests."}, {"alone", "stopped"}},
        {"a case that fails", "Probe.First:Probe.Fails:Probe.Third", "BV_PROBE_FAIL=1", false,
         {"asked to fail", "[  FAILED  ] Probe.Fails"}, {"did not run", "alone", "stopped"}},
        // Started with SIGCHLD ignored, the runner cannot learn how the
        // program ended: never a pass, with the error named.
        {"a case that fails, SIGCHLD ignored", "Probe.First:Probe.Fails", "BV_PROBE_FAIL=1 env --ignore-signal=CHLD",
         false, {"[  FAILED  ] Probe.Fails", "waitpid: No child processes"}, {"alone"}},
        {"cases that pass, SIGCHLD ignored", "Probe.First:Probe.Third", "env --ignore-signal=CHLD", false,
         {"[  PASSED  ] 2 tests.", "waitpid: No child processes"}, {"alone"}},
        {"a crash in the group's last case", "Probe.First:Probe.Crashes", "BV_PROBE_CRASH=1", false,
         {"in Probe.Crashes"}, {"alone"}},
        {"a crash before the group's end", "Probe.First:Probe.Crashes:Probe.Third:Probe.Fails",
         "BV_PROBE_CRASH=1 BV_PROBE_FAIL=1", false,
         {"The program stopped in Probe.Crashes", "before these cases of the group ran: Probe.Third, Probe.Fails.",
          "  Probe.Third: passed", "  Probe.Fails: FAILED", "asked to fail"},
         {"Probe.First: "}},
    };
    for (const Case& c : table) {
        const ShellCommand run = RunGroup(c.cases, c.environment);
        EXPECT_EQ(run.exitCode == 0, c.passes) << c.what << "\n" << run.output;
        for (const std::string& s : c.said)
            EXPECT_NE(run.output.find(s), std::string::npos) << c.what << ": no \"" << s << "\" in\n" << run.output;
        for (const std::string& s : c.unsaid)
            EXPECT_EQ(run.output.find(s), std::string::npos) << c.what << ": \"" << s << "\" in\n" << run.output;
    }
}

}  // namespace
