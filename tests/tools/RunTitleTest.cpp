// tools/lib/run-title.sh, the checks the monkey and the damage runner make of
// a seed's runs: at the default frames and lock limit, a round that never
// ends fails its seed and is named in the scene where the lock held, while
// the longest lock that play shows passes.

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace {

// Runs a bash script in the source folder after sourcing the library;
// returns what it printed.
std::string RunWithLibrary(const std::string& script)
{
    bvtest::TempDir dir;
    const std::string file = dir / "script.sh";
    bvtest::TempDir::WriteFile(file, ". tools/lib/run-title.sh\n" + script);
    const std::string command = std::string("cd '") + BV_SOURCE_DIR + "' && bash '" + file + "'";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int rc = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << script << "\n" << out;
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

struct Defaults {
    uint32_t run0 = 0;  // frames of each run
    uint32_t run1 = 0;
    double lockSeconds = 0;
};

Defaults DefaultRuns()
{
    std::istringstream in(RunWithLibrary("FRAMES=$RUN_TITLE_FRAMES\n"
                                         "echo $(run_title_frames 0) $(run_title_frames 1) $RUN_TITLE_LOCK_SECONDS\n"));
    Defaults d;
    in >> d.run0 >> d.run1 >> d.lockSeconds;
    EXPECT_TRUE(in && d.run0 > 0 && d.run1 > 0 && d.lockSeconds > 0);
    return d;
}

// A run's status.txt: from each part's first frame on, lines alike, up to
// the run's last frame.
struct StatusPart {
    uint32_t from;
    const char* rest;
};
std::string Status(uint32_t frames, std::initializer_list<StatusPart> parts)
{
    std::string out;
    const StatusPart* part = parts.begin();
    for (uint32_t frame = 0; frame < frames; ++frame) {
        while (part + 1 != parts.end() && (part + 1)->from <= frame)
            ++part;
        out += std::to_string(frame) + " " + part->rest + "\n";
    }
    return out;
}

struct Verdict {
    std::string lockSeconds;
    std::string lockScene;
    std::string why;
};

// run_title_locks on the two runs' status files, at the default limit.
Verdict JudgeLocks(const std::string& run0, const std::string& run1)
{
    bvtest::TempDir dir;
    bvtest::TempDir::WriteFile(dir / "run0/status.txt", run0);
    bvtest::TempDir::WriteFile(dir / "run1/status.txt", run1);
    const std::string out = RunWithLibrary("LOCK_SECONDS=$RUN_TITLE_LOCK_SECONDS\nrun_title_locks '" + dir.Path() +
                                           "'\necho \"$RUN_LOCK_S\"; echo \"$RUN_LOCK_SCENE\"; echo \"$RUN_WHY\"\n");
    std::istringstream in(out);
    Verdict v;
    std::getline(in, v.lockSeconds);
    std::getline(in, v.lockScene);
    std::getline(in, v.why);
    return v;
}

// Rock hopping with the unlock after its question taken away: the title
// shown, the main menu, the way through the exploration, and from its
// fade-out on input locked for good, as each run of such a seed went.
std::string RoundThatNeverEnds(uint32_t frames)
{
    return Status(frames, {{0, "11 I C"},
                           {24, "-"},
                           {41, "11 L C"},
                           {62, "10 L C"},
                           {79, "10 I C"},
                           {204, "10 L C"},
                           {224, "31 L -"},
                           {241, "31 I -"},
                           {501, "31 L -"},
                           {601, "12 L -"},
                           {618, "12 I -"},
                           {627, "12 L -"},
                           {775, "13 L -"}});
}

TEST(RunTitleLockCheck, AtTheDefaultsARoundThatNeverEndsFailsItsSeedInTheSceneItHoldsIn)
{
    const Defaults d = DefaultRuns();
    const Verdict v = JudgeLocks(RoundThatNeverEnds(d.run0), RoundThatNeverEnds(d.run1));
    EXPECT_EQ(v.lockScene, "13");
    const uint32_t longer = d.run1 > d.run0 ? 1 : 0;
    const uint32_t frames = longer ? d.run1 : d.run0;
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.1f", (frames - 627) / 30.0);
    EXPECT_EQ(v.why, std::string("input locked ") + seconds + " s outside cut-scenes in scene 13 (run " +
                         std::to_string(longer) + ", frames 627 to " + std::to_string(frames - 1) + ")")
        << "the limit is " << d.lockSeconds << " s, the runs " << d.run0 << " and " << d.run1 << " frames";
}

TEST(RunTitleLockCheck, AtTheDefaultsTheLongestLockOfPlayPasses)
{
    const Defaults d = DefaultRuns();
    // A new player's first run: the title shown, tap training in cut-scenes,
    // then the main menu's tour on a first visit, 18 s locked, and play.
    const std::string firstRun = Status(d.run0, {{0, "11 I C"}, {41, "11 L C"}, {62, "10 L C"}, {212, "31 L -"},
                                                 {212 + 18 * 30, "31 I -"}, {900, "12 I -"}});
    // A long cut-scene locks input as long as it likes.
    const std::string cutScene = Status(d.run1, {{0, "11 L C"}, {d.run1 - 30, "12 I -"}});
    const Verdict v = JudgeLocks(firstRun, cutScene);
    EXPECT_EQ(v.lockSeconds, "18.0");
    EXPECT_EQ(v.lockScene, "31");
    EXPECT_EQ(v.why, "") << "the limit is " << d.lockSeconds << " s";
}

}  // namespace
