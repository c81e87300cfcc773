#include "engine/foundation/AssertionFailed.h"

// This file's assertions go to the handler, as a build with them enabled would.
#define BOOST_ENABLE_ASSERT_HANDLER
#include <boost/assert.hpp>
#include "engine/foundation/GameHost.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/FontManager.h"
#include "engine/input/Input.h"
#include "tests/support/FontBuilder.h"
#include "tests/support/FontFixture.h"
#include "tests/support/PollScript.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kPause = 0x400;

class AssertionFailedTest : public bvtest::FontTest {
protected:
    void SetUp() override
    {
        bvtest::FontTest::SetUp();
        bvtest::FontBuilder b(10);
        b.AddAscii(5, 6, 0, 3);
        b.WriteTo(FontFolder(), "Debug", 7);
        bv::Input::Create(1);
        bv::FontManager::Create();
        bv::DebugOverlay::Create();
        device::KeepPresentedFrames(true);
    }

    // Runs the handler with a script that fails the test (and ends the
    // wait) after too many polls, so a fault cannot hang the suite.
    int Run(std::function<void(int)> script, int limit = 2000)
    {
        bvtest::PollScript poll([&](int n) {
            if (n >= limit) {
                ADD_FAILURE() << "still waiting after " << n << " polls";
                device::PressButtons(kPause);
            }
            script(n);
        });
        boost::assertion_failed("x > 0", "void Step(int)", "Step.cpp", 42L);
        return poll.Polls();
    }
};

TEST_F(AssertionFailedTest, PrintsSixLinesShowsThemInRedAndPresentsAFrame)
{
    device::ClearDebugLines();
    device::PressButtons(kPause);
    const uint32_t frames = device::PresentedFrameCount();
    bv::DebugOverlay::sm_pInstance->AddString(true, bv::Vector3(), "kept");
    Run([](int) {});
    const std::vector<std::string> expected = {
        "ERROR: Assertion failed. Please report this message to a programmer.\n",
        "Expression: x > 0\n",
        "Function: void Step(int)\n",
        "File: Step.cpp\n",
        "Line: 42\n",
        "Press pause button or hold screen for 2 seconds to continue...\n"};
    EXPECT_EQ(device::DebugLines(), expected);
    EXPECT_EQ(device::PresentedFrameCount(), frames + 1);
    // Drawn at once: the one-frame lines are gone, a persistent one stays.
    ASSERT_EQ(bv::DebugOverlay::sm_pInstance->GetScreenStrings().size(), 1u);

    // The red text is on the presented frame: the first line starts at the top left.
    device::Frame frame;
    ASSERT_TRUE(device::LastPresentedFrame(frame));
    bool red = false;
    for (uint32_t y = 10; y < 20; ++y)
        for (uint32_t x = 0; x < 60; ++x)
            red = red || frame.At(x, y) == 0xF800;
    EXPECT_TRUE(red);
}

int Checked(int v)
{
    BOOST_ASSERT(v > 0);
    return v;
}

TEST_F(AssertionFailedTest, TheBoostAssertionMacroReachesTheHandlerAndCarriesOn)
{
    device::ClearDebugLines();
    device::PressButtons(kPause);
    bvtest::PollScript poll([](int) {});
    EXPECT_EQ(Checked(-3), -3);
    EXPECT_EQ(poll.Polls(), 1);
    const std::vector<std::string> lines = device::DebugLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "Expression: v > 0\n");
    EXPECT_NE(lines[2].find("Checked"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("AssertionFailedTest.cpp"), std::string::npos) << lines[3];
}

TEST_F(AssertionFailedTest, PauseDuringTheFirstPollReturnsAtOnce)
{
    device::PressButtons(kPause);
    const uint32_t before = device::ClockNow();
    EXPECT_EQ(Run([](int) {}), 1);
    EXPECT_EQ(device::ClockNow(), before);
}

TEST_F(AssertionFailedTest, PauseLaterReturnsAtThePollThatSeesIt)
{
    const uint32_t before = device::ClockNow();
    EXPECT_EQ(Run([](int n) {
                  if (n == 30)
                      device::PressButtons(kPause);
              }),
              31);
    EXPECT_EQ(device::ClockNow() - before, 30u * 17u);
}

TEST_F(AssertionFailedTest, AHeldStylusIsCountedByPollsNotByTime)
{
    device::StylusDown(100, 100);
    // 118 polls of 17: 2006 > 2000; 117 give 1989.
    const uint32_t before = device::ClockNow();
    EXPECT_EQ(Run([](int) {
                  // Time spent elsewhere does not count.
                  device::AdvanceClock(500);
              }),
              118);
    EXPECT_EQ(device::ClockNow() - before, 117u * (17u + 500u) + 500u);
}

TEST_F(AssertionFailedTest, ReleasingTheStylusAfterOneSecondStartsTheCountAgain)
{
    device::StylusDown(100, 100);
    // Released after poll 59 (about one second), pressed again after poll 60.
    EXPECT_EQ(Run([](int n) {
                  if (n == 59)
                      device::StylusUp();
                  if (n == 60)
                      device::StylusDown(100, 100);
              }),
              60 + 118);
}

}  // namespace
