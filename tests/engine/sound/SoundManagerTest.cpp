// The sound manager's play pipeline, limits, music and category controls.

#include "engine/graphics/DebugOverlay.h"
#include "engine/sound/DuckMusicForNarratorSoundRule.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/RestoreMusicAfterNarratorSoundRule.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/SoundRule.h"
#include "engine/sound/StreamingSound.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/SoundFixture.h"

#include "device/DeviceControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using bv::MemorySound;
using bv::Sound;
using bv::SoundManager;

// Fixture for the manager tests: five categories, and sounds that stay alive across Frame calls so
// that only the manager's own stopping and replacing changes what is playing.
class SoundManagerTest : public bvtest::SoundTest {
protected:
    void SetUp() override
    {
        bvtest::SoundTest::SetUp();
        WriteWav("Loop", 1600);
        // Ids pair with the maxima below. Categories 0 and 1 take one sound each, 2 and 4 take two
        // each, and 3 takes none; the tests below rely on these counts.
        uint32_t ids[] = {0, 1, 2, 3, 4};
        uint32_t maxima[] = {1, 1, 2, 0, 2};
        // Create installs the singleton that Manager() reaches through sm_pInstance.
        SoundManager::Create(5, ids, maxima);
    }

    SoundManager& Manager() { return *SoundManager::sm_pInstance; }

    // A looping sound the test owns.
    MemorySound* Make(uint32_t priority, uint32_t volume = 100)
    {
        // sounds_ keeps ownership, so each made sound lives until the fixture is torn down,
        // whatever the manager does with it.
        sounds_.emplace_back(new MemorySound("Loop", true));
        MemorySound* s = sounds_.back().get();
        // Looping keeps the voice running through any number of frames, so IsPlaying turns false
        // only when something stops it.
        s->SetLoop(true);
        s->SetPriority(priority);
        s->SetVolume(volume);
        return s;
    }

    // Reads the category's m_sounds list directly; this count can differ from GetActiveCount,
    // which only changes at an update.
    size_t Listed(uint32_t category) { return Manager().GetCategory(category)->m_sounds.size(); }

    std::vector<std::unique_ptr<MemorySound>> sounds_;
};

TEST_F(SoundManagerTest, RefusalsReturnFalseAndPlayNothing)
{
    EXPECT_FALSE(Manager().Play(Make(100, 0), 0, false));  // volume 0
    EXPECT_FALSE(Manager().Play(Make(100), 9, false));     // no such category
    EXPECT_FALSE(Manager().Play(Make(255), 3, false));     // maximum 0
    // None of the three refusals reached the device.
    EXPECT_EQ(device::PlayingVoiceCount(), 0u);
}

TEST_F(SoundManagerTest, AFullCategoryReplacesTheFirstSoundNotAboveTheNewPriority)
{
    MemorySound* first = Make(100);
    ASSERT_TRUE(Manager().Play(first, 0, false));
    // Category 0 is full and its only sound (100) is above 99, so the newcomer is refused and the
    // first keeps playing.
    EXPECT_FALSE(Manager().Play(Make(99), 0, false));
    EXPECT_TRUE(first->IsPlaying());
    MemorySound* equal = Make(100);
    // An equal priority counts as "not above", so a tie gives way to the newcomer.
    EXPECT_TRUE(Manager().Play(equal, 0, false));
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(Manager().GetSound(0), equal);

    MemorySound* high = Make(200);
    MemorySound* low = Make(50);
    ASSERT_TRUE(Manager().Play(high, 2, false));
    ASSERT_TRUE(Manager().Play(low, 2, false));
    // Category 2 holds 200 then 50. The scan passes 200, which is above 100, and replaces 50, the
    // first sound not above it; the list stays at two.
    EXPECT_TRUE(Manager().Play(Make(100), 2, false));
    EXPECT_TRUE(high->IsPlaying());
    EXPECT_FALSE(low->IsPlaying());
    EXPECT_EQ(Listed(2), 2u);
}

