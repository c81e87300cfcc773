// cmake/GroupedTests.cmake, which registers a test program's cases with CTest
// in groups: every case once, each group run through the group runner; two
// suites whose names make one identifier are an error, not a silent loss;
// and through CTest, a crash in a group names the cases it kept from running
// and runs them alone.

#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bvtest::ShellCommand;
using bvtest::TempDir;

// Runs the grouping over exe, writing dir/tests.cmake; chunk cases a group.
ShellCommand Group(const TempDir& dir, const std::string& exe, int chunk, const std::string& environment = "")
{
    // Every value is wrapped in single quotes for the shell, so paths with spaces survive. PREFIX
    // probe/ is why every expected test name starts with "probe/". SINGLE is passed empty and
    // TIMEOUT is fixed at 60.
    return ShellCommand::Run(std::string("'") + BV_CMAKE_COMMAND + "' -D 'EXE=" + exe + "' -D 'RUNNER=" +
                             BV_RUN_TEST_GROUP + "' -D 'OUT=" +
                             (dir / "tests.cmake") + "' -D PREFIX=probe/ -D CHUNK=" + std::to_string(chunk) +
                             " -D SINGLE= -D TIMEOUT=60 -D 'WORKDIR=" + dir.Path() + "' -D 'ENVIRONMENT=" +
                             environment + "' -P '" + BV_SOURCE_DIR + "/cmake/GroupedTests.cmake'");
}

// A stand-in program whose --gtest_list_tests prints listing.
std::string Lister(const TempDir& dir, const std::string& listing)
{
    // The heredoc delimiter is quoted, so the shell prints the listing as it is, with no
    // expansion. The listing must end in a newline, or "EOF" would not start its own line and the
    // heredoc would never close.
    const std::string exe = dir / "lister.sh";
    TempDir::WriteFile(exe, "#!/bin/sh\ncat <<'EOF'\n" + listing + "EOF\n");
    // A script that cannot be executed would make the grouping's --gtest_list_tests call fail, so
    // the chmod is checked here.
    EXPECT_EQ(ShellCommand::Run("chmod +x '" + exe + "'").exitCode, 0);
    return exe;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // Each search restarts one character past the last match, so overlapping matches are counted
    // too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(GroupedTests, EveryCaseIsRegisteredOnceInGroupsRunThroughTheGroupRunner)
{
    TempDir dir;
    // Pair has three enabled cases, so with a chunk of 2 it splits into 1of2 (A, B) and 2of2 (C).
    // Table/Rows has two cases, which fit one group and so get no NofM suffix. DISABLED_D and the
    // DISABLED_Old suite must vanish, which leaves three add_test calls.
    const std::string exe = Lister(dir,
                                   "Pair.\n  A\n  B\n  C\n  DISABLED_D\n"
                                   "Table/Rows.\n  Each/0  # GetParam() = 1\n  Each/1  # GetParam() = 2\n"
                                   "DISABLED_Old.\n  E\n");
    const ShellCommand grouping = Group(dir, exe, 2);
    ASSERT_EQ(grouping.exitCode, 0) << grouping.output;
    const std::string tests = TempDir::ReadFile(dir / "tests.cmake");
    // In the CMake bracket-argument form, each registered test starts with the runner, then the
    // listed program.
    const std::string runner = std::string("[==[") + BV_RUN_TEST_GROUP + "]==] [==[" + exe + "]==]";
    EXPECT_EQ(Count(tests, "add_test("), 3u) << tests;
    EXPECT_EQ(Count(tests, runner), 3u) << tests;
    EXPECT_EQ(Count(tests, "add_test([==[probe/Pair/1of2]==]"), 1u) << tests;
    EXPECT_EQ(Count(tests, "[==[Pair.A:Pair.B]==]"), 1u) << tests;
    EXPECT_EQ(Count(tests, "add_test([==[probe/Pair/2of2]==]"), 1u) << tests;
    EXPECT_EQ(Count(tests, "[==[Pair.C]==]"), 1u) << tests;
    EXPECT_EQ(Count(tests, "add_test([==[probe/Table/Rows]==]"), 1u) << tests;
    EXPECT_EQ(Count(tests, "[==[Table/Rows.Each/0:Table/Rows.Each/1]==]"), 1u) << tests;
    EXPECT_EQ(Count(tests, "DISABLED"), 0u) << tests;
}

TEST(GroupedTests, TwoSuitesMadeOneIdentifierAreAnError)
{
    TempDir dir;
    // The listing has the parameterised suite Widget/Size and a plain suite Widget_Size. The
    // grouping must refuse them by naming both, and must write no tests.cmake at all.
    const std::string exe = Lister(dir,
                                   "Widget/Size.\n  Fits/0  # GetParam() = 1\n"
                                   "Widget_Size.\n  Grows\n  Shrinks\n");
    const ShellCommand grouping = Group(dir, exe, 10);
    EXPECT_NE(grouping.exitCode, 0) << grouping.output;
    EXPECT_NE(grouping.output.find("suites Widget/Size and Widget_Size"), std::string::npos) << grouping.output;
    EXPECT_FALSE(TempDir::Exists(dir / "tests.cmake"));
}

// CTest over the grouping of the probe program: its four cases in one group.
ShellCommand CTestOverProbe(const std::string& environment)
{
    TempDir dir;
    // A chunk of 10 holds all four probe cases, so CTest sees a single test.
    const ShellCommand grouping = Group(dir, BV_GROUP_PROBE, 10, environment);
    EXPECT_EQ(grouping.exitCode, 0) << grouping.output;
    // A CTestTestfile.cmake that only includes the generated file lets ctest run in the temporary
    // folder without a configured project. --no-tests=error turns an empty registration into a
    // failure.
    TempDir::WriteFile(dir / "CTestTestfile.cmake", "include(\"" + (dir / "tests.cmake") + "\")\n");
    return ShellCommand::Run(std::string("cd '") + dir.Path() + "' && '" + BV_CTEST_COMMAND +
                             "' --output-on-failure --no-tests=error");
}

TEST(GroupedTests, AGroupOfCasesThatPassPasses)
{
    const ShellCommand ctest = CTestOverProbe("");
    EXPECT_EQ(ctest.exitCode, 0) << ctest.output;
    // "out of 1" confirms the four cases ran as one group.
    EXPECT_NE(ctest.output.find("100% tests passed, 0 tests failed out of 1"), std::string::npos) << ctest.output;
}

TEST(GroupedTests, ACrashInAGroupNamesTheCasesItKeptFromRunningAndRunsThemAlone)
{
    // Two variables separated by '|' go through ENVIRONMENT. Probe.Crashes aborts, which keeps
    // Third and Fails from running in the group, and the runner then runs each alone. Fails then
    // fails because BV_PROBE_FAIL is set.
    const ShellCommand ctest = CTestOverProbe("BV_PROBE_CRASH=1|BV_PROBE_FAIL=1");
    EXPECT_NE(ctest.exitCode, 0) << ctest.output;
    EXPECT_NE(ctest.output.find("The program stopped in Probe.Crashes"), std::string::npos) << ctest.output;
    EXPECT_NE(ctest.output.find("before these cases of the group ran: Probe.Third, Probe.Fails"), std::string::npos)
        << ctest.output;
    EXPECT_NE(ctest.output.find("  Probe.Third: passed"), std::string::npos) << ctest.output;
    EXPECT_NE(ctest.output.find("  Probe.Fails: FAILED"), std::string::npos) << ctest.output;
    EXPECT_NE(ctest.output.find("asked to fail"), std::string::npos) << ctest.output;
}

}  // namespace
