// Sound items against the audio stand-in in lock-step: each frame mixes 33 ms,
// delivers the voices that ended, updates the sound manager and then the
// sequencer, as the title's frame does.

#include "framework/PlayMemorySoundSeqItem.h"
#include "framework/PlayMyMemorySoundSeqItem.h"
#include "framework/PlayMyStreamingSoundSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/Sequencer.h"
#include "framework/WaitSeqItem.h"

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "tests/support/SoundFixture.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Every frame mixes and advances the script by this many milliseconds.
const uint32_t kFrameMs = 33;

class SoundSeqItemTest : public bvtest::SoundTest {
protected:
    void SetUp() override
    {
        bvtest::SoundTest::SetUp();
        // 200 ms clips: the voice ends while the 7th frame is mixed (231 ms).
        CopyClip(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg", "Line.ogg");
        CopyClip(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg", "Other.ogg");
        WriteWav("Blip", 3200);
        // Two categories: 0 holds at most one voice and 1 at most two.
        uint32_t ids[] = {0, 1};
        uint32_t maxima[] = {1, 2};
        bv::SoundManager::Create(2, ids, maxima);
    }

    // One title frame: the sound frame, then the script.
    void Step(bvfw::Sequencer& s)
    {
        Frame(kFrameMs);
        s.Update(kFrameMs);
    }

    // Steps until the script is empty; checks on every frame that it ran
    // exactly while a voice played (the item ends in the frame its voice is
    // reported ended). Returns the frames taken.
    int RunWhileVoicePlays(bvfw::Sequencer& s)
    {
        // No Frame comes before this call, so the item's voice starts before any audio is mixed.
        s.Update(kFrameMs);  // starts the item
        int frames = 1;
        while (!s.IsEmpty() && frames < 100) {
            Frame(kFrameMs);
            // The voice is sampled after the mix and before the script runs, which is the moment
            // the item should see the voice end.
            const bool voice = device::PlayingVoiceCount() > 0;
            s.Update(kFrameMs);
            EXPECT_EQ(voice, !s.IsEmpty()) << "frame " << frames;
            ++frames;
        }
        return frames;
    }

    // Counts the recorded device calls of one kind since the last clear.
    static int Count(device::AudioCall::Kind kind)
    {
        int n = 0;
        for (const device::AudioCall& c : device::AudioCalls())
            n += c.kind == kind;
        return n;
    }
};

TEST_F(SoundSeqItemTest, WaitingItemsRunWhileTheirClipPlays)
{
    struct Case {
        const char* name;
        // The arguments as used here: the clip, category 1, item id 0, false to wait for the clip,
        // and priority 100.
        std::function<bvfw::SequencerItem*()> make;
    };
    // The caller's sounds outlive every case's sequencer, so they are declared outside the loop.
    bv::StreamingSound mine;
    bv::MemorySound myMemory("Blip", true);
    const Case cases[] = {
        {"streaming", [] { return new bvfw::PlayStreamingSoundSeqItem("Line", 1, 0, false, 100); }},
        {"memory", [] { return new bvfw::PlayMemorySoundSeqItem("Blip", 1, 0, false, 100); }},
        {"caller's streaming", [&] { return new bvfw::PlayMyStreamingSoundSeqItem(&mine, 1, "Line", 0, false); }},
        {"caller's memory", [&] { return new bvfw::PlayMyMemorySoundSeqItem(&myMemory, 1, 0, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bvfw::Sequencer s;
        s.AppendItem(c.make());
        // One starting call plus seven frames: the voice ends during the 7th mix, and the item
        // ends in that same frame.
        EXPECT_EQ(8, RunWhileVoicePlays(s));
        EXPECT_EQ(0u, device::PlayingVoiceCount());
    }
}

TEST_F(SoundSeqItemTest, OwnedSoundsPlayAtTheItemsPriorityCallersSoundsAtTheirOwn)
{
    bv::StreamingSound mine;
    mine.SetPriority(37);
    bvfw::Sequencer s;
    // Both items are non-waiting, so the first ends in step 1 and the second starts in step 2.
    s.AppendItem(new bvfw::PlayStreamingSoundSeqItem("Line", 1, 0, true, 123));
    s.AppendItem(new bvfw::PlayMyStreamingSoundSeqItem(&mine, 1, "Other", 0, true));
    device::ClearAudioCalls();
    Step(s);
    Step(s);
    std::vector<device::AudioCall> starts;
    for (const device::AudioCall& c : device::AudioCalls())
        if (c.kind == device::AudioCall::StartFile)
            starts.push_back(c);
    ASSERT_EQ(2u, starts.size());
    EXPECT_EQ(123, starts[0].priority);
    EXPECT_NE(std::string::npos, starts[0].path.find("Line"));
    EXPECT_EQ(37, starts[1].priority);
    EXPECT_NE(std::string::npos, starts[1].path.find("Other"));
}

TEST_F(SoundSeqItemTest, TerminatingAWaitingItemStopsItsClip)
{
    bv::StreamingSound mine;
    bv::MemorySound myMemory("Blip", true);
    const std::function<bvfw::SequencerItem*()> makers[] = {
        [] { return new bvfw::PlayStreamingSoundSeqItem("Line", 1, 4, false, 100); },
        [] { return new bvfw::PlayMemorySoundSeqItem("Blip", 1, 4, false, 100); },
        [&] { return new bvfw::PlayMyStreamingSoundSeqItem(&mine, 1, "Line", 4, false); },
        [&] { return new bvfw::PlayMyMemorySoundSeqItem(&myMemory, 1, 4, false); },
    };
    int kind = 0;
    for (const auto& make : makers) {
        SCOPED_TRACE(kind++);
        bvfw::Sequencer s;
        s.AppendItem(make());
        // The wait keeps the script running once the sound item has started.
        s.AppendItem(new bvfw::WaitSeqItem(1000));
        Step(s);
        Step(s);
        ASSERT_EQ(1u, device::PlayingVoiceCount());
        device::ClearAudioCalls();
        EXPECT_TRUE(s.TerminateItemID(4, false));
        // The terminate stops the clip at once, with one Stop call, but the voice only goes silent
        // after the next mix.
        EXPECT_EQ(1, Count(device::AudioCall::Stop));
        Frame(kFrameMs);
        EXPECT_EQ(0u, device::PlayingVoiceCount());
    }
}

TEST_F(SoundSeqItemTest, NoWaitCopyOutlivesItsItemAndSequencer)
{
    for (bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "memory" : "streaming");
        {
            bvfw::Sequencer s;
            if (memory)
                s.AppendItem(new bvfw::PlayMemorySoundSeqItem("Blip", 1, 0, true, 100));
            else
                s.AppendItem(new bvfw::PlayStreamingSoundSeqItem("Line", 1, 0, true, 100));
            s.AppendItem(new bvfw::WaitSeqItem(1000));
            s.Update(kFrameMs);
            // The sound item has id 0 too, so a count of 1 shows only the wait is left.
            EXPECT_EQ(1, s.HasSeqID(0));  // the sound item is gone, the wait queued
        }
        // The manager's copy plays on to the end of the clip and is deleted
        // by its category then (LeakSanitizer checks).
        int frames = 0;
        while (device::PlayingVoiceCount() > 0 && frames < 100) {
            Frame(kFrameMs);
            ++frames;
        }
        // The clip plays to its end, seven mixes, with neither item nor sequencer alive.
        EXPECT_EQ(7, frames);
        EXPECT_EQ(0u, bv::SoundManager::sm_pInstance->GetCategory(1)->m_sounds.size());
    }
}

TEST_F(SoundSeqItemTest, NoWaitCallersSoundIsLeftPlaying)
{
    bv::StreamingSound mine;
    {
        bvfw::Sequencer s;
        s.AppendItem(new bvfw::PlayMyStreamingSoundSeqItem(&mine, 1, "Line", 0, true));
        s.Update(kFrameMs);
        // The non-waiting item is gone after one call, and the sequencer is destroyed next.
        EXPECT_TRUE(s.IsEmpty());
    }
    EXPECT_TRUE(mine.IsPlaying());
    Frame(kFrameMs);
    EXPECT_TRUE(mine.IsPlaying());
}

TEST_F(SoundSeqItemTest, RefusedOrFailedStartEndsTheItemInItsFirstFrame)
{
    // Category 0 holds one voice; a louder-priority loop fills it.
    bv::MemorySound loop("Blip", true);
    // Looping keeps the voice busy for the whole test, and priority 200 outranks the items' 100.
    loop.SetLoop(true);
    loop.SetPriority(200);
    ASSERT_TRUE(bv::SoundManager::sm_pInstance->Play(&loop, 0, false));
    const std::function<bvfw::SequencerItem*()> makers[] = {
        [] { return new bvfw::PlayStreamingSoundSeqItem("Line", 0, 0, false, 100); },  // category full
        [] { return new bvfw::PlayStreamingSoundSeqItem("Line", 7, 0, false, 100); },  // no such category
        [] { return new bvfw::PlayStreamingSoundSeqItem("Missing", 1, 0, false, 100); },
        [] { return new bvfw::PlayMemorySoundSeqItem("Missing", 1, 0, false, 100); },
    };
    int kind = 0;
    for (const auto& make : makers) {
        SCOPED_TRACE(kind++);
        bvfw::Sequencer s;
        s.AppendItem(make());
        s.Update(kFrameMs);
        EXPECT_TRUE(s.IsEmpty());
        // None of the refused starts may stop the loop.
        EXPECT_TRUE(loop.IsPlaying());
    }
}

TEST_F(SoundSeqItemTest, OneCallersSoundSpeaksAScriptOfLines)
{
    bv::StreamingSound mine;
    bvfw::Sequencer s;
    // Both items share one sound, so the second can start only after the first one's clip has
    // ended.
    s.AppendItem(new bvfw::PlayMyStreamingSoundSeqItem(&mine, 1, "Line", 0, false));
    s.AppendItem(new bvfw::PlayMyStreamingSoundSeqItem(&mine, 1, "Other", 0, false));
    device::ClearAudioCalls();
    int frames = 0;
    while (!s.IsEmpty() && frames < 100) {
        Step(s);
        ++frames;
    }
    std::vector<std::string> paths;
    for (const device::AudioCall& c : device::AudioCalls())
        if (c.kind == device::AudioCall::StartFile)
            paths.push_back(c.path);
    ASSERT_EQ(2u, paths.size());
    EXPECT_NE(std::string::npos, paths[0].find("Line"));
    EXPECT_NE(std::string::npos, paths[1].find("Other"));
    // The sound takes the name of the last clip it played.
    EXPECT_EQ("Other", mine.GetName());
}

}  // namespace
