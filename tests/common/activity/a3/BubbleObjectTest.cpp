// The bubble: its size table, the glide and its arrival, hovering, the bounce
// sequence chosen from a collision normal (checked against libm), the rule
// that ignores repeated collisions with one partner, and the snap back after
// many collisions in one frame.

#include "common/activity/a3/BubbleObject.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using bv::Fixed;
using bv::Vector2;
using bvtest::AnimFileBuilder;
using game::A3TypeData;
using game::BubbleObject;
namespace A3Types = game::A3Types;

const AnimFileBuilder::Colour kRed = {255, 0, 0, 255};

class BubbleObjectTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        // Finish gives up after four 100 ms updates, so at this rate that must be enough to end
        // the two-frame sequences written below.
        bv::TileAnimation::SetDefaultFramesPerSecond(Fixed(12));
        // Every background sequence carries the same two points. TypeOrigin minus Origin is (3,
        // -4), the content offset that the position test expects to be scaled by the bubble's
        // size.
        AnimFileBuilder bg;
        // Two frames each: a played-once sequence ends after two updates.
        for (const char* seq : {"Red", "Red_Spawn", "Red_Hover", "Red_Bounce0", "Red_Bounce1", "Red_Bounce2",
                                "Red_Bounce3"})
            bg.AddSequence(seq).AddFrames(2, 32, 32, kRed).AddPoint("Origin", 16, 16).AddPoint("TypeOrigin", 19, 12);
        // The file name written here is the one the TileAnimData below loads, and the same holds
        // for the content file.
        Write(bg, "A3_Bubble_Red");
        AnimFileBuilder content;
        // The content animation is expected to play its type's sequence, so Make's default Number7
        // and the size test's Blank must exist here.
        for (const char* seq : {"Blank", "Dot2", "Number7"})
            content.AddSequence(seq).AddFrames(1, 16, 16, kRed);
        Write(content, "A3_BubbleAssets");
        bgData_.reset(new bv::TileAnimData("A3_Bubble_Red", false, false));
        contentData_.reset(new bv::TileAnimData("A3_BubbleAssets", false, false));
        // Construction and Setup draw from rand, which is why the direction and hover-delay tests
        // reseed to vary them. A fixed seed keeps every other test repeatable.
        srand(7);
    }
    void TearDown() override
    {
        // The loaded data is released before the base fixture's teardown, in the reverse of
        // SetUp's order. Bubbles made in a test body are already gone by then.
        bgData_.reset();
        contentData_.reset();
        bvtest::AnimTest::TearDown();
    }

    // The background is anchored at its Origin point, so the bubble's position is that point.
    // Scale runs after construction because the size test reads the scales and collision radius it
    // sets. The defaults give size 2 and scale 0.75.
    std::unique_ptr<BubbleObject> Make(A3Types::A3Type type = A3Types::Number7, A3Types::A3Size size = A3Types::Size2)
    {
        auto* background = new bv::TileAnimation(bgData_.get());
        background->SetAnchor(bv::HashString("Origin"));
        auto* content = new bv::TileAnimation(contentData_.get());
        std::unique_ptr<BubbleObject> bubble(
            new BubbleObject(background, content, A3TypeData{type, size, A3Types::Red}));
        bubble->Scale(size);
        return bubble;
    }

    /// Runs the background's sequence to its end.
    static void Finish(BubbleObject& bubble)
    {
        // The cap of four keeps the loop finite when the current sequence does not report an end,
        // as a looping one may not.
        for (int i = 0; i < 4 && !bubble.GetBackground()->IsAnimEnded(); ++i)
            bubble.GetBackground()->Update(100);
    }

    static bv::u32 Sequence(const BubbleObject& bubble) { return bubble.GetBackground()->GetCurrentSequenceHash(); }

    std::unique_ptr<bv::TileAnimData> bgData_;
    std::unique_ptr<bv::TileAnimData> contentData_;
};