TEST_F(SoundManagerTest, AStartThatFailsStillReturnsTrueAndLeavesTheList)
{
    // No "Nothing" clip was written, so this sound has no samples and its start fails.
    MemorySound* silent = new MemorySound("Nothing", true);
    sounds_.emplace_back(silent);
    EXPECT_TRUE(Manager().Play(silent, 1, false));
    EXPECT_FALSE(silent->IsPlaying());
    EXPECT_EQ(Listed(1), 0u);
    EXPECT_EQ(Manager().GetActiveCount(), 1u);  // until the next Update
    Frame();
    // The update drops the failed start from the active count.
    EXPECT_EQ(Manager().GetActiveCount(), 0u);
}

TEST_F(SoundManagerTest, TheGlobalLimitStopsTheQuietestSoundInTheLowestPriorityCategory)
{
    // The subclass reaches the protected m_globalLimit to cap all categories together at five
    // sounds.
    struct Limited : SoundManager {
        explicit Limited(uint32_t limit) { m_globalLimit = limit; }
    };
    // The fixture's manager is destroyed before the singleton pointer is replaced.
    SoundManager::Destroy();
    SoundManager::sm_pInstance = new Limited(5);
    uint32_t ids[] = {0, 1, 2, 3};
    uint32_t maxima[] = {5, 5, 5, 5};
    // The instance was built with new rather than Create, so it is initialised here with four
    // roomy categories.
    Manager().Initialise(4, ids, maxima);
    // Resulting order from lowest priority: category 2 (10), 1 (20), 0 (100), 3 (150). Every sound
    // has priority 1, so only category priority and volume decide.
    Manager().SetCategoryPriority(0, 100);
    Manager().SetCategoryPriority(1, 20);
    Manager().SetCategoryPriority(2, 10);
    Manager().SetCategoryPriority(3, 150);

    MemorySound* inTwo = Make(1, 90);      // lowest priority, but not quieter than 80
    MemorySound* inOneLoud = Make(1, 85);
    MemorySound* inOneQuiet = Make(1, 30);
    MemorySound* inOneQuieter = Make(1, 20);
    MemorySound* inThree = Make(1, 5);     // category above 100: out of reach
    ASSERT_TRUE(Manager().Play(inTwo, 2, false));
    ASSERT_TRUE(Manager().Play(inOneLoud, 1, false));
    ASSERT_TRUE(Manager().Play(inOneQuiet, 1, false));
    ASSERT_TRUE(Manager().Play(inOneQuieter, 1, false));
    ASSERT_TRUE(Manager().Play(inThree, 3, false));
    // The limit is checked against the active count, which only reaches five after this update.
    Frame();
    ASSERT_EQ(Manager().GetActiveCount(), 5u);

    MemorySound* incoming = Make(1, 80);
    // Trace: category 2's only sound is at 90, not quieter than 80, so it is passed over. In
    // category 1 the quietest is 20, which is stopped. Category 3 ranks above the incoming
    // category 0 and is never searched.
    EXPECT_TRUE(Manager().Play(incoming, 0, false));
    EXPECT_FALSE(inOneQuieter->IsPlaying());
    EXPECT_TRUE(inOneQuiet->IsPlaying());
    EXPECT_TRUE(inThree->IsPlaying());
    Frame();
    // After the update the count is back at five: one stopped, one added.
    EXPECT_EQ(Manager().GetActiveCount(), 5u);
    // Everything within reach is now at 30 or louder.
    EXPECT_TRUE(Manager().Play(Make(1, 80), 0, false));
    EXPECT_FALSE(inOneQuiet->IsPlaying());
    Frame();
    // Now category 2 holds 90, category 1 holds 85, and category 0 holds sounds at 80, none
    // quieter than 80, and category 3 is out of reach. With nothing to stop, the play is refused.
    EXPECT_FALSE(Manager().Play(Make(1, 80), 0, false));
}

