// The host runs the built title library headless with its built-in script:
// logo, title card, then Home where the main menu stands, which hands the
// device back to the system. What the runs leave behind is read back: the
// activity log, the save record kept from run to run, the frames.

#include "tests/support/TempDir.h"
#include "tools/monkey/MonkeyScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

using bvtest::TempDir;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class TitleRunTest : public ::testing::Test {
protected:
    TempDir dir_;

    std::string Root() const { return dir_ / "device"; }
    std::string Out() const { return dir_ / "out"; }
    std::string SavePath() const { return Root() + "/Data/0/TITLE-PACKAGE-00000001/SaveGame.bin"; }

    // One headless run with the built-in script (or the script given); the
    // host's exit code.
    int Run(std::string& output, uint32_t frames = 900, const std::string& script = std::string())
    {
        std::filesystem::remove_all(Out());
        const std::string log = dir_ / "host-output.txt";
        std::string scriptOption;
        if (!script.empty()) {
            const std::string path = dir_ / "script.txt";
            std::ofstream(path) << script;
            scriptOption = " --script '" + path + "'";
        }
        const std::string command = std::string(BV_HOST_PROGRAM) + " --headless --quiet --seed 1000 --frames " + std::to_string(frames) +
                                    scriptOption + " --root '" + Root() + "' --out '" + Out() + "' '" + BV_TITLE_LIBRARY + "' > '" +
                                    log + "' 2>&1";
        const int status = std::system(command.c_str());
        output = TempDir::ReadFile(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    uint32_t SavedWord(size_t offset) const
    {
        const std::string bytes = TempDir::ReadFile(SavePath());
        uint32_t v = 0;
        if (bytes.size() >= offset + 4)
            std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    }
};

TEST_F(TitleRunTest, EachRunLogsTheTitleStartAndExitAndCountsTheStartInTheSaveRecord)
{
    for (uint32_t run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        std::string output;
        ASSERT_EQ(Run(output, 20), 0) << output;
        const std::vector<std::string> log = Lines(TempDir::ReadFile(Out() + "/activity-log.jsonl"));
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log.front().rfind("{\"record\":\"TitleStart\"", 0), 0u) << log.front();
        EXPECT_EQ(log.back().rfind("{\"record\":\"TitleExit\"", 0), 0u) << log.back();
        EXPECT_EQ(TempDir::ReadFile(SavePath()).size(), 404u);
        EXPECT_EQ(TempDir::ReadFile(SavePath() + ".bak").size(), 404u);
        EXPECT_EQ(SavedWord(316), run);
        EXPECT_TRUE(std::filesystem::exists(Out() + "/frame-00000.png"));
    }
}

// Needs the cut-scenes in the scene factory (scenes 11 and 10).
TEST_F(TitleRunTest, BuiltInScriptWalksToTheMainMenuAndLeavesThroughHome)
{
    for (uint32_t run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        std::string output;
        ASSERT_EQ(Run(output), 0) << output;
        EXPECT_NE(output.find("(PopApp)"), std::string::npos) << output;

        const std::vector<std::string> log = Lines(TempDir::ReadFile(Out() + "/activity-log.jsonl"));
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log.front().rfind("{\"record\":\"TitleStart\"", 0), 0u) << log.front();
        EXPECT_EQ(log.back().rfind("{\"record\":\"TitleExit\"", 0), 0u) << log.back();
        EXPECT_NE(log.back().find("\"exitCode\":1"), std::string::npos) << log.back();

        EXPECT_EQ(TempDir::ReadFile(SavePath()).size(), 404u);
        EXPECT_EQ(TempDir::ReadFile(SavePath() + ".bak").size(), 404u);
        EXPECT_EQ(SavedWord(316), run);
        EXPECT_TRUE(std::filesystem::exists(Out() + "/frame-00000.png"));
    }
}

// The title reports each frame's scene, lock and cut-scene; the host logs them
// in status.txt, one line a frame.
TEST_F(TitleRunTest, StatusFollowsTheBuiltInRunThroughTheCutScenesToTheMainMenu)
{
    std::string output;
    ASSERT_EQ(Run(output), 0) << output;
    const std::vector<std::string> lines = Lines(TempDir::ReadFile(Out() + "/status.txt"));
    ASSERT_GT(lines.size(), 400u);
    std::vector<uint32_t> order;
    bool menuTakesInput = false;
    uint32_t cutFrames[2] = {0, 0};
    for (size_t i = 0; i < lines.size(); ++i) {
        unsigned frame = 0, scene = 0;
        char lock = 0, cut = 0;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%u %u %c %c", &frame, &scene, &lock, &cut), 4) << lines[i];
        EXPECT_EQ(frame, i);
        EXPECT_TRUE(lock == 'L' || lock == 'I') << lines[i];
        // The logo and the title card are the cut-scenes (but for a frame of
        // the switch with no scene yet); the menu is not.
        if (cut == 'C')
            ++cutFrames[scene == 11 ? 0 : 1];
        EXPECT_TRUE(cut == '-' || scene == 11 || scene == 10) << lines[i];
        if (order.empty() || order.back() != scene)
            order.push_back(scene);
        if (scene == 31 && lock == 'I')
            menuTakesInput = true;
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{11, 10, 31}));
    EXPECT_TRUE(menuTakesInput);
    EXPECT_GT(cutFrames[0], 30u);
    EXPECT_GT(cutFrames[1], 30u);
    // Home on the main menu takes the title-wide lock until the title leaves.
    EXPECT_NE(lines.back().find(" 31 L -"), std::string::npos) << lines.back();
}

TEST_F(TitleRunTest, StatusHasNoReportForFramesTheTitleSpendsSuspended)
{
    std::string output;
    ASSERT_EQ(Run(output, 20, "5 suspend\n10 resume\n"), 0) << output;
    const std::vector<std::string> lines = Lines(TempDir::ReadFile(Out() + "/status.txt"));
    ASSERT_EQ(lines.size(), 20u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool suspended = i >= 5 && i < 10;
        EXPECT_EQ(lines[i] == std::to_string(i) + " -", suspended) << lines[i];
    }
}

// The monkey's scripts are the host's script format: a bad line would stop
// the host with a usage error before the first frame.
TEST_F(TitleRunTest, HostTakesAMonkeyScript)
{
    const std::string script = bvmonkey::MonkeyScript(3, 0).Write(300);
    std::string output;
    EXPECT_EQ(Run(output, 300, script), 0) << output;
    EXPECT_EQ(Lines(TempDir::ReadFile(Out() + "/status.txt")).size(), 300u);
}

}  // namespace