// Scale is 0.5 plus 0.125 per size step, and the radius is the floor of 29 times it. Size 1 gives
// 29 × 0.625 = 18.125, so 18; size 2 gives 21.75, so 21.
TEST_F(BubbleObjectTest, SizesGiveTheScaleAndTheIntegerCollisionRadius)
{
    const struct {
        A3Types::A3Size size;
        double scale;
        int radius;
    } rows[] = {{A3Types::Size0, 0.5, 14}, {A3Types::Size1, 0.625, 18}, {A3Types::Size2, 0.75, 21},
                {A3Types::Size3, 0.875, 25}, {A3Types::Size4, 1.0, 29}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        auto bubble = Make(A3Types::Blank, row.size);
        EXPECT_EQ(bubble->GetCollisionRadius(), row.radius);
        EXPECT_EQ(bubble->GetCollisionRadius(), int(std::floor(29.0 * row.scale)));
        EXPECT_EQ(bubble->GetBackground()->GetHScale(), Fixed(row.scale));
        EXPECT_EQ(bubble->GetContent()->GetVScale(), Fixed(row.scale));
    }
}

TEST_F(BubbleObjectTest, ConstructionDrawsAUnitDirectionAndStartsIdle)
{
    // Twenty seeds sample the random direction. Each must be of unit length within 0.01 and have a
    // nonzero vertical part.
    for (int seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        srand(unsigned(seed));
        auto bubble = Make();
        const Vector2 d = bubble->GetDirection();
        EXPECT_NEAR(std::hypot(d.x.ToFloat(), d.y.ToFloat()), 1.0, 0.01);
        EXPECT_NE(d.y.raw, 0);
        EXPECT_FALSE(bubble->IsActive());
        EXPECT_FALSE(bubble->IsSpawning());
        EXPECT_EQ(bubble->GetLastPartner(), BubbleObject::kNoPartner);
    }
}

TEST_F(BubbleObjectTest, ContentSitsAtTheTypeOriginOffsetOneDepthInFront)
{
    auto bubble = Make();
    bubble->GetBackground()->SetDepth(Fixed(8));
    // With depth 8 and scale 0.75, the content lands at x = 50 + 3 × 0.75 = 52.25, y = 60 - 4 ×
    // 0.75 = 57 and z = 8 - 1 = 7.
    bubble->Spawn(Vector2(Fixed(100), Fixed(100)), 10);
    bubble->SetPosition(Vector2(Fixed(50), Fixed(60)));
    EXPECT_EQ(bubble->GetPosition(), Vector2(Fixed(50), Fixed(60)));
    const bv::Vector3 content = bubble->GetContent()->GetPosition();
    // The offset (3, -4) scales with the bubble (size 2: 0.75).
    EXPECT_EQ(content.x, Fixed(52.25));
    EXPECT_EQ(content.y, Fixed(57));
    EXPECT_EQ(content.z, Fixed(7));
}

TEST_F(BubbleObjectTest, AnInactiveGlideIsNeverStoppedButAnActiveOneArrives)
{
    auto bubble = Make();
    const Vector2 target(Fixed(100), Fixed(100));
    // The bubble starts 60 pixels below the target and stays inactive. So 200 moves at speed zero
    // keep it gliding round the target without arriving, and its spawn speed ends above 200.
    bubble->Spawn(target, 30);
    bubble->SetPosition(Vector2(Fixed(100), Fixed(160)));
    EXPECT_EQ(Sequence(*bubble), bv::HashString("Red_Spawn"));
    // Still inactive: it overshoots and comes back, round the target.
    for (int i = 0; i < 200; ++i)
        bubble->Move(33, 0);
    EXPECT_TRUE(bubble->IsSpawning());
    EXPECT_LT(std::fabs(bubble->GetPosition().y.ToFloat() - 100.0f), 10.0f);
    EXPECT_GT(bubble->GetSpawnSpeed(), 200u);

    // Once Setup(true) activates it, a single move ends the glide, shows the content and plays its
    // type's sequence.
    bubble->Setup(true);
    bubble->Move(33, 0);
    EXPECT_FALSE(bubble->IsSpawning());
    EXPECT_TRUE(bubble->IsActive());
    EXPECT_TRUE(bubble->GetContent()->IsVisible());
    EXPECT_EQ(bubble->GetContent()->GetCurrentSequenceHash(), bv::HashString("Number7"));
}