TEST_F(SoundManagerTest, EqualPrioritiesKeepTheirOrder)
{
    // Categories whose priority is not set keep a shared default; category 4 drops below it.
    Manager().SetCategoryPriority(4, 10);
    Manager().SetCategoryPriority(99, 1);  // ignored
    std::vector<uint32_t> order;
    for (bv::SoundCategoryData* c : Manager().GetCategoriesByPriority())
        order.push_back(c->m_id);
    // Ascending priority. The remaining categories tie, and they keep their id order, so the sort
    // is stable.
    EXPECT_EQ(order, (std::vector<uint32_t>{4, 0, 1, 2, 3}));
    // The compare is a strict less-than on priority: 10 before the default is true, and two equal
    // defaults give false.
    EXPECT_TRUE(SoundManager::CategoryPriorityCompare(Manager().GetCategory(4), Manager().GetCategory(0)));
    EXPECT_FALSE(SoundManager::CategoryPriorityCompare(Manager().GetCategory(0), Manager().GetCategory(1)));
}

TEST_F(SoundManagerTest, CopiesBelongToTheCategoryAndStopDeletesThem)
{
    MemorySound* original = Make(100);
    ASSERT_TRUE(Manager().Play(original, 4, false));
    // With the copy flag, the original's voice in category 4 is stopped and removed from that
    // list, and a new sound is made and listed in category 2.
    EXPECT_TRUE(Manager().Play(original, 2, true));  // stopped in 4, a copy plays in 2
    EXPECT_FALSE(original->IsPlaying());
    EXPECT_EQ(Listed(4), 0u);
    ASSERT_EQ(Listed(2), 1u);
    Sound* copy = Manager().GetSound(2);
    EXPECT_NE(copy, original);
    EXPECT_TRUE(copy->IsPlaying());
    // A second copy fills category 2's two slots.
    EXPECT_TRUE(Manager().Play(original, 2, true));
    EXPECT_TRUE(Manager().IsPlaying(2));
    Manager().Stop(2);  // both copies deleted (LeakSanitizer watches)
    EXPECT_EQ(Listed(2), 0u);
    EXPECT_FALSE(Manager().IsPlaying(2));
    // An unknown category reports nothing playing.
    EXPECT_FALSE(Manager().IsPlaying(42));
    EXPECT_EQ(device::PlayingVoiceCount(), 0u);
}

TEST_F(SoundManagerTest, AFinishedCopyLeavesItsCategory)
{
    // 160 samples is a 10 ms clip; loading it into the group makes "Short" resident.
    WriteWav("Short", 160);
    bv::SoundGroup group(1, "");
    ASSERT_NE(group.Load("Short"), nullptr);
    // A name that no loaded group holds is refused.
    EXPECT_FALSE(Manager().PlayFromGroup("Unknown", 1, 80));
    ASSERT_TRUE(Manager().PlayFromGroup("Short", 1, 80));
    // The volume is set on the group's resident sound itself, while the sound listed in the
    // category is a copy of it.
    EXPECT_EQ(group.GetSound("Short")->GetVolume(), 80u);
    ASSERT_EQ(Listed(1), 1u);
    Frame(20);  // the copy finishes on the mixer thread, then leaves at the update
    // The finished copy has left the list.
    EXPECT_EQ(Listed(1), 0u);
}

TEST_F(SoundManagerTest, CategoryPauseNestsPerSound)
{
    MemorySound* a = Make(100);
    ASSERT_TRUE(Manager().Play(a, 2, false));
    Manager().Pause(2);
    Manager().Pause(2);
    // Two pauses need two resumes; after the first resume the sound is still paused.
    Manager().Resume(2);
    EXPECT_TRUE(a->IsPaused());
    Manager().Resume(2);
    EXPECT_FALSE(a->IsPaused());
    Manager().Pause(77);  // missing ids are ignored
    Manager().Resume(77);
    Manager().Stop(77);
}

