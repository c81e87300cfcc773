// The host runs the built title library headless with its built-in script:
// logo, title card, then Home where the main menu stands, which hands the
// device back to the system. What the runs leave behind is read back: the
// activity log, the save record kept from run to run, the frames.

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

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

    // One headless run with the built-in script; the host's exit code.
    int Run(std::string& output, uint32_t frames = 900)
    {
        std::filesystem::remove_all(Out());
        const std::string log = dir_ / "host-output.txt";
        const std::string command = std::string(BV_HOST_PROGRAM) + " --headless --quiet --seed 1000 --frames " + std::to_string(frames) +
                                    " --root '" + Root() + "' --out '" + Out() + "' '" + BV_TITLE_LIBRARY + "' > '" +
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

}  // namespace
