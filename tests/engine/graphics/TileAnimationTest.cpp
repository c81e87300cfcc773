/*
 * Tests for TileAnimation, which plays the frame sequences of one TileAnimData and answers
 * questions about frame timing, callbacks, colour fades, layers, points, rectangles and
 * transforms. SetUp builds an animation file named "Crab" with three sequences, and every test
 * reads it through one TileAnimData and one TileAnimation. Walk has four 32 x 16 frames with a
 * callback series, a point series and a rect series that each have an absent frame, plus a bounds
 * rect. Still has one frame and a single point, and Empty has no frames. The default frame rate of
 * 12 per second is set before the animation is built.
 */
#include "device/DeviceControl.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFixture.h"

#include <cmath>
#include <memory>

using bv::Fixed;
using bv::HashString;
using bv::Rectangle;
using bv::TileAnimation;
using bv::Vector2;
using bv::Vector3;
using bvtest::AnimFileBuilder;

namespace {

const uint32_t kWalk = HashString("Walk");
const uint32_t kStill = HashString("Still");
const uint32_t kStep = HashString("Step");
const uint32_t kOrigin = HashString("Origin");

class TileAnimationTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        // This is set before the animation is constructed so the new animation picks up 12 frames
        // per second, which the frame-timing tests rely on.
        TileAnimation::SetDefaultFramesPerSecond(Fixed(12));
        AnimFileBuilder b;
        auto& walk = b.AddSequence("Walk");
        walk.AddFrames(4, 32, 16, {255, 0, 0, 255});
        walk.AddCallback("Step", {0, 5, 5, 0});
        // Origin is (10, 20) on frame 0 and (12, 20) on frame 1, is absent on frame 2 and is (10,
        // 20) again on frame 3. The anchor and point tests depend on these values.
        walk.AddPointSeries("Origin", {{10, 20}, {12, 20}, AnimFileBuilder::kAbsentPoint, {10, 20}});
        walk.AddRect("_bounds", 0, 0, 32, 16);
        // Frame 0 has left equal to right, so its width is zero. Frame 1 is absent. Frames 2 and 3
        // are (0, 0, 10, 20).
        walk.AddRectSeries("Flat", {{4, 4, 4, 9}, AnimFileBuilder::kAbsentRect, {0, 0, 10, 20}, {0, 0, 10, 20}});
        auto& still = b.AddSequence("Still");
        still.AddFrames(1, 16, 16, {0, 255, 0, 255});
        still.AddPoint("Hand", 3, 4);
        b.AddSequence("Empty");
        Write(b, "Crab");
        data_.reset(new bv::TileAnimData("Crab", false, false));
        anim_.reset(new TileAnimation(data_.get()));
    }
    void TearDown() override
    {
        // The animation is released before the data because it was built from a raw pointer into
        // data_.
        anim_.reset();
        data_.reset();
        bvtest::AnimTest::TearDown();
    }

    std::unique_ptr<bv::TileAnimData> data_;
    std::unique_ptr<TileAnimation> anim_;
};

TEST_F(TileAnimationTest, TwelveFramesPerSecondStepsOnceThe83msAreFull)
{
    // At 12 frames per second a frame lasts 1000 / 12 = 83.33 ms, so 83 ms is not yet a full frame
    // and one more ms completes it.
    EXPECT_EQ(anim_->GetFrameTime().raw, 0x535555);
    anim_->Play(kWalk);
    anim_->Update(83);
    EXPECT_EQ(anim_->GetCurrentFrame(), 0u);
    anim_->Update(1);
    EXPECT_EQ(anim_->GetCurrentFrame(), 1u);
    // One frame per update however long it was.
    anim_->Update(500);
    EXPECT_EQ(anim_->GetCurrentFrame(), 2u);
    // A delta past 32767 ms is clamped, not wrapped negative.
    anim_->Update(0xFFFFFFF0u);
    EXPECT_EQ(anim_->GetCurrentFrame(), 3u);
}