TEST_F(SoundManagerTest, PlayingSoundsAreListedOnTheOverlayByCategoryId)
{
    // Without an overlay there is nowhere to print.
    ASSERT_TRUE(Manager().Play(Make(7), 4, false));
    Manager().DebugPrintPlayingSounds();

    // The guard destroys the overlay on every exit path, including an ASSERT that returns early.
    struct OverlayGuard {
        ~OverlayGuard() { bv::DebugOverlay::Destroy(); }
    } guard;
    bv::DebugOverlay::Create();
    bv::DebugOverlay* overlay = bv::DebugOverlay::sm_pInstance;
    // Make always uses "Loop", so a second clip name is built by hand.
    WriteWav("Other", 1600);
    MemorySound* other = new MemorySound("Other", true);
    sounds_.emplace_back(other);
    other->SetLoop(true);
    other->SetPriority(200);
    other->SetVolume(100);
    ASSERT_TRUE(Manager().Play(other, 2, false));
    ASSERT_TRUE(Manager().Play(Make(30), 2, false));
    ASSERT_TRUE(Manager().Play(Make(250), 0, false));
    Manager().DebugPrintPlayingSounds();

    // Each line is green and not persistent.
    std::vector<std::string> lines;
    for (const bv::DebugString& line : overlay->GetScreenStrings()) {
        EXPECT_FALSE(line.persistent);
        EXPECT_EQ(line.colour, bv::Vector3(bv::Fixed(0), bv::Fixed(1), bv::Fixed(0)));
        lines.push_back(line.text);
    }
    // Each line reads "S: name [c:category p:priority]". Lines run by ascending category id, and
    // within category 2 in list order, so "Other", played first, comes before the priority-30
    // "Loop".
    EXPECT_EQ(lines, (std::vector<std::string>{"S: Loop [c:0 p:250]", "S: Other [c:2 p:200]", "S: Loop [c:2 p:30]",
                                               "S: Loop [c:4 p:7]"}));
}

