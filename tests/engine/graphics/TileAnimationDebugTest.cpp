/*
 * Checks that a TileAnimation queues its name, a bounds outline and two marker points into the
 * DebugOverlay singleton only when cheats are on, a debug switch is set and the frame actually
 * draws. The checks cover both the AnimationEngine batch and the immediate Draw. SetUp writes and
 * loads the one-frame "Walker" file, plays it anchored on its hotspot and then creates the
 * overlay. TearDown destroys the overlay before the animation and its data. Some tests inspect the
 * queued items directly. Others flush them with the overlay's Draw and read pixels, or remove the
 * overlay to show that drawing carries on without it.
 */
#include "device/DeviceControl.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFixture.h"

#include <GLES/gl.h>

#include <memory>

using bv::DebugOverlay;
using bv::Fixed;
using bv::HashString;
using bv::TileAnimation;
using bv::Vector3;
using bvtest::AnimFileBuilder;
using bvtest::ReadPixel;

namespace {

// Colour expected on the queued name and bounds outline.
const Vector3 kGreen(Fixed(0), Fixed(1), Fixed(0));

// "Walker": one frame of a red and a blue 16 x 16 tile, bounds 48 x 16, the
// anchor point "Hotspot" at (10, 4); placed at (100, 60) on its anchor, so
// its world position and bounds start at (90, 56).
class TileAnimationDebugTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        // The name switch is static and shared by every TileAnimation, so it is cleared here and
        // in TearDown to keep tests from affecting one another.
        TileAnimation::sm_debugRenderNames = false;
        AnimFileBuilder b;
        auto& idle = b.AddSequence("Idle");
        auto& f = idle.AddFrame();
        f.AddTile(0, 0, 0, {255, 0, 0, 255});
        f.AddTile(0, 16, 0, {0, 0, 255, 255});
        idle.AddRect("_bounds", 0, 0, 48, 16);
        idle.AddPoint("Hotspot", 10, 4);
        Write(b, "Walker");
        m_data.reset(new bv::TileAnimData("Walker", false, false));
        m_anim.reset(new TileAnimation(m_data.get()));
        m_anim->Play(HashString("Idle"), 0);
        m_anim->SetAnchor(HashString("Hotspot"));
        m_anim->SetPosition(Fixed(100), Fixed(60));
        // World position is position minus anchor: (100 - 10, 60 - 4) = (90, 56); the outline and
        // yellow point below are checked against it.
        ASSERT_EQ(m_anim->GetWorldPosition(), Vector3(Fixed(90), Fixed(56), Fixed(0)));
        DebugOverlay::Create();
        // Cached for the queue checks; it is left null once a test destroys the overlay.
        m_overlay = DebugOverlay::sm_pInstance;
    }
    void TearDown() override
    {
        TileAnimation::sm_debugRenderNames = false;
        DebugOverlay::Destroy();
        // The animation is released before the data it was constructed from.
        m_anim.reset();
        m_data.reset();
        bvtest::AnimTest::TearDown();
    }

    // Batched path: a temporary engine draws just this animation, and the animation is removed
    // before the engine goes out of scope.
    void DrawBuffered()
    {
        bv::AnimationEngine engine;
        engine.AddAnimation(m_anim.get());
        engine.Draw();
        engine.RemoveAnimation(m_anim.get());
    }

    // Total of all five overlay queues; it returns to zero once the overlay's Draw has run.
    size_t Queued() const
    {
        return m_overlay->GetWorldStrings().size() + m_overlay->GetRects().size() + m_overlay->GetPoints().size() +
               m_overlay->GetScreenStrings().size() + m_overlay->GetLines().size();
    }

    // Must outlive m_anim, which holds a raw pointer to it.
    std::unique_ptr<bv::TileAnimData> m_data;
    std::unique_ptr<TileAnimation> m_anim;
    DebugOverlay* m_overlay = nullptr;
};

TEST_F(TileAnimationDebugTest, NamesAndBoundsGoToTheOverlayThroughTheCurrentCamera)
{
    bv::Camera camera;
    // Constructing a Camera makes it the current one, and the queued items record that camera.
    ASSERT_EQ(bv::Camera::s_pCurrentCamera, &camera);
    device::SetCheatsEnabled(true);
    TileAnimation::sm_debugRenderNames = true;
    m_anim->m_bDebugBounds = true;
    // A depth of 3 is set, yet every queued position below has z 0.
    m_anim->SetPosition(Vector3(Fixed(100), Fixed(60), Fixed(3)));
    DrawBuffered();

    ASSERT_EQ(m_overlay->GetWorldStrings().size(), 1u);
    const bv::DebugString& name = m_overlay->GetWorldStrings()[0];
    EXPECT_EQ(name.text, "Walker");
    // The name goes at the position (100, 60), not at the world position (90, 56).
    EXPECT_EQ(name.position, Vector3(Fixed(100), Fixed(60), Fixed(0)));
    EXPECT_EQ(name.camera, &camera);
    EXPECT_EQ(name.colour, kGreen);
    EXPECT_FALSE(name.persistent);

    ASSERT_EQ(m_overlay->GetRects().size(), 1u);
    const bv::DebugRect& bounds = m_overlay->GetRects()[0];
    // The overlay stores the first corner one pixel in.
    EXPECT_EQ(bounds.first, Vector3(Fixed(91), Fixed(57), Fixed(0)));
    // The far corner is world position plus bounds: (90 + 48, 56 + 16) = (138, 72), with no inset.
    EXPECT_EQ(bounds.second, Vector3(Fixed(138), Fixed(72), Fixed(0)));
    EXPECT_EQ(bounds.width, 2u);
    EXPECT_EQ(bounds.colour, kGreen);
    EXPECT_EQ(bounds.camera, &camera);

    ASSERT_EQ(m_overlay->GetPoints().size(), 2u);
    // The first point marks the position (white, size 5) and the second marks the world position
    // (yellow).
    const bv::DebugPoint& position = m_overlay->GetPoints()[0];
    const bv::DebugPoint& world = m_overlay->GetPoints()[1];
    EXPECT_EQ(position.position, Vector3(Fixed(100), Fixed(60), Fixed(0)));
    EXPECT_EQ(position.colour, Vector3(Fixed(1), Fixed(1), Fixed(1)));
    EXPECT_EQ(position.size, 5u);
    EXPECT_EQ(world.position, Vector3(Fixed(90), Fixed(56), Fixed(0)));
    EXPECT_EQ(world.colour, Vector3(Fixed(1), Fixed(1), Fixed(0)));
    EXPECT_EQ(world.camera, &camera);

    // The immediate draw queues the same again; the billboarded one nothing.
    m_anim->Draw();
    EXPECT_EQ(m_overlay->GetWorldStrings().size(), 2u);
    EXPECT_EQ(m_overlay->GetRects().size(), 2u);
    EXPECT_EQ(m_overlay->GetPoints().size(), 4u);
    m_anim->DrawBillboarded();
    // 2 strings + 2 rects + 4 points = 8, so the billboarded draw added nothing.
    EXPECT_EQ(Queued(), 8u);
}

