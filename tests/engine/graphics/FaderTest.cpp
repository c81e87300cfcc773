#include "engine/graphics/Fader.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/ScreenManager.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>

#include <cmath>

using bv::Fader;
using bv::Fixed;

namespace {

class FaderTest : public bvtest::DisplayTest {
protected:
    void Draw(Fader& f, bool clearWhite = true)
    {
        bv::ScreenManager::Get()->SetActiveScreen(0);
        bv::ApplyOrthographicProjection(bv::ScreenManager::Get()->GetScreen(0), Fixed(0), Fixed(-1000));
        glLoadIdentity();
        if (clearWhite) {
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        f.Draw();
    }
};

TEST_F(FaderTest, ZeroDurationFadesAreImmediate)
{
    Fader f;
    EXPECT_EQ(f.GetLevel(), Fixed(0));
    EXPECT_TRUE(f.IsFadeComplete());
    f.FadeOut(0);
    EXPECT_EQ(f.GetLevel(), Fixed(1));
    EXPECT_EQ(f.GetTarget(), Fixed(1));
    EXPECT_TRUE(f.IsFadeComplete());
    f.FadeIn(0);
    EXPECT_EQ(f.GetLevel(), Fixed(0));
    EXPECT_EQ(f.GetTarget(), Fixed(0));
}

TEST_F(FaderTest, FiveHundredMillisecondFadeOutCompletesAtTheFirstUpdatePast500)
{
    Fader f;
    f.FadeOut(500);
    EXPECT_FALSE(f.IsFadeComplete());
    // The rate is the truncated quotient 1/500 (raw 131): an oracle in doubles.
    const double rate = std::floor(65536.0 / 500.0);
    const struct {
        uint32_t at;
        bool complete;
    } steps[] = {{250, false}, {500, false}, {501, true}};
    uint32_t now = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        device::AdvanceClock(s.at - now);
        now = s.at;
        f.Update(0);
        EXPECT_EQ(f.IsFadeComplete(), s.complete);
        if (!s.complete)
            EXPECT_EQ(f.GetLevel().raw, int32_t(rate * s.at));
        else
            EXPECT_EQ(f.GetLevel(), Fixed(1));
    }
    EXPECT_NEAR(rate * 250 / 65536.0, 0.5, 0.001);
}

TEST_F(FaderTest, FadeInFromHalfwayTakesTheFullDurationAndEndsExactlyAtZero)
{
    Fader f;
    f.SetLevel(Fixed(0.5));
    f.FadeIn(300);
    EXPECT_EQ(f.GetTarget(), Fixed(0));
    device::AdvanceClock(150);
    f.Update(0);
    EXPECT_GT(f.GetLevel(), Fixed(0.2));
    EXPECT_LT(f.GetLevel(), Fixed(0.3));
    device::AdvanceClock(160);
    f.Update(0);
    EXPECT_TRUE(f.IsFadeComplete());
    EXPECT_EQ(f.GetLevel(), Fixed(0));
}

TEST_F(FaderTest, ALongSuspendCompletesTheFadeInsteadOfWrapping)
{
    Fader f;
    f.FadeOut(500);
    device::AdvanceClock(100000);
    f.Update(0);
    EXPECT_TRUE(f.IsFadeComplete());
    EXPECT_EQ(f.GetLevel(), Fixed(1));

    // Past the contract (over 32767 ms) the rate keeps its sign.
    Fader slow;
    slow.FadeOut(40000);
    device::AdvanceClock(1000);
    slow.Update(0);
    EXPECT_GT(slow.GetLevel(), Fixed(0));
    EXPECT_LT(slow.GetLevel(), Fixed(0.1));
}

// A 30000 ms fade out has the truncated rate 2/65536 per ms, so it reaches
// 1.0 only at 32768 ms: one past the longest elapsed time a fade measures.
// It must still end there rather than hang at 65534/65536 for ever.
TEST_F(FaderTest, AFadeWhoseTruncatedRateNeedsMoreThan32767MsStillEnds)
{
    Fader f;
    f.FadeOut(30000);
    device::AdvanceClock(32767);
    f.Update(0);
    EXPECT_FALSE(f.IsFadeComplete());
    EXPECT_EQ(f.GetLevel().raw, 2 * 32767);
    device::AdvanceClock(1);
    f.Update(0);
    EXPECT_TRUE(f.IsFadeComplete());
    EXPECT_EQ(f.GetLevel(), Fixed(1));
}

// From 0.75 to 1.0 over 20000 ms the truncated rate is 0 (16384 raw over
// 20000 ms). The fade must still run, one raw unit per millisecond, and end
// at the target: not report itself complete at once.
TEST_F(FaderTest, AChangeTooSmallForTheTruncatedRateStillRunsToTheTarget)
{
    const struct {
        Fixed from;
        uint16_t ms;
    } cases[] = {{Fixed(0.75), 20000}, {Fixed::FromRaw(65536 - 8), 9}, {Fixed::FromRaw(65536 - 1), 65535}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.raw);
        Fader f;
        f.SetLevel(c.from);
        f.FadeOut(c.ms);
        const uint32_t steps = uint32_t(65536 - c.from.raw);
        ASSERT_EQ((uint64_t(steps) << 16) / c.ms >> 16, 0u) << "the case must truncate to rate 0";
        EXPECT_FALSE(f.IsFadeComplete());
        device::AdvanceClock(steps - 1);
        f.Update(0);
        EXPECT_FALSE(f.IsFadeComplete());
        EXPECT_EQ(f.GetLevel().raw, 65536 - 1);
        device::AdvanceClock(1);
        f.Update(0);
        EXPECT_TRUE(f.IsFadeComplete());
        EXPECT_EQ(f.GetLevel(), Fixed(1));
    }
}

TEST_F(FaderTest, HalfLevelOverWhiteBlendsToHalfGrey)
{
    Fader f;
    f.SetLevel(Fixed(0.5));
    stat_num_draw = 0;
    stat_num_triangles = 0;
    Draw(f);
    EXPECT_EQ(stat_num_draw, 1u);
    EXPECT_EQ(stat_num_triangles, 2u);
    const int probes[][2] = {{0, 0}, {319, 239}, {160, 120}};
    for (const auto& p : probes) {
        const bvtest::Rgba c = bvtest::ReadPixel(p[0], p[1]);
        // 0.5 x white in 5-6-5: within one step of each channel.
        EXPECT_NEAR(c.r, 127.5, 8.5) << p[0] << "," << p[1];
        EXPECT_NEAR(c.g, 127.5, 4.5);
        EXPECT_NEAR(c.b, 127.5, 8.5);
    }
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
}

TEST_F(FaderTest, LevelZeroDrawsNothing)
{
    Fader f;
    stat_num_draw = 0;
    Draw(f);
    EXPECT_EQ(stat_num_draw, 0u);
    EXPECT_EQ(bvtest::ReadPixel(5, 5).r, 255);
}

TEST_F(FaderTest, TurningScreenZeroSidewaysRebuildsTheQuadAtTheNextUpdate)
{
    Fader f;
    f.SetLevel(Fixed(1));
    bv::ScreenManager::Get()->GetScreen(0)->m_orientation = 1;
    // Before the update the 320 x 240 quad leaves part of the 240 x 320 view.
    Draw(f);
    int white = 0;
    for (const auto& c : bvtest::ReadFrameBuffer())
        white += c.r == 255 ? 1 : 0;
    EXPECT_GT(white, 0);
    f.Update(0);
    Draw(f);
    for (const auto& c : bvtest::ReadFrameBuffer())
        ASSERT_EQ(c.r, 0);
}

}  // namespace
