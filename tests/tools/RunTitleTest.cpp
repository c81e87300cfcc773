// tools/lib/run-title.sh, the checks the monkey and the damage runner make of
// a seed's runs: at the default frames and lock limit, a round that never
// ends fails its seed and is named in the scene where the lock held, while
// the longest lock that play shows passes; a lock that begins as a run ends
// is judged to its end; a crash or a sanitizer's report is named where it
// happened.

#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>

namespace {

// Runs a bash script in the source folder after sourcing the library;
// returns what it printed.
std::string RunWithLibrary(const std::string& script)
{
    bvtest::TempDir dir;
    const std::string file = dir / "script.sh";
    bvtest::TempDir::WriteFile(file, ". tools/lib/run-title.sh\n" + script);
    const bvtest::ShellCommand run =
        bvtest::ShellCommand::Run(std::string("cd '") + BV_SOURCE_DIR + "' && bash '" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << script << "\n" << run.output;
    std::string out = run.output;
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

struct Defaults {
    uint32_t run0 = 0;  // frames of each run
    uint32_t run1 = 0;
    double lockSeconds = 0;
    uint32_t runOn = 0;  // frames a locked run goes on past its last
};

Defaults DefaultRuns()
{
    std::istringstream in(RunWithLibrary(
        "LOCK_SECONDS=$RUN_TITLE_LOCK_SECONDS\n"
        "echo $(run_title_frames 0 $RUN_TITLE_FRAMES) $(run_title_frames 1 $RUN_TITLE_FRAMES) $LOCK_SECONDS "
        "$(run_title_run_on)\n"));
    Defaults d;
    in >> d.run0 >> d.run1 >> d.lockSeconds >> d.runOn;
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

// The runs as the host writes them: a run locked at its last frame goes on
// for the run-on's frames.
TEST(RunTitleLockCheck, AtTheDefaultsARoundThatNeverEndsFailsItsSeedInTheSceneItHoldsIn)
{
    const Defaults d = DefaultRuns();
    const uint32_t longer = d.run1 > d.run0 ? 1 : 0;
    const uint32_t frames = (longer ? d.run1 : d.run0) + d.runOn;
    const Verdict v = JudgeLocks(RoundThatNeverEnds(d.run0 + d.runOn), RoundThatNeverEnds(d.run1 + d.runOn));
    EXPECT_EQ(v.lockScene, "13");
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.1f", (frames - 627) / 30.0);
    EXPECT_EQ(v.why, std::string("input locked ") + seconds + " s outside cut-scenes in scene 13 (run " +
                         std::to_string(longer) + ", frames 627 to " + std::to_string(frames - 1) + ")")
        << "the limit is " << d.lockSeconds << " s, the runs " << d.run0 << " and " << d.run1 << " frames";

    // A round that stops ending in a run's last second, after a minute of play.
    const uint32_t from = d.run0 - 30;
    const std::string late = Status(d.run0 + d.runOn, {{0, "11 I C"}, {600, "16 I -"}, {from, "16 L -"}});
    const Verdict lateVerdict = JudgeLocks(late, Status(d.run1, {{0, "11 I C"}}));
    std::snprintf(seconds, sizeof seconds, "%.1f", (d.run0 + d.runOn - from) / 30.0);
    EXPECT_EQ(lateVerdict.why, std::string("input locked ") + seconds + " s outside cut-scenes in scene 16 (run 0, frames " +
                                   std::to_string(from) + " to " + std::to_string(d.run0 + d.runOn - 1) + ")")
        << "the limit is " << d.lockSeconds << " s, the run-on " << d.runOn << " frames";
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

// run_title_play with the host on its test application as the title: R
// locks its input for 40 updates, L for good. A lock that begins in a run's
// last frames is judged to its end, past the run's frames: one of play
// passes, one that never ends fails in the run and scene it held in.
TEST(RunTitlePlay, ALockBegunAtARunsEndIsJudgedToItsEnd)
{
    bvtest::TempDir dir;
    const std::string build = dir / "build";
    ASSERT_EQ(bvtest::ShellCommand::Run("mkdir -p '" + build + "' && ln -s '" + BV_HOST_PROGRAM + "' '" + build +
                                        "/host' && ln -s '" + BV_HOST_TEST_APP + "' '" + build + "/libtitle.so'")
                  .exitCode,
              0);
    const std::string r = "28 R\n29 none\n";
    const std::string l = "28 L\n29 none\n";
    const struct {
        std::string run0;
        std::string run1;
        const char* verdict;
    } cases[] = {
        {r, r, "1.3 1 | "},
        {r, l, "3.1 1 | input locked 3.1 s outside cut-scenes in scene 1 (run 1, frames 28 to 119)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run1);
        const std::string seed = dir / "seed";
        bvtest::TempDir::WriteFile(seed + "/run0/script.txt", c.run0);
        bvtest::TempDir::WriteFile(seed + "/run1/script.txt", c.run1);
        // Runs of 30 frames against a limit of 2 s.
        EXPECT_EQ(RunWithLibrary("BUILD='" + build + "' LOCK_SECONDS=2\nrun_title_play '" + seed + "' 1 '" +
                                 (dir / "title") + "' 1000 60\necho \"$RUN_LOCK_S $RUN_LOCK_SCENE | $RUN_WHY\"\n"),
                  c.verdict);
        ASSERT_EQ(bvtest::ShellCommand::Run("rm -rf '" + seed + "'").exitCode, 0);
    }
}

TEST(RunTitleReport, NamesTheErrorAndTheFirstFrameOfOursWithItsFileAndLine)
{
    const std::string src = BV_SOURCE_DIR;
    // The title's frames as the sanitizer build names them: from the build
    // folder, or whole paths.
    const std::string title = "    #1 0x7fb5418871c7 in game::A2QuestionManager::SetupQuestion() "
                              "../../common/activity/a2/A2QuestionManager.cpp:182\n"
                              "    #2 0x7fb5419b8cb0 in bvfw::QuestionManager::SetState(bvfw::QuestionManager::eState) "
                              "../../framework/QuestionManager.cpp:222\n";
    const std::string whole = "    #1 0x7fb5419b8cb0 in bvfw::QuestionManager::SetState(bvfw::QuestionManager::eState) " +
                              src + "/framework/QuestionManager.cpp:222:7\n";
    struct Case {
        const char* what;
        std::string stderrText;
        std::string report;
    };
    const Case cases[] = {
        {"a segfault, its first frame in the C library",
         "host: starting\nAddressSanitizer:DEADLYSIGNAL\n=================================================================\n"
         "==12002==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000008 (pc 0x7fb5418871c7 bp 0x7ffee744a810 "
         "sp 0x7ffee744a7b0 T0)\n==12002==The signal is caused by a WRITE memory access.\n"
         "    #0 0x7fb53f0c1c4e in __memmove_avx_unaligned_erms ../sysdeps/x86_64/multiarch/memmove-vec-unaligned-erms.S:314\n" +
             title + "\nAddressSanitizer can not provide additional info.\n",
         "ERROR: AddressSanitizer: SEGV on unknown address 0x000000000008 at game::A2QuestionManager::SetupQuestion() "
         "common/activity/a2/A2QuestionManager.cpp:182"},
        {"an overflow found in the sanitizer's own copy",
         "==9==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000010 at pc 0x5629ef7402c4 bp 0x7ffe3c64f280 "
         "sp 0x7ffe3c64f278\nWRITE of size 8 at 0x602000000010 thread T0\n"
         "    #0 0x7f8d6d0b89cf in __interceptor_memcpy "
         "../../../../src/libsanitizer/sanitizer_common/sanitizer_common_interceptors.inc:827\n" +
             whole + "SUMMARY: AddressSanitizer: heap-buffer-overflow\n",
         "ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000010 at "
         "bvfw::QuestionManager::SetState(bvfw::QuestionManager::eState) framework/QuestionManager.cpp:222"},
        {"a leak",
         "==9==ERROR: LeakSanitizer: detected memory leaks\n\nDirect leak of 24 byte(s) in 1 object(s) allocated from:\n"
         "    #0 0x7f8d6d0b99a7 in operator new(unsigned long) ../../../../src/libsanitizer/asan/asan_new_delete.cpp:99\n" +
             title,
         "ERROR: LeakSanitizer: detected memory leaks at game::A2QuestionManager::SetupQuestion() "
         "common/activity/a2/A2QuestionManager.cpp:182"},
        {"undefined behaviour, where it says it is",
         "../../common/activity/a2/A2QuestionManager.cpp:182:82: runtime error: store to null pointer of type 'int'\n" +
             title,
         "../../common/activity/a2/A2QuestionManager.cpp:182:82: runtime error: store to null pointer of type 'int' at "
         "game::A2QuestionManager::SetupQuestion() common/activity/a2/A2QuestionManager.cpp:182"},
        {"a crash in no code of ours: its first frame with a file (frames after the report are another's)",
         "AddressSanitizer:DEADLYSIGNAL\n==9==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000000 (pc 0x1 T0)\n"
         "    #0 0x7f0 in lp_rast_shade_tile (/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so+0x1234)\n"
         "    #1 0x7f1 in lp_rast_begin ../src/gallium/drivers/llvmpipe/lp_rast.c:120\n"
         "SUMMARY: AddressSanitizer: SEGV\n" +
             title,
         "ERROR: AddressSanitizer: SEGV on unknown address 0x000000000000 at lp_rast_begin "
         "../src/gallium/drivers/llvmpipe/lp_rast.c:120"},
        {"no frame at all", "AddressSanitizer:DEADLYSIGNAL\nAddressSanitizer: nested bug in the same thread, aborting.\n",
         "AddressSanitizer:DEADLYSIGNAL"},
        {"a clean run", "host: starting\nhost: 3600 frames\n", ""},
    };
    for (const Case& c : cases) {
        bvtest::TempDir dir;
        bvtest::TempDir::WriteFile(dir / "stderr.txt", c.stderrText);
        EXPECT_EQ(RunWithLibrary("BUILD=build/test\nrun_title_report '" + (dir / "stderr.txt") + "'\n"), c.report)
            << c.what;
    }
}

}  // namespace