TEST_F(SoundManagerTest, BackgroundMusicIsPlayedDirectlyAndCountsFromTheNextUpdate)
{
    // The clips are copied in under the names PlayBackgroundMusic is given.
    CopyClip(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_stereo.ogg", "Sea.ogg");
    CopyClip(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg", "Cave.ogg");
    bv::StreamingSound music;
    Manager().PlayBackgroundMusic("Sea", false);  // no music set: nothing
    EXPECT_FALSE(music.IsPlaying());
    // Registering the music does not start it.
    Manager().SetBackgroundMusic(&music);
    EXPECT_FALSE(music.IsPlaying());
    Frame();
    EXPECT_EQ(Manager().GetActiveCount(), 1u);  // counted while stopped

    music.SetLoop(true);
    Manager().PlayBackgroundMusic("Sea", false);
    ASSERT_TRUE(music.IsPlaying());
    // Playing sets the music's volume to 60, whatever it was before.
    EXPECT_EQ(music.GetVolume(), 60u);
    EXPECT_EQ(Manager().GetSound(0), nullptr);  // not in a category
    // The voice id tells a resume or a volume reset apart from a restart.
    const uint32_t voice = music.GetId();

    music.SetIsDucked(true);
    // The duck flag and volume are changed by hand so the next call can be seen to reset both.
    music.SetVolume(90);
    Manager().PlayBackgroundMusic("Sea", false);  // same name, playing: volume and duck only
    EXPECT_EQ(music.GetId(), voice);
    EXPECT_EQ(music.GetVolume(), 60u);
    EXPECT_FALSE(music.GetIsDucked());

    music.Pause();
    Manager().PlayBackgroundMusic("Sea", false);  // paused: resumed
    EXPECT_FALSE(music.IsPaused());
    EXPECT_EQ(music.GetId(), voice);

    Manager().PlayBackgroundMusic("Sea", true);  // restarted
    // Passing true restarts even the same playing clip, so the voice id changes.
    EXPECT_NE(music.GetId(), voice);

    Manager().PlayBackgroundMusic("Cave", false);
    // A different name switches the music to that clip.
    EXPECT_EQ(music.GetName(), "Cave");
    EXPECT_TRUE(music.IsPlaying());

    // An empty name stops the music.
    Manager().PlayBackgroundMusic("", false);
    EXPECT_FALSE(music.IsPlaying());
    // The music is unregistered before the local object is destroyed.
    Manager().SetBackgroundMusic(nullptr);
}

TEST_F(SoundManagerTest, SteadyFramesAllocateNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    Manager().AddRule(new bvfw::DuckMusicForNarratorSoundRule);
    MemorySound* bed = Make(100, 60);
    MemorySound* narration = Make(100, 100);
    ASSERT_TRUE(Manager().Play(bed, 0, false));
    ASSERT_TRUE(Manager().Play(narration, 1, false));  // ducks the bed: its ramp runs
    Frame();
    // The counter starts after one frame, so it measures only the 20 steady frames that follow,
    // with the duck ramp still running.
    bvtest::AllocationCounter counter;
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(counter.Count(), 0);
    // The bed is still ducked, so the ramp stayed active while nothing was allocated.
    EXPECT_TRUE(bed->GetIsDucked());
}

// One scene through the whole stack: music, narration that ducks it, effects.
std::vector<int16_t> Scene(const std::function<void(uint32_t)>& frame)
{
    // Output is kept, and this first take drains anything mixed earlier, so the returned samples
    // hold only this scene.
    device::KeepAudioOutput(true);
    device::TakeAudioOutput();
    // Scene is a free function, so it reaches the singleton directly.
    SoundManager& m = *SoundManager::sm_pInstance;
    m.AddRule(new bvfw::DuckMusicForNarratorSoundRule);
    m.AddRule(new bvfw::RestoreMusicAfterNarratorSoundRule);
    bv::StreamingSound music;
    music.SetLoop(true);
    m.SetBackgroundMusic(&music);
    m.PlayBackgroundMusic("Sea", false);
    // These sounds live on the stack, so StopAll must run before the loop's scope ends.
    MemorySound narration("Voice", true);
    MemorySound effect("Blip", true);
    for (uint32_t i = 0; i < 30; ++i) {
        if (i == 3)
            m.Play(&narration, 1, false);
        if (i % 4 == 1)
            m.Play(&effect, 4, true);
        // Ten frames of 34 ms (i = 0, 3, …, 27) and twenty of 33 ms give 340 + 660 = 1000 ms.
        frame(i % 3 == 0 ? 34 : 33);
    }
    // Everything is stopped and the music unregistered before the locals are destroyed.
    m.StopAll();
    m.StopBackgroundMusic();
    m.SetBackgroundMusic(nullptr);
    return device::TakeAudioOutput();
}

TEST_F(SoundManagerTest, AScriptedSceneMixesToTheSameBytesEveryRun)
{
    CopyClip(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_stereo.ogg", "Sea.ogg");
    std::vector<int16_t> voice(4000);
    // A fixed sawtooth, so both runs mix the same voice: i = 1 gives 131 - 8000 = -7869.
    for (size_t i = 0; i < voice.size(); ++i)
        voice[i] = int16_t((i * 131) % 16000 - 8000);
    WriteWav("Voice", voice);
    WriteWav("Blip", 800, 4000);
    // Both scenes run through the fixture's Frame.
    auto frame = [this](uint32_t ms) { Frame(ms); };
    const std::vector<int16_t> first = Scene(frame);
    const std::vector<int16_t> second = Scene(frame);
    // The 1000 ms of frames, times 16 samples per ms, times 2 channels, gives 32000 samples.
    ASSERT_EQ(first.size(), size_t(10 * 34 + 20 * 33) * 16 * 2);
    // The two runs must match sample for sample.
    EXPECT_EQ(first, second);
}

}  // namespace
