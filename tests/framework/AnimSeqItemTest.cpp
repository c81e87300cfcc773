// The animation items on a real tile animation, updated before the script in
// each frame as a scene's animation engine does.

#include "framework/HoldAnimSequenceSeqItem.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/Sequencer.h"
#include "framework/WaitOnAnimSeqItem.h"
#include "tests/framework/AnimItemsFixture.h"

#include <gtest/gtest.h>

namespace {

// Adds a frame step that updates the animation before the sequencer, as a scene's animation engine
// does.
class AnimSeqItemTest : public bvtest::AnimItemsTest {
protected:
    void Step(bvfw::Sequencer& s, bv::u32 ms = 33)
    {
        // Updating the animation first lets an item that waits on IsAnimEnded see this frame's end
        // in this frame and not one frame late.
        anim_->Update(ms);
        s.Update(ms);
    }
};

TEST_F(AnimSeqItemTest, PlayWaitsForTheSequenceToEndUnlessNoWait)
{
    bvfw::Sequencer s;
    anim_->SetHFlip(true);
    s.AppendItem(new bvfw::PlayAnimSequenceSeqItem(anim_.get(), Hash("M3"), 0, 1, false));
    s.Update(33);
    EXPECT_EQ(Hash("M3"), anim_->GetCurrentSequenceHash());
    // Frame 1 is where playback started, read back right after the item's first update.
    EXPECT_EQ(1u, anim_->GetCurrentFrame());
    EXPECT_TRUE(anim_->GetHFlip());  // Play keeps the flips
    int frames = 1;
    // Each pass checks that the sequencer empties in exactly the frame the animation reports its
    // end; the cap of 100 stops a wait that would never end.
    while (!s.IsEmpty() && frames < 100) {
        anim_->Update(33);
        const bool ended = anim_->IsAnimEnded();
        s.Update(33);
        EXPECT_EQ(ended, s.IsEmpty()) << "frame " << frames;
        ++frames;
    }
    EXPECT_TRUE(anim_->IsAnimEnded());

    // No-wait: the sequence starts and the next item starts in the next frame.
    s.AppendItem(new bvfw::PlayAnimSequenceSeqItem(anim_.get(), Hash("M12"), 0, 0, true));
    s.AppendItem(new bvfw::HoldAnimSequenceSeqItem(anim_.get(), Hash("M12"), 7));
    s.Update(33);
    EXPECT_EQ(Hash("M12"), anim_->GetCurrentSequenceHash());
    EXPECT_FALSE(anim_->IsAnimEnded());
    // After one update the play item is done and the hold item is still queued under ID 0.
    EXPECT_EQ(1, s.HasSeqID(0));
    s.Update(33);
    EXPECT_TRUE(s.IsEmpty());
}

TEST_F(AnimSeqItemTest, PlayFromANegativeFrameRunsBackwardsFromTheEnd)
{
    bvfw::Sequencer s;
    s.AppendItem(new bvfw::PlayAnimSequenceSeqItem(anim_.get(), Hash("M5"), 0, -1, false));
    s.Update(33);
    // M5 has five frames, 0 to 4, so frame -1 counts from the end and lands on 4, with playback
    // running backwards.
    EXPECT_EQ(4u, anim_->GetCurrentFrame());
    EXPECT_FALSE(anim_->IsPlaybackForward());
}

TEST_F(AnimSeqItemTest, HoldShowsTheFrameUnflippedAndStaysOnIt)
{
    anim_->SetHFlip(true);
    anim_->SetVFlip(true);
    bvfw::Sequencer s;
    // The hold item finishes in its first update, clears both flips and leaves the animation on
    // frame 2.
    s.AppendItem(new bvfw::HoldAnimSequenceSeqItem(anim_.get(), Hash("M5"), 2, 6));
    s.Update(33);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(Hash("M5"), anim_->GetCurrentSequenceHash());
    EXPECT_FALSE(anim_->GetHFlip());
    EXPECT_FALSE(anim_->GetVFlip());
    // Twenty updates of 100 ms cover two seconds, or 24 frames at 12 per second, and frame 2 is
    // still shown.
    for (int i = 0; i < 20; ++i)
        anim_->Update(100);
    EXPECT_EQ(2u, anim_->GetCurrentFrame());
    EXPECT_FALSE(anim_->IsAnimEnded());
}

TEST_F(AnimSeqItemTest, WaitOnAnimEndsWithTheSequenceAndNeverOnALoop)
{
    anim_->Play(Hash("M2"), 0);
    bvfw::Sequencer s;
    s.AppendItem(new bvfw::WaitOnAnimSeqItem(anim_.get()));
    int frames = 0;
    while (!s.IsEmpty() && frames < 100) {
        Step(s);
        ++frames;
    }
    EXPECT_TRUE(anim_->IsAnimEnded());
    EXPECT_LT(frames, 100);

    // A looping sequence never ends, so the wait stays queued; its ID 9 is what lets
    // TerminateItemID find and remove it.
    anim_->SetLoop(true);
    anim_->Play(Hash("M2"), 0);
    s.AppendItem(new bvfw::WaitOnAnimSeqItem(anim_.get(), 9));
    for (int i = 0; i < 50; ++i)
        Step(s);
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_TRUE(s.TerminateItemID(9, false));
}

}  // namespace