TEST_F(BubbleObjectTest, AHoveringBubbleKeepsOnlyTheVerticalPartOfItsGlide)
{
    auto bubble = Make();
    // Up and to the right: the glide direction has both parts.
    bubble->Spawn(Vector2(Fixed(130), Fixed(100)), 40);
    bubble->SetPosition(Vector2(Fixed(100), Fixed(180)));
    // One move sets the glide direction from (100, 180) toward (130, 100), which points up and to
    // the right.
    bubble->Move(33, 0);
    const Vector2 glide = bubble->GetDirection();
    ASSERT_NE(glide.x.raw, 0);
    bubble->Setup(false);
    EXPECT_EQ(Sequence(*bubble), bv::HashString("Red_Hover"));
    EXPECT_TRUE(bubble->GetBackground()->GetLoop());
    // Setup normalises the vertical part alone.
    EXPECT_EQ(bubble->GetDirection().x.raw, 0);
    EXPECT_NEAR(bubble->GetDirection().y.ToFloat(), -1.0, 0.001);
    int frames = 0;
    // The 500-frame cap only keeps the loop finite; the assert below fails if arrival never comes.
    while (bubble->IsSpawning() && frames++ < 500)
        bubble->Move(33, 0);
    ASSERT_FALSE(bubble->IsSpawning());
    // On arrival only x is cleared; the last glide's y stays, not normalised.
    const Vector2 last = bubble->GetDirection();
    EXPECT_EQ(last.x.raw, 0);
    EXPECT_LT(last.y.raw, 0);
    // -65536 raw is -1, so the kept y lies strictly between -1 and 0.
    EXPECT_GT(last.y.raw, -65536);

    // So the vertical speed is the scene's speed times that part.
    while (bubble->GetHoverDelay() > 0)
        bubble->Move(33, 30);
    // The delay has been run out, so this move is a plain hover step.
    const Vector2 before = bubble->GetPosition();
    // A step is milliseconds times speed over 1000, here 1000 × 30 / 1000 = 30. The displacement
    // is therefore the direction times 30.
    bubble->Move(1000, 30);
    const Vector2 moved = bubble->GetPosition() - before;
    EXPECT_EQ(moved.x.raw, 0);
    EXPECT_EQ(moved.y, last.y * Fixed(30));
}

TEST_F(BubbleObjectTest, SpeedZeroStaysPutWhileTheHoverDelayCountsDownBy33)
{
    bool sawDelay = false;
    // Seeds are tried until one draws a delay of at least 100, which leaves room for two visible
    // decrements. Every drawn delay must lie within 0 to 500.
    for (int seed = 1; seed < 10 && !sawDelay; ++seed) {
        srand(unsigned(seed));
        auto bubble = Make();
        bubble->Setup(false);
        const bv::s32 delay = bubble->GetHoverDelay();
        ASSERT_GE(delay, 0);
        ASSERT_LE(delay, 500);
        if (delay < 100)
            continue;
        sawDelay = true;
        const Vector2 at = bubble->GetPosition();
        bubble->Move(33, 0);
        EXPECT_EQ(bubble->GetHoverDelay(), delay - 33);
        // Even a 500 ms move takes off only 33, so the countdown goes by calls, not by elapsed
        // time.
        bubble->Move(500, 0);
        EXPECT_EQ(bubble->GetHoverDelay(), delay - 66);
        // Twenty more calls remove 660, more than any delay left after 66. At speed zero the
        // bubble has not moved at all.
        for (int i = 0; i < 20; ++i)
            bubble->Move(33, 0);
        EXPECT_LE(bubble->GetHoverDelay(), 0);
        EXPECT_EQ(bubble->GetPosition(), at);
    }
    EXPECT_TRUE(sawDelay);
}

TEST_F(BubbleObjectTest, BounceDigitFollowsTheReversedNormalThroughSwappedAtan2)
{
    // The oracle: libm in double, the same swapped arguments.
    const auto oracle = [](double nx, double ny) {
        // 57.2958 converts radians to degrees, and atan2 never goes below -180, so adding 225
        // keeps the sum positive before the wrap. Dividing by 90 then gives a digit from 0 to 3.
        // For normal (-1, 0), atan2(1, -0) is 90 degrees, 90 + 225 = 315 and 315 / 90 = 3, so the
        // sequence is Red_Bounce3.
        const double degrees = std::atan2(-nx, -ny) * 57.2958;
        return (int(std::floor(degrees + 225.0)) % 360) / 90;
    };
    const struct {
        double x, y;
        int digit;  // -1: from the oracle only
    } normals[] = {{-1, 0, 3}, {1, 0, 1}, {0, -1, 2}, {0, 1, 0},
                   {0.6, 0.8, -1}, {-0.6, 0.8, -1}, {0.6, -0.8, -1}, {-0.8, -0.6, -1}, {0.8, 0.6, -1}};
    for (const auto& n : normals) {
        SCOPED_TRACE(testing::Message() << n.x << ", " << n.y);
        auto bubble = Make();
        bubble->Setup(true);
        bubble->Collide(Vector2(Fixed(n.x), Fixed(n.y)), BubbleObject::kNoPartner);
        const int digit = oracle(n.x, n.y);
        if (n.digit >= 0) {
            EXPECT_EQ(digit, n.digit);
        }
        // The expected name is built from the oracle's digit, so diagonal normals check only
        // agreement with libm.
        EXPECT_EQ(Sequence(*bubble), bv::HashString(("Red_Bounce" + std::to_string(digit)).c_str()));
        EXPECT_FALSE(bubble->GetBackground()->GetLoop());
    }
}

