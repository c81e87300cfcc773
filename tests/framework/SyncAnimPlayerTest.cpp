// Lip sync: which sequence and frame the player shows after each update, and
// when it and its item stop, at 12 frames per second (83.333328 ms a frame).

#include "framework/Sequencer.h"
#include "framework/SyncAnimPlayer.h"
#include "framework/SyncAnimSeqItem.h"
#include "tests/framework/AnimItemsFixture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SyncAnimPlayerTest : public bvtest::AnimItemsTest {
protected:
    // Hashes each sequence name in order, giving the list that Play and the sequence item take.
    std::vector<bv::u32> List(const std::vector<std::string>& names)
    {
        std::vector<bv::u32> out;
        for (const std::string& n : names)
            out.push_back(Hash(n));
        return out;
    }
};

TEST_F(SyncAnimPlayerTest, FrameTimeIsReadOnceAtConstruction)
{
    bvfw::SyncAnimPlayer player;
    EXPECT_EQ(5461333, player.GetFrameTime().raw);
    // 1000 / 12 in 16.16, truncated: against a long double oracle.
    EXPECT_EQ(bv::s32(1000.0L / 12.0L * 65536.0L), player.GetFrameTime().raw);
    // Changing the default after construction leaves this player's frame time as it was; a player
    // built afterwards reads 1000/24 ms, raw 2730666.
    bv::TileAnimation::SetDefaultFramesPerSecond(bv::Fixed(24));
    EXPECT_EQ(5461333, player.GetFrameTime().raw);
    EXPECT_EQ(bv::s32(1000.0L / 24.0L * 65536.0L), bvfw::SyncAnimPlayer().GetFrameTime().raw);
}

TEST_F(SyncAnimPlayerTest, EntryLastsItsFramesWithTheFractionDropped)
{
    // For example, 3 frames: 3 × 5461333 = 16383999, and shifting right by 16 gives 249.
    const bv::u32 expected[] = {83, 166, 249, 333, 416, 499, 583, 666, 749, 833, 916, 999};
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        bvfw::SyncAnimPlayer player;
        player.Play(anim_.get(), List({"M" + std::to_string(n)}));
        EXPECT_EQ(bv::u32(n), player.GetSequenceFrameCount());
        EXPECT_EQ(expected[n - 1], player.GetSequenceDuration());
        // Oracle: n frames of 5461333 / 65536 ms, truncated.
        EXPECT_EQ(bv::u32(n * 5461333LL >> 16), player.GetSequenceDuration());
    }
}

TEST_F(SyncAnimPlayerTest, ThreeFrameEntryAtThirtyThreeMilliseconds)
{
    bvfw::Sequencer s;
    s.AppendItem(new bvfw::SyncAnimSeqItem(anim_.get(), List({"M3"})));
    EXPECT_EQ(0u, anim_->GetCurrentSequenceIndex());  // nothing shown before it runs
    std::vector<int> frames;
    // The shown frame is the elapsed time over the frame time, rounded down: 66 ms gives 0, 99 ms
    // gives 1, 165 ms still 1, and 198 ms gives 2.
    for (int i = 0; i < 7; ++i) {
        s.Update(33);
        ASSERT_FALSE(s.IsEmpty()) << "at " << (i + 1) * 33 << " ms";
        EXPECT_EQ(Hash("M3"), anim_->GetCurrentSequenceHash());
        frames.push_back(anim_->GetCurrentFrame());
    }
    EXPECT_EQ(std::vector<int>({0, 0, 1, 1, 1, 2, 2}), frames);
    s.Update(33);  // 264 ms: past 249
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(2u, anim_->GetCurrentFrame());  // left as it was
}