TEST_F(TileAnimationTest, DoubleSpeedWith50msUpdatesStepsEveryUpdate)
{
    // At speed 2 a frame lasts 41.67 ms. Each 50 ms update therefore advances exactly one frame,
    // and looping wraps frame 4 back to 0 (i % 4).
    anim_->SetPlaybackSpeed(Fixed(2));
    anim_->SetLoop(true);
    anim_->Play(kWalk);
    for (int i = 1; i <= 6; ++i) {
        anim_->Update(50);
        EXPECT_EQ(anim_->GetCurrentFrame(), i % 4) << i;
    }
}

TEST_F(TileAnimationTest, PlaybackEndsOrLoopsInBothDirections)
{
    // A negative start counts back from the end and plays backward: -1 starts on frame 3 and -4
    // starts on frame 0. A start past the end wraps, so 6 starts on frame 2. Only the 100 ms
    // updates decide whether the animation has ended, so it is never ended right after Play.
    const struct {
        const char* what;
        int32_t start;
        bool loop;
        int expected[5];
        bool endedAfter[5];
    } rows[] = {
        {"forward", 0, false, {1, 2, 3, 3, 3}, {false, false, false, true, true}},
        {"forward loop", 2, true, {3, 0, 1, 2, 3}, {false, false, false, false, false}},
        {"backward from the last", -1, false, {2, 1, 0, 0, 0}, {false, false, false, true, true}},
        {"backward from the first", -4, false, {0, 0, 0, 0, 0}, {true, true, true, true, true}},
        {"backward loop", -4, true, {3, 2, 1, 0, 3}, {false, false, false, false, false}},
        {"start past the end wraps", 6, false, {3, 3, 3, 3, 3}, {false, true, true, true, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The same animation is reused for every row, so each row must set the loop flag and
        // restart with Play.
        anim_->SetLoop(row.loop);
        anim_->Play(kWalk, row.start);
        EXPECT_FALSE(anim_->IsAnimEnded());
        for (int i = 0; i < 5; ++i) {
            anim_->Update(100);
            EXPECT_EQ(anim_->GetCurrentFrame(), row.expected[i]) << "step " << i;
            EXPECT_EQ(anim_->IsAnimEnded(), row.endedAfter[i]) << "step " << i;
        }
    }
}

TEST_F(TileAnimationTest, HoldShowsTheFrameMutesCallbacksAndPlayResumesTheSavedSpeed)
{
    anim_->SetPlaybackSpeed(Fixed(2));
    // The fourth argument turns on the vertical flip. While a frame is held, its callback value of
    // 5 on frame 2 reads as 0 and updates do not advance the frame.
    anim_->Hold(kWalk, 2, false, true);
    EXPECT_EQ(anim_->GetCurrentFrame(), 2u);
    EXPECT_TRUE(anim_->GetVFlip());
    EXPECT_EQ(anim_->GetCallback(kStep), 0u);
    anim_->Update(1000);
    EXPECT_EQ(anim_->GetCurrentFrame(), 2u);
    // Play restores the speed of 2 that was set before Hold, so one 50 ms update (more than 41.67
    // ms) moves to frame 1.
    anim_->Play(kWalk, 0);
    EXPECT_EQ(anim_->GetPlaybackSpeed(), Fixed(2));
    anim_->Update(50);
    EXPECT_EQ(anim_->GetCurrentFrame(), 1u);
    // Hold(hash) keeps the flips.
    anim_->Hold(kWalk);
    EXPECT_TRUE(anim_->GetVFlip());
}

TEST_F(TileAnimationTest, FrameCallbacksLastUntilTheNextFrameOrTheirClearing)
{
    anim_->Play(kWalk);
    // The Step series is {0, 5, 5, 0}. Frame 0 gives 0, frame 1 gives 5, and the value can be read
    // repeatedly without being consumed.
    EXPECT_EQ(anim_->GetCallback(kStep), 0u);
    anim_->Update(100);
    EXPECT_EQ(anim_->GetCallback(kStep), 5u);
    EXPECT_EQ(anim_->GetCallback(kStep), 5u);
    anim_->ClearPendingCallback(kStep);
    EXPECT_EQ(anim_->GetCallback(kStep), 0u);
    // 10 ms does not complete a frame, so the value that was cleared stays cleared. The next frame
    // change loads frame 2's 5.
    anim_->Update(10);
    EXPECT_EQ(anim_->GetCallback(kStep), 0u);
    anim_->Update(100);
    EXPECT_EQ(anim_->GetCurrentFrame(), 2u);
    EXPECT_EQ(anim_->GetCallback(kStep), 5u);
    // A sequence without callback series empties the buffer.
    anim_->Play(kStill);
    EXPECT_EQ(anim_->GetCallback(kStep), 0u);
}

TEST_F(TileAnimationTest, ColourFadeShowsTheStartFirstAndStopsExactlyOnTheTarget)
{
    // The fade goes from white to black over 1000 ms. Each reading lags one update behind the
    // elapsed time, so after update n the value is 1 - 0.1(n - 1), and after the eleventh update
    // it is exactly 0.
    anim_->ModulateColor(Vector3(Fixed(1), Fixed(1), Fixed(1)), Vector3(), 1000);
    const Fixed expected[] = {Fixed(1), Fixed(0.9), Fixed(0.8), Fixed(0.7), Fixed(0.6), Fixed(0.5),
                              Fixed(0.4), Fixed(0.3), Fixed(0.2), Fixed(0.1), Fixed(0)};
    for (int i = 0; i < 11; ++i) {
        anim_->Update(100);
        const Fixed got = anim_->GetModulationColor().x;
        // t is elapsed / duration in 16.16: within two raw units of the decimal.
        EXPECT_LE(std::abs(got.raw - expected[i].raw), 2) << "update " << i + 1;
    }
    EXPECT_EQ(anim_->GetModulationColor(), Vector3());
    // Setting the colour directly ends any fade, so a later update leaves the set value unchanged.
    anim_->SetModulationColor(Vector3(Fixed(1), Fixed(0), Fixed(0)));
    anim_->Update(100);
    EXPECT_EQ(anim_->GetModulationColor(), Vector3(Fixed(1), Fixed(0), Fixed(0)));
}

TEST_F(TileAnimationTest, LayerSwitchesOfAMissingLayer)
{
    const uint32_t main = HashString("Main");
    EXPECT_TRUE(anim_->AnimationHasLayer(main));
    // For an unknown layer hash, depth and alpha both return the largest int32 raw value, and the
    // layer reads as disabled.
    EXPECT_EQ(anim_->GetLayerDepth(0x1234u).raw, 0x7FFFFFFF);
    EXPECT_EQ(anim_->GetLayerAlpha(0x1234u).raw, 0x7FFFFFFF);
    EXPECT_FALSE(anim_->GetLayerEnabled(0x1234u));
    // Setting the depth of an unknown layer is accepted without effect. Only the Main layer's
    // depth is changed and read back.
    anim_->SetLayerDepth(0x1234u, Fixed(3));
    anim_->SetLayerDepth(main, Fixed(3));
    EXPECT_EQ(anim_->GetLayerDepth(main), Fixed(3));
    anim_->SetLayerEnabled(main, false);
    EXPECT_FALSE(anim_->GetLayerEnabled(main));
}

TEST_F(TileAnimationTest, SequenceWithoutFramesPlaysAsOneEndedFrame)
{
    anim_->SetLoop(true);
    // An empty sequence is treated as one frame, 0, that has already ended, whatever the loop flag
    // or start. The Draw call checks that drawing it goes through.
    anim_->Play(HashString("Empty"), -3);
    EXPECT_TRUE(anim_->IsAnimEnded());
    EXPECT_EQ(anim_->GetCurrentFrame(), 0u);
    anim_->Update(200);
    EXPECT_TRUE(anim_->IsAnimEnded());
    EXPECT_FALSE(anim_->HasPoint(kOrigin, -1, bv::AnimInfo::kCurrentSequence));
    UsePixelProjection();
    bv::AnimationEngine engine;
    engine.AddAnimation(anim_.get());
    engine.Draw();
    engine.RemoveAnimation(anim_.get());
}

TEST_F(TileAnimationTest, UnknownSequencePlaysSequenceZero)
{
    device::ClearDebugLines();
    // An unknown hash falls back to sequence index 0 and writes at least one debug line.
    anim_->Play(HashString("Swim"));
    EXPECT_EQ(anim_->GetCurrentSequenceIndex(), 0u);
    EXPECT_GE(device::DebugLines().size(), 1u);
}

// ---- Geometry -------------------------------------------------------------

TEST_F(TileAnimationTest, AnchorPutsItsPointOnThePositionMirroredByFlips)
{
    anim_->Play(kWalk);
    anim_->SetPosition(Fixed(100), Fixed(50));
    anim_->SetAnchor(kOrigin);
    EXPECT_TRUE(anim_->IsAnchorEnabled());
    // The anchor point is placed on the position: (100, 50) - (10, 20) = (90, 30). With the
    // horizontal flip the x offset is mirrored: 100 + 10 = 110.
    EXPECT_EQ(anim_->GetWorldPosition(), Vector3(Fixed(90), Fixed(30), Fixed()));
    anim_->SetHFlip(true);
    EXPECT_EQ(anim_->GetWorldPosition(), Vector3(Fixed(110), Fixed(30), Fixed()));
    // The anchor point of each frame: frame 1 moves it by 2.
    anim_->SetHFlip(false);
    // On frame 1 Origin is (12, 20), so x becomes 100 - 12 = 88. Read in world space, the anchor
    // point is always the position itself.
    anim_->Update(100);
    EXPECT_EQ(anim_->GetWorldPosition(), Vector3(Fixed(88), Fixed(30), Fixed()));
    EXPECT_EQ(anim_->GetPoint(kOrigin, -1, bv::AnimInfo::kCurrentSequence), Vector3(Fixed(100), Fixed(50), Fixed()));
}

TEST_F(TileAnimationTest, AnchorOnAMissingPointStaysOff)
{
    anim_->Play(kWalk);
    // Nose does not exist in Walk, so the anchor stays off and its hash is 0. After that,
    // SetAnchorEnabled(true) cannot turn it on.
    anim_->SetAnchor(HashString("Nose"));
    EXPECT_FALSE(anim_->IsAnchorEnabled());
    EXPECT_EQ(anim_->GetAnchorHash(), 0u);
    anim_->SetAnchorEnabled(true);
    EXPECT_FALSE(anim_->IsAnchorEnabled());
}

TEST_F(TileAnimationTest, RectanglesScaleAndTurnAboutThePosition)
{
    const uint32_t flat = HashString("Flat");
    anim_->Play(kWalk, 2);
    anim_->SetPosition(Fixed(5), Fixed(5));
    // Frame 2's Flat rect (0, 0, 10, 20) is scaled about the position (5, 5). x runs from 5 + 0 *
    // 2 to 5 + 10 * 2 = 25 and y runs from 5 to 25. The local rect is left unscaled.
    anim_->SetHScale(Fixed(2));
    EXPECT_EQ(anim_->GetRect(flat, -1, bv::AnimInfo::kCurrentSequence),
              Rectangle(Fixed(5), Fixed(5), Fixed(25), Fixed(25)));
    EXPECT_EQ(anim_->GetLocalRect(flat, -1, bv::AnimInfo::kCurrentSequence),
              Rectangle(Fixed(0), Fixed(0), Fixed(10), Fixed(20)));
    anim_->SetHScale(Fixed(1));
    // A 90 degree turn swaps the extents, giving a 10 x 20 rect a width of 20 and a height of 10.
    anim_->SetZRotation(Fixed(90));
    const Rectangle r = anim_->GetRect(flat, -1, bv::AnimInfo::kCurrentSequence);
    EXPECT_EQ(r.right - r.left, Fixed(20));
    EXPECT_EQ(r.bottom - r.top, Fixed(10));
    // Left equals right on frame 0; absent on frame 1.
    EXPECT_FALSE(anim_->HasRect(flat, 0, bv::AnimInfo::kCurrentSequence));
    EXPECT_FALSE(anim_->HasRect(flat, 1, bv::AnimInfo::kCurrentSequence));
    EXPECT_TRUE(anim_->HasRect(flat, 2, kWalk));
    // An absent rect reads as an empty Rectangle.
    EXPECT_EQ(anim_->GetRect(flat, 1, kWalk), Rectangle());
}

TEST_F(TileAnimationTest, AbsentPointIsZeroNotThePosition)
{
    anim_->Play(kWalk);
    anim_->SetPosition(Fixed(40), Fixed(40));
    EXPECT_FALSE(anim_->HasPoint(kOrigin, 2, kWalk));
    // An absent point reads as the zero vector, not as the position (40, 40).
    EXPECT_EQ(anim_->GetPoint(kOrigin, 2, kWalk), Vector3());
    EXPECT_TRUE(anim_->HasPoint(kOrigin, 1, kWalk));
}

TEST_F(TileAnimationTest, NeverPlayedAnimationReadsSequenceZero)
{
    // Before any Play the current sequence is index 0, which is Walk because it was added first.
    // So Hand, which exists only in Still, is not found through kCurrentSequence.
    EXPECT_EQ(anim_->GetCurrentSequenceIndex(), 0u);
    EXPECT_TRUE(anim_->HasPoint(kOrigin, -1, bv::AnimInfo::kCurrentSequence));
    EXPECT_FALSE(anim_->HasPointSeries(HashString("Hand"), bv::AnimInfo::kCurrentSequence));
    EXPECT_TRUE(anim_->HasPointSeries(HashString("Hand"), kStill));
}

TEST_F(TileAnimationTest, WorldAndAnimationSpaceRoundTrip)
{
    anim_->Play(kWalk);
    anim_->SetPosition(Fixed(60), Fixed(-30), Fixed(4));
    anim_->SetAnchor(kOrigin);
    const Vector3 v(Fixed(13.5), Fixed(-7.25), Fixed(2));
    // The loop covers 4 flip combinations x 4 scales x 4 angles = 64 transforms. The vertical
    // scale is scale * 0.5 + 1, which gives 1.5, 2, 1.25 and 0.25, so no scale is zero and each
    // transform can be inverted. The 0.02 tolerance allows for fixed-point rounding.
    for (int flips = 0; flips < 4; ++flips)
        for (double scale : {1.0, 2.0, 0.5, -1.5})
            for (double angle : {0.0, 30.0, 90.0, 217.5}) {
                SCOPED_TRACE(::testing::Message() << "flips " << flips << " scale " << scale << " angle " << angle);
                anim_->SetHFlip((flips & 1) != 0);
                anim_->SetVFlip((flips & 2) != 0);
                anim_->SetHScale(Fixed(scale));
                anim_->SetVScale(Fixed(scale * 0.5 + 1.0));
                anim_->SetZRotation(Fixed(angle));
                anim_->SetXRotation(Fixed(angle / 3));
                anim_->SetYRotation(Fixed(angle / 5));
                const Vector3 back = anim_->VectorWorldSpaceToAnimation(anim_->VectorAnimationSpaceToWorld(v, -1), -1);
                EXPECT_NEAR(back.x.ToFloat(), v.x.ToFloat(), 0.02);
                EXPECT_NEAR(back.y.ToFloat(), v.y.ToFloat(), 0.02);
                EXPECT_NEAR(back.z.ToFloat(), v.z.ToFloat(), 0.02);
            }
}

TEST_F(TileAnimationTest, TransformMatchesAFloatingPointRotationAboutTheAnchor)
{
    anim_->Play(kWalk);
    anim_->SetPosition(Fixed(100), Fixed(100));
    anim_->SetAnchor(kOrigin);  // (10, 20)
    anim_->SetZRotation(Fixed(30));
    anim_->SetHScale(Fixed(2));
    const Vector3 w = anim_->VectorAnimationSpaceToWorld(Vector3(Fixed(30), Fixed(20), Fixed()), -1);
    // (20, 0) from the anchor, turned by -30 degrees (y down), then x doubled.
    const double a = -30.0 * M_PI / 180.0;
    // With the anchor at (10, 20), the point (30, 20) is (20, 0) from the anchor. The expected
    // result is x = 100 + 40 cos(-30°) ≈ 134.64 and y = 100 + 20 sin(-30°) = 90.
    EXPECT_NEAR(w.x.ToFloat(), 100.0 + 2.0 * 20.0 * std::cos(a), 0.01);
    EXPECT_NEAR(w.y.ToFloat(), 100.0 + 20.0 * std::sin(a), 0.01);
}

TEST_F(TileAnimationTest, OverlapAndOnScreenTestsIncludeTheEdges)
{
    TileAnimation other(data_.get());
    anim_->Play(kWalk);
    other.Play(kWalk);
    anim_->SetPosition(Fixed(0), Fixed(0));
    // Bounds (0, 0, 32, 16) and, moved, (32, 16, 64, 32): they touch at a corner.
    other.SetPosition(Fixed(32), Fixed(16));
    Rectangle overlap;
    // Bounds that only touch at a corner still count as overlapping, and the overlap is the
    // zero-area rect at that corner.
    EXPECT_TRUE(anim_->IntersectsTileAnim(other));
    EXPECT_TRUE(anim_->GetOverlap(other, overlap));
    EXPECT_EQ(overlap, Rectangle(Fixed(32), Fixed(16), Fixed(32), Fixed(16)));
    other.SetPosition(Fixed(20), Fixed(10));
    EXPECT_TRUE(anim_->GetOverlap(other, overlap));
    EXPECT_EQ(overlap, Rectangle(Fixed(20), Fixed(10), Fixed(32), Fixed(16)));
    // At x = 33 there is a 1 unit gap, so GetOverlap returns false and resets the output rect to
    // empty.
    other.SetPosition(Fixed(33), Fixed(0));
    EXPECT_FALSE(anim_->GetOverlap(other, overlap));
    EXPECT_EQ(overlap, Rectangle());

    // A screen rect whose left edge is 32 touches the bounds and counts as on screen. At 32.5 it
    // does not.
    EXPECT_TRUE(anim_->IsOnScreen(Rectangle(Fixed(32), Fixed(16), Fixed(100), Fixed(100))));
    EXPECT_FALSE(anim_->IsOnScreen(Rectangle(Fixed(32.5), Fixed(0), Fixed(100), Fixed(100))));
    EXPECT_EQ(anim_->GetCellBoundingRect(), Rectangle(Fixed(0), Fixed(0), Fixed(32), Fixed(16)));
    // Without bounds: a unit square at the position.
    anim_->Play(kStill);
    anim_->SetPosition(Fixed(7), Fixed(9));
    EXPECT_EQ(anim_->GetCellBoundingRect(), Rectangle(Fixed(7), Fixed(9), Fixed(8), Fixed(10)));
    // HitTestBounds does not use the unit square that GetCellBoundingRect reports: it rejects the
    // position (7, 9) and accepts the origin.
    EXPECT_FALSE(anim_->HitTestBounds(Vector2(Fixed(7), Fixed(9))));
    EXPECT_TRUE(anim_->HitTestBounds(Vector2()));
}

}  // namespace
