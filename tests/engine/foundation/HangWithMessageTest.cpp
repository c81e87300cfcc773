#include "engine/foundation/GameHost.h"
#include "engine/foundation/HangWithMessage.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"
#include "tests/support/FontBuilder.h"
#include "tests/support/FontFixture.h"
#include "tests/support/PollScript.h"

#include <functional>

namespace {

constexpr uint32_t kA = 0x10;
constexpr uint16_t kGreen565 = 0x07E0;

class HangWithMessageTest : public bvtest::FontTest {
protected:
    void SetUp() override
    {
        bvtest::FontTest::SetUp();
        // "QVCurry" 12: solid glyphs 8 wide, advance 10, no spacing.
        bvtest::FontBuilder b(12);
        for (uint16_t c = 33; c <= 126; ++c)
            b.Add(c, 8, 10, 0);
        b.Add(' ', 0, 10, 0);
        b.WriteTo(FontFolder(), "QVCurry", 12);
        bv::Input::Create(1);
        bv::WindowManager::Create();
        bv::FontManager::Create();
        device::KeepPresentedFrames(true);
    }

    // Each poll is a frame of 20 ms; pressed(t) says whether A is down in
    // the frame at game time t (since the call). Returns the game time of
    // the frame in which the screen returned.
    uint32_t Run(std::function<bool(uint32_t)> pressed, const char* text = "Insert the cartridge")
    {
        const uint32_t start = device::ClockNow();
        bvtest::PollScript poll([&](int n) {
            if (n > 2000) {
                ADD_FAILURE() << "still waiting after " << n << " frames";
                device::SetButtons(0);
                device::AdvanceClock(10000);
                device::PressButtons(kA);
                return;
            }
            device::AdvanceClock(20);
            const uint32_t t = device::ClockNow() - start;
            if (pressed(t))
                device::PressButtons(kA);
            else
                device::ReleaseButtons(kA);
        });
        bv::HangWithMessage("%s", text);
        return bv::GameHost::s_pGameHost->currentTime - start;
    }
};

TEST_F(HangWithMessageTest, APressWithinFiveSecondsIsIgnored)
{
    // Pressed briefly at 1 s, then again from 6 s.
    const uint32_t t = Run([](uint32_t t) { return (t >= 1000 && t < 1100) || t >= 6000; });
    EXPECT_EQ(t, 6000u);
    EXPECT_EQ(bv::FontManager::sm_pInstance->GetFontCount(), 0u);
}

TEST_F(HangWithMessageTest, APressAtOrAfter5001MsReturns)
{
    const struct {
        uint32_t pressAt;
        uint32_t returnsAt;
    } cases[] = {
        {4980, 8000},  // held across 5001: not triggered again until pressed anew at 8 s
        {5000, 8000},  // seen at 5000 ms, one short
        {5020, 5020},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressAt);
        const uint32_t press = c.pressAt;
        const uint32_t t = Run([press](uint32_t t) { return (t >= press && t < 7000) || t >= 8000; });
        EXPECT_EQ(t, c.returnsAt);
        device::SetButtons(0);
    }
}

TEST_F(HangWithMessageTest, DrawsGreenTextOnBlackBreakingLinesPast318Pixels)
{
    // 32 glyphs measure 320 > 318: the 32nd stays on the first line.
    const std::string text = std::string(40, 'M');
    Run([](uint32_t t) { return t >= 5100; }, text.c_str());
    device::Frame frame;
    ASSERT_TRUE(device::LastPresentedFrame(frame));
    EXPECT_EQ(frame.At(2, 5), kGreen565);
    EXPECT_EQ(frame.At(312, 5), kGreen565);  // the 32nd glyph, x 310..317
    EXPECT_EQ(frame.At(318, 5), 0);
    EXPECT_EQ(frame.At(72, 17), kGreen565);  // the 8th glyph of the second line
    EXPECT_EQ(frame.At(82, 17), 0);
    EXPECT_EQ(frame.At(2, 30), 0);
    EXPECT_EQ(frame.At(200, 200), 0);
}

}  // namespace
