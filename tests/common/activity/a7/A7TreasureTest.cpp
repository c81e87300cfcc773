// The rubbed treasure: movements counted only where the stylus moved, a sand
// stage every fifth, the opening and the end; taps and lifts before and
// after the opening; the prompt on the first lift and every ninth after;
// the sand sound that follows the rubbing.

#include "common/activity/a7/A7Treasure.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/sound/MemorySound.h"
#include "tests/common/activity/a7/A7ObjectFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using bv::Fixed;
using bv::Vector2;
using game::A7Treasure;

class A7TreasureTest : public a7test::A7ObjectTest {
protected:
    void SetUp() override
    {
        a7test::A7ObjectTest::SetUp();
        // The builder gets 18 sequences (four named plus Stroke1 to Stroke14), each two 32x32
        // frames of one colour, so every stage the treasure can reach has a sequence to play.
        bvtest::AnimFileBuilder b;
        std::vector<std::string> names = {"Idle", "Open", "CoinsAppear", "CoinsDrop"};
        for (int i = 1; i <= 14; ++i)
            names.push_back("Stroke" + std::to_string(i));
        for (const std::string& name : names)
            b.AddSequence(name).AddFrames(2, 32, 32, {220, 200, 90, 255});
        Write(b, "A7_Rub");
        data_.reset(new bv::TileAnimData("A7_Rub", false, false));
        // The treasure keeps data_.get(), so data_ is created first and must outlive treasure_.
        treasure_.reset(new A7Treasure(data_.get()));
        // Starting on Idle gives the first test a sequence that no later stage may return to.
        treasure_->Play(bv::HashString("Idle"), 0);
    }
    void TearDown() override
    {
        // treasure_ is released before data_ because it still points at that animation data.
        treasure_.reset();
        data_.reset();
        a7test::A7ObjectTest::TearDown();
    }

    /// One movement: a position no earlier movement used.
    void Move()
    {
        ++moves_;
        // The position is (moves_ % 200, moves_ / 200): move 1 is (1, 0), move 200 is (0, 1), move
        // 201 is (1, 1), so no two movements share a point and none uses (0, 0).
        treasure_->TouchMoved(Vector2(Fixed(int(moves_ % 200)), Fixed(int(moves_ / 200))));
    }

    /// Runs the treasure's sequencer until it is empty.
    void Drain()
    {
        // Capped at 20 updates of 33 ms (660 ms), so a sequencer that never empties cannot hang
        // the test.
        for (int i = 0; i < 20 && !treasure_->GetSequencer().IsEmpty(); ++i) {
            SoundFrame();
            treasure_->GetSequencer().Update(33);
        }
    }

    bv::u32 Sequence() const { return treasure_->GetCurrentSequenceHash(); }

    std::unique_ptr<bv::TileAnimData> data_;
    std::unique_ptr<A7Treasure> treasure_;
    int moves_ = 0;
};

TEST_F(A7TreasureTest, EveryFifthMovementShowsTheNextStageThenOpensThenEnds)
{
    const bv::u32 idle = bv::HashString("Idle");
    for (int move = 1; move <= 80; ++move) {
        SCOPED_TRACE(move);
        const bv::u32 before = Sequence();
        Move();
        // The sand plays after every movement except the 80th.
        EXPECT_TRUE(move == 80 || treasure_->GetSandSound().IsPlaying());
        EXPECT_EQ(treasure_->IsOpened(), move >= 75);
        EXPECT_EQ(treasure_->IsDone(), move >= 80);
        if (move % 5 != 0) {
            EXPECT_EQ(Sequence(), before);
            continue;
        }
        // Stage is move / 5: move 5 gives stage 1 (Stroke1), move 70 gives stage 14 (Stroke14),
        // move 75 gives stage 15 (Open), and move 80 gives stage 16 with no sequence check.
        const int stage = move / 5;
        EXPECT_EQ(treasure_->GetStage(), stage);
        if (stage <= 14) {
            EXPECT_EQ(Sequence(), bv::HashString(("Stroke" + std::to_string(stage)).c_str()));
        } else if (stage == 15) {
            EXPECT_EQ(Sequence(), bv::HashString("Open"));
        }
        EXPECT_NE(Sequence(), idle);
    }
    // The 80th stops the sand and shows no new sequence.
    EXPECT_EQ(Sequence(), bv::HashString("Open"));
    EXPECT_FALSE(treasure_->GetSandSound().IsPlaying());
}