TEST_F(BubbleObjectTest, CollisionReflectsTheDirectionAndStepsBackAThousandthOfAPixel)
{
    auto bubble = Make();
    bubble->Setup(true);
    Finish(*bubble);
    const Vector2 d = bubble->GetDirection();
    bubble->Move(33, 25);
    // A step is elapsed milliseconds times speed over 1000: 33 × 25 / 1000 = 0.825 pixels.
    ASSERT_EQ(bubble->GetLastStep(), Fixed(33) * Fixed(25) / Fixed(1000));
    const Vector2 at = bubble->GetPosition();
    // The normal's y takes the sign of the direction's y, so the hit is on the vertical part
    // alone.
    bubble->Collide(Vector2(Fixed(0), Fixed(d.y.raw < 0 ? -1 : 1)), BubbleObject::kNoPartner);
    // The step back: a speed of minus one (0xFFFFFFFF) for a millisecond,
    // -65.536 raw units, left as the last step.
    EXPECT_GE(bubble->GetLastStep().raw, -66);
    EXPECT_LE(bubble->GetLastStep().raw, -65);
    const Vector2 back = bubble->GetPosition() - at;
    // The unit direction scales the 65.536-unit step back, so neither axis moves more than 65 raw
    // units.
    EXPECT_LE(std::abs(back.x.raw), 65);
    EXPECT_LE(std::abs(back.y.raw), 65);
    // y reversed, x kept (then normalised).
    EXPECT_NEAR(bubble->GetDirection().y.ToFloat(), -d.y.ToFloat(), 0.01);
    EXPECT_NEAR(bubble->GetDirection().x.ToFloat(), d.x.ToFloat(), 0.01);
    EXPECT_EQ(bubble->GetCollisionCount(), 1u);
}

TEST_F(BubbleObjectTest, RepeatedCollisionsWithOnePartnerAreHandledOnceInSixtyEdgesAlways)
{
    auto bubble = Make();
    bubble->Setup(true);
    // The first report with partner 3 is handled and records 3 as the last partner.
    bubble->Collide(Vector2(Fixed(1), Fixed()), 3);
    EXPECT_EQ(bubble->GetLastPartner(), 3u);
    const bv::u32 handled = bubble->GetCollisionCount();
    // The next 59 reports with the same partner only raise the same-partner count from 1 to 59,
    // and the collision count stays put.
    for (int i = 1; i <= 59; ++i) {
        bubble->Collide(Vector2(Fixed(1), Fixed()), 3);
        ASSERT_EQ(bubble->GetSamePartnerCount(), bv::u32(i));
        ASSERT_EQ(bubble->GetCollisionCount(), handled) << i;
    }
    // The sixtieth repeat is handled again and resets the same-partner count to zero.
    bubble->Collide(Vector2(Fixed(1), Fixed()), 3);
    EXPECT_EQ(bubble->GetSamePartnerCount(), 0u);
    EXPECT_GT(bubble->GetCollisionCount(), handled);

    // Another partner resets the rule at once.
    const bv::u32 before = bubble->GetCollisionCount();
    bubble->Collide(Vector2(Fixed(-1), Fixed()), 4);
    EXPECT_GT(bubble->GetCollisionCount(), before);

    // Edges have no partner: every report counts.
    auto edge = Make();
    edge->Setup(true);
    for (int i = 0; i < 5; ++i) {
        edge->Collide(Vector2(Fixed(-1), Fixed()), BubbleObject::kNoPartner);
        EXPECT_EQ(edge->GetSamePartnerCount(), 0u);
    }
}

