/*
 * Checks that AutomationPrintf formats its arguments into exactly one captured debug line per
 * call, keeping at most 255 characters and adding a newline only when the text lacks one. Each
 * check reads and clears the capture through OnlyLine, so later calls are checked on their own.
 */
#include "engine/foundation/AutomationPrintf.h"
#include "tests/support/DeviceFixture.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AutomationPrintfTest : public bvtest::DeviceTest {
protected:
    // Expects exactly one captured line and clears the capture. It returns an empty string when
    // nothing was captured, so the comparison fails instead of indexing an empty vector.
    std::string OnlyLine()
    {
        const std::vector<std::string> lines = device::DebugLines();
        EXPECT_EQ(lines.size(), 1u);
        device::ClearDebugLines();
        return lines.empty() ? std::string() : lines[0];
    }
};

TEST_F(AutomationPrintfTest, LongTextKeeps255CharactersAndAddsTheNewline)
{
    const std::string text(300, 'x');
    bv::AutomationPrintf("%s", text.c_str());
    EXPECT_EQ(OnlyLine(), std::string(255, 'x') + "\n");
}

TEST_F(AutomationPrintfTest, LengthsAroundTheLimit)
{
    struct Case {
        size_t letters;
        bool newline;
        size_t keptLetters;
    };
    // Trace: 255 letters plus a newline make 256 characters, cut to 255 letters, and then one
    // newline is appended.
    const Case cases[] = {
        {254, false, 254},
        {255, false, 255},  // the buffer holds 255 + the added newline + terminator
        {256, false, 255},
        {254, true, 254},
        {255, true, 255},  // the cut takes the newline; a new one is added
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letters << (c.newline ? " + newline" : ""));
        const std::string text = std::string(c.letters, 'y') + (c.newline ? "\n" : "");
        bv::AutomationPrintf("%s", text.c_str());
        EXPECT_EQ(OnlyLine(), std::string(c.keptLetters, 'y') + "\n");
    }
}

TEST_F(AutomationPrintfTest, TextEndingInANewlineGetsNoSecond)
{
    bv::AutomationPrintf("Load animation: %s\n", "Tavi");
    EXPECT_EQ(OnlyLine(), "Load animation: Tavi\n");
    bv::AutomationPrintf("ANIM: [%s] frame %d", "Quin", 3);
    EXPECT_EQ(OnlyLine(), "ANIM: [Quin] frame 3\n");
}

TEST_F(AutomationPrintfTest, PercentSignsFromArgumentsPrintLiterally)
{
    // The argument's %d, %s and %n come out as plain text, not as format directives.
    bv::AutomationPrintf("missing %s", "file%d%s%n.wav");
    EXPECT_EQ(OnlyLine(), "missing file%d%s%n.wav\n");
    bv::AutomationPrintf("100%% done");
    EXPECT_EQ(OnlyLine(), "100% done\n");
}

TEST_F(AutomationPrintfTest, EmptyTextPrintsABareNewline)
{
    const char* empty = "";
    bv::AutomationPrintf("%s", empty);
    EXPECT_EQ(OnlyLine(), "\n");
}

TEST_F(AutomationPrintfTest, EveryCallIsOneLine)
{
    bv::AutomationPrintf("a");
    bv::AutomationPrintf("b\n");
    // An inner newline does not split the output: the whole call is still one captured line.
    bv::AutomationPrintf("two\nlines");
    EXPECT_EQ(device::DebugLines(), (std::vector<std::string>{"a\n", "b\n", "two\nlines\n"}));
}

}  // namespace