TEST_F(SyncAnimPlayerTest, AtMostFiveEntriesPassPerUpdate)
{
    bvfw::SyncAnimPlayer player;
    player.Play(anim_.get(), List({"A", "B", "C", "D", "E", "F", "G"}));
    player.Update(2000);
    // Five entries passed (5 x 83 ms); the sixth shown, its computed frame
    // (19) wrapped to its only frame; 1585 ms carried.
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(Hash("F"), anim_->GetCurrentSequenceHash());
    EXPECT_EQ(0u, anim_->GetCurrentFrame());
    // The carried 1585 ms outlast F and G, so this update ends the list, and G is passed without
    // ever being shown.
    player.Update(0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(Hash("F"), anim_->GetCurrentSequenceHash());  // G never shown
}

TEST_F(SyncAnimPlayerTest, EntriesFollowEachOtherAndKeepTheFlips)
{
    anim_->SetHFlip(true);
    bvfw::SyncAnimPlayer player;
    player.Play(anim_.get(), List({"M2", "M4"}));
    struct Step {
        bv::u32 ms;
        const char* sequence;
        int frame;
    };
    // M2 lasts 166 ms, M4 333 ms.
    const Step steps[] = {{100, "M2", 1}, {65, "M2", 1}, {1, "M4", 0}, {83, "M4", 0}, {1, "M4", 1}, {248, "M4", 3}};
    bv::u32 t = 0;
    // At 166 ms M2 has ended and M4 starts at frame 0; at 250 ms M4 is 84 ms in, frame 1; at 498
    // ms it is 332 ms in, frame 3. The next 1 ms reaches its 333 ms end and stops the player.
    for (const Step& step : steps) {
        t += step.ms;
        SCOPED_TRACE(::testing::Message() << t << " ms");
        player.Update(step.ms);
        EXPECT_EQ(Hash(step.sequence), anim_->GetCurrentSequenceHash());
        EXPECT_EQ(bv::u16(step.frame), anim_->GetCurrentFrame());
        // The horizontal flip set before Play stays through every change of sequence.
        EXPECT_TRUE(anim_->GetHFlip());
    }
    EXPECT_TRUE(player.IsPlaying());
    player.Update(1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SyncAnimPlayerTest, EntriesWithoutFramesAreNeverShown)
{
    struct Case {
        const char* name;
        std::vector<std::string> list;
        bv::u32 ms;
        bool playing;
        const char* shown;
        int frame;
    };
    // In the fifth-pass case, A to E take 415 ms, the Zero entry is skipped, and M3 gets the
    // remaining 90 ms, frame 1. When Zero is last or alone, the player stops and the animation
    // keeps M12 frame 5.
    const Case cases[] = {
        {"leading", {"Zero", "Zero", "M3"}, 100, true, "M3", 1},
        {"reached as the fifth pass", {"A", "B", "C", "D", "E", "Zero", "M3"}, 5 * 83 + 90, true, "M3", 1},
        {"last", {"A", "B", "C", "D", "E", "Zero"}, 5 * 83 + 10, false, nullptr, 0},
        {"only", {"Zero"}, 0, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first shows M12 at frame 5, so an untouched animation can be told apart from
        // one the player changed.
        anim_->Play(Hash("M12"), 5);
        bvfw::SyncAnimPlayer player;
        player.Play(anim_.get(), List(c.list));
        player.Update(c.ms);
        EXPECT_EQ(c.playing, player.IsPlaying());
        EXPECT_EQ(Hash(c.shown ? c.shown : "M12"), anim_->GetCurrentSequenceHash());
        EXPECT_EQ(bv::u16(c.shown ? c.frame : 5), anim_->GetCurrentFrame());
    }
}

TEST_F(SyncAnimPlayerTest, TimePiledUpPastTheFixedRangeStillPlaysForwards)
{
    // A stall of 40 s: five entries pass and 39585 ms, more than a 16.16
    // number holds, pile up on the sixth.
    bvfw::SyncAnimPlayer player;
    player.Play(anim_.get(), List({"A", "B", "C", "D", "E", "M12", "M12"}));
    player.Update(40000);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(Hash("M12"), anim_->GetCurrentSequenceHash());
    EXPECT_TRUE(anim_->IsPlaybackForward());
    // (40000 - 415) ms into a 999 ms entry: frame 475 of 12, wrapped.
    const uint64_t fraction = (uint64_t(40000 - 415) << 16) / 999;
    // Worked through: 39585 × 65536 / 999 gives 2596839; times 12, shifted right by 16, gives 475;
    // and 475 mod 12 is 7.
    EXPECT_EQ(bv::u16(((fraction * 12) >> 16) % 12), anim_->GetCurrentFrame());
}

TEST_F(SyncAnimPlayerTest, PlayingAllocatesNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    bvfw::SyncAnimPlayer player;
    player.Play(anim_.get(), List({"M3", "M12", "A", "M5"}));
    // The first update runs before counting starts, so only the updates from there to the end of
    // the list are measured.
    player.Update(33);
    bvtest::AllocationCounter counter;
    while (player.IsPlaying())
        player.Update(33);
    EXPECT_EQ(0, counter.Count());
}

TEST_F(SyncAnimPlayerTest, StopNullAnimationAndEmptyListDoNothing)
{
    anim_->Play(Hash("M12"), 4);
    {
        bvfw::SyncAnimPlayer player;
        player.Play(anim_.get(), List({"M3"}));
        player.Stop();
        // After Stop, an update changes nothing and the animation still shows M12; a new Play then
        // works as before.
        player.Update(50);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(Hash("M12"), anim_->GetCurrentSequenceHash());
        player.Play(anim_.get(), List({"M3"}));
        player.Update(100);
        EXPECT_EQ(Hash("M3"), anim_->GetCurrentSequenceHash());
    }
    anim_->Play(Hash("M12"), 4);
    for (bool nullAnimation : {true, false}) {
        SCOPED_TRACE(nullAnimation ? "null animation" : "empty list");
        bvfw::Sequencer s;
        // A null animation or an empty list ends the item on its first update, and the animation
        // keeps M12 frame 4.
        s.AppendItem(new bvfw::SyncAnimSeqItem(nullAnimation ? nullptr : anim_.get(),
                                               nullAnimation ? List({"M3"}) : List({})));
        s.Update(33);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(Hash("M12"), anim_->GetCurrentSequenceHash());
        EXPECT_EQ(4u, anim_->GetCurrentFrame());
    }
}

}  // namespace