TEST_F(BubbleObjectTest, MoreThanTenCollisionsInOneFrameSnapBackToTheLastFreePosition)
{
    auto bubble = Make();
    bubble->Setup(true);
    Finish(*bubble);
    bubble->SetPosition(Vector2(Fixed(100), Fixed(100)));
    bubble->Move(33, 30);
    bubble->Move(33, 30);
    // The first collision's step back finds the frame collision-free and
    // makes the position before it the last free one.
    const Vector2 free = bubble->GetPosition();
    // Eleven collisions, one more than ten, arrive in a single frame with no move between them.
    for (int i = 0; i < 11; ++i)
        bubble->Collide(Vector2(Fixed(1), Fixed()), BubbleObject::kNoPartner);
    EXPECT_EQ(bubble->GetCollisionCount(), 11u);
    EXPECT_EQ(bubble->GetLastFreePosition(), free);
    // The snap waits for the next Move, which restores the last free position and clears the
    // collision count.
    bubble->Move(33, 30);
    EXPECT_EQ(bubble->GetPosition(), free);
    EXPECT_EQ(bubble->GetCollisionCount(), 0u);
}

TEST_F(BubbleObjectTest, AnEndedBounceGoesBackToThePlainSequence)
{
    auto bubble = Make();
    bubble->Setup(true);
    // A normal of (-1, 0) picks digit 3, as in the oracle test.
    bubble->Collide(Vector2(Fixed(-1), Fixed()), BubbleObject::kNoPartner);
    ASSERT_EQ(Sequence(*bubble), bv::HashString("Red_Bounce3"));
    Finish(*bubble);
    // Once the bounce has ended, the next Move switches the background back to the colour's plain
    // sequence.
    bubble->Move(33, 30);
    EXPECT_EQ(Sequence(*bubble), bv::HashString("Red"));
}

TEST_F(BubbleObjectTest, PopHidesBothAndTakesTheBubbleOutOfPlay)
{
    auto bubble = Make();
    bubble->Spawn(Vector2(Fixed(10), Fixed(10)), 5);
    bubble->Setup(true);
    bubble->Pop();
    EXPECT_FALSE(bubble->IsActive());
    EXPECT_FALSE(bubble->GetBackground()->IsVisible());
    EXPECT_FALSE(bubble->GetContent()->IsVisible());
}

TEST(BubbleObjectNames, ColourAndTypeNames)
{
    // Colour indices 0 to 12 name background sequences. Popped ones reuse Red, Blue or Green:
    // patterns 1 to 5 pop as Green and patterns 6 to 10 as Red.
    const char* const colours[] = {"Red", "Blue", "Green", "Pattern_1", "Pattern_2", "Pattern_3", "Pattern_4",
                                   "Pattern_5", "Pattern_6", "Pattern_7", "Pattern_8", "Pattern_9", "Pattern_10"};
    const char* const popped[] = {"Red", "Blue", "Green", "Green", "Green", "Green", "Green",
                                  "Green", "Red", "Red", "Red", "Red", "Red"};
    for (bv::u32 c = 0; c < 13; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(BubbleObject::GetAnimBGFromColour(c), colours[c]);
        EXPECT_EQ(BubbleObject::GetAnimPoppedBGFromColour(c), popped[c]);
    }
    // Index 13 is past both tables and gives an empty name.
    EXPECT_EQ(BubbleObject::GetAnimBGFromColour(13), "");
    EXPECT_EQ(BubbleObject::GetAnimPoppedBGFromColour(13), "");
    // Type names run in blocks with gaps. Types 7 to 32 are Letter1 to Letter26 (index minus 6),
    // 34 to 53 are Number1 to Number20 (index minus 33), and 1, 6, 33 and 54 name nothing.
    EXPECT_EQ(BubbleObject::GetAnimTypeString(0), "Blank");
    EXPECT_EQ(BubbleObject::GetAnimTypeString(5), "Dot4");
    EXPECT_EQ(BubbleObject::GetAnimTypeString(7), "Letter1");
    EXPECT_EQ(BubbleObject::GetAnimTypeString(32), "Letter26");
    EXPECT_EQ(BubbleObject::GetAnimTypeString(34), "Number1");
    EXPECT_EQ(BubbleObject::GetAnimTypeString(53), "Number20");
    for (bv::u32 gap : {1u, 6u, 33u, 54u})
        EXPECT_EQ(BubbleObject::GetAnimTypeString(gap), "") << gap;
}

}  // namespace