TEST_F(TileAnimationDebugTest, BoundsAndPointsAreDrawnOverTheAnimation)
{
    device::SetCheatsEnabled(true);
    m_anim->m_bDebugBounds = true;
    // World coordinates then match framebuffer pixels for the ReadPixel checks.
    UsePixelProjection();
    DrawBuffered();
    // Names stay off from SetUp, so only bounds and points are queued.
    EXPECT_EQ(m_overlay->GetWorldStrings().size(), 0u);
    bv::ScreenManager::Get()->SetActiveScreen(0);
    m_overlay->Draw();

    // The red tile shows inside the outline.
    const bvtest::Rgba tile = ReadPixel(95, 66);
    EXPECT_EQ(tile.r, 255);
    EXPECT_EQ(tile.g, 0);
    // The outline's top edge (y 57, two pixels wide) and its right edge (x 138).
    for (int x : {100, 114, 130}) {
        SCOPED_TRACE(x);
        const bvtest::Rgba a = ReadPixel(x, 56), b = ReadPixel(x, 57);
        EXPECT_TRUE((a.g == 255 && a.r == 0) || (b.g == 255 && b.r == 0));
    }
    const bvtest::Rgba right = ReadPixel(137, 64), right2 = ReadPixel(138, 64);
    EXPECT_TRUE((right.g == 255 && right.r == 0) || (right2.g == 255 && right2.r == 0));
    // White at the position, yellow at the world position.
    const bvtest::Rgba white = ReadPixel(100, 60);
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(white.g, 255);
    EXPECT_EQ(white.b, 255);
    // One pixel up and left of the world position (90, 56), within the size-5 point.
    const bvtest::Rgba yellow = ReadPixel(89, 55);
    EXPECT_EQ(yellow.r, 255);
    EXPECT_EQ(yellow.g, 255);
    EXPECT_EQ(yellow.b, 0);
}

TEST_F(TileAnimationDebugTest, NothingIsQueuedUnlessCheatsAndASwitchAreOnAndTheFrameDraws)
{
    struct Case {
        const char* what;
        bool cheats;
        bool names;
        bool bounds;
        Fixed alpha;
        size_t queued;
    };
    // Names alone queue 1 string, and bounds alone queue 1 rect plus 2 points = 3. Alpha 0 queues
    // nothing even with every switch on.
    const Case cases[] = {
        {"cheats off", false, true, true, Fixed(1), 0},
        {"switches off", true, false, false, Fixed(1), 0},
        {"names only", true, true, false, Fixed(1), 1},
        {"bounds only", true, false, true, Fixed(1), 3},
        {"invisible", true, true, true, Fixed(0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets every control, so no case depends on the one before it.
        device::SetCheatsEnabled(c.cheats);
        TileAnimation::sm_debugRenderNames = c.names;
        m_anim->m_bDebugBounds = c.bounds;
        m_anim->SetAlpha(c.alpha);
        DrawBuffered();
        EXPECT_EQ(Queued(), c.queued);
        m_anim->Draw();
        // The immediate draw queues the same items again, on top of the batch's.
        EXPECT_EQ(Queued(), 2 * c.queued);
        m_overlay->Draw();
        // Flushing empties all queues, so the next case starts from zero.
        EXPECT_EQ(Queued(), 0u);
    }
}

TEST_F(TileAnimationDebugTest, WithoutAnOverlayTheAnimationStillDraws)
{
    // With the overlay gone, the draws below run with both debug switches on.
    DebugOverlay::Destroy();
    m_overlay = nullptr;
    device::SetCheatsEnabled(true);
    TileAnimation::sm_debugRenderNames = true;
    m_anim->m_bDebugBounds = true;
    UsePixelProjection();
    DrawBuffered();
    // Red tile at x 90..105 and blue tile at x 106..121, both drawn normally.
    EXPECT_EQ(ReadPixel(95, 60).r, 255);
    EXPECT_EQ(ReadPixel(110, 60).b, 255);
    UsePixelProjection();
    m_anim->Draw();
    EXPECT_EQ(ReadPixel(95, 60).r, 255);
}

}  // namespace