TEST_F(A7TreasureTest, HeldEventsWithoutMovementCountNothingAndStartNoSound)
{
    // The first event at the starting position (0, 0) is no movement.
    for (int i = 0; i < 10; ++i)
        treasure_->TouchMoved(Vector2());
    EXPECT_EQ(treasure_->GetMoveCounter(), 0);
    EXPECT_FALSE(treasure_->GetSandSound().IsPlaying());

    const Vector2 here(Fixed(40), Fixed(50));
    treasure_->TouchMoved(here);
    // Stopping the sand from the one real movement shows that the ten repeats at the same point do
    // not start it again.
    treasure_->GetSandSound().Stop();
    for (int i = 0; i < 10; ++i)
        treasure_->TouchMoved(here);
    // Eleven events in all, but only the first reached a new position.
    EXPECT_EQ(treasure_->GetMoveCounter(), 1);
    EXPECT_FALSE(treasure_->GetSandSound().IsPlaying());
    EXPECT_EQ(treasure_->GetStage(), 0);
}

TEST_F(A7TreasureTest, ATapEndsTheGameOnlyOnceTheTreasureIsOpen)
{
    for (int move = 1; move <= 74; ++move) {
        Move();
        // Each tap falls between movements, so taps before the opening are tried at every count
        // from 1 to 74.
        treasure_->TouchDown(Vector2());
        ASSERT_FALSE(treasure_->IsDone()) << move;
    }
    // The 75th movement is the one that opens the treasure.
    Move();
    ASSERT_TRUE(treasure_->IsOpened());
    EXPECT_FALSE(treasure_->IsDone());
    treasure_->TouchDown(Vector2());
    EXPECT_TRUE(treasure_->IsDone());
}

TEST_F(A7TreasureTest, TheFirstLiftAndEveryNinthAfterSpeakThePromptAndEveryLiftStopsTheSand)
{
    std::vector<int> prompted;
    for (int lift = 1; lift <= 19; ++lift) {
        // A movement before each lift makes sure there is sand playing for the lift to stop.
        Move();
        ASSERT_TRUE(treasure_->GetSandSound().IsPlaying());
        const size_t before = played_.size();
        treasure_->TouchUp(Vector2());
        EXPECT_FALSE(treasure_->GetSandSound().IsPlaying()) << lift;
        Drain();
        if (played_.size() > before) {
            EXPECT_EQ(played_.back(), (a7test::Played{"QTNA0121", 1}));
            prompted.push_back(lift);
        }
    }
    // Prompts come on lifts 1 + 9k: lifts 1, 10 and 19.
    EXPECT_EQ(prompted, (std::vector<int>{1, 10, 19}));
    // 19 movements reach only stage 3, well short of the opening.
    EXPECT_FALSE(treasure_->IsDone());
}

TEST_F(A7TreasureTest, ALiftOnTheOpenTreasureEndsTheGameWithoutAPrompt)
{
    // The loop stops on the 75th movement, the first one with IsOpened true.
    while (!treasure_->IsOpened())
        Move();
    treasure_->TouchUp(Vector2());
    EXPECT_TRUE(treasure_->IsDone());
    EXPECT_FALSE(treasure_->GetSandSound().IsPlaying());
    Drain();
    EXPECT_TRUE(played_.empty());
}

}  // namespace
