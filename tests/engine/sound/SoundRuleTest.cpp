// The framework's six sound rules inside the manager's pipeline.

#include "engine/sound/DuckMusicForNarratorSoundRule.h"
#include "engine/sound/FrameworkSoundType.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/OverrideAnyWithLowestVolumeSoundRule.h"
#include "engine/sound/OverrideSameWithLowestVolumeSoundRule.h"
#include "engine/sound/PlayerDeathSoundRule.h"
#include "engine/sound/RestoreMusicAfterNarratorSoundRule.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/StreamingSound.h"
#include "engine/sound/VaryEnemySoundsSoundRule.h"
#include "tests/support/SoundFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using bv::MemorySound;
using bv::SoundManager;
using bvfw::FrameworkSoundType;

// The rule tests get four categories: 0, 1, 2 and 4, with no 3. Their maxima are 3, 2, 3 and 2.
class SoundRuleTest : public bvtest::SoundTest {
protected:
    void SetUp() override
    {
        bvtest::SoundTest::SetUp();
        // Two clip names, so rules that compare clips can tell sounds apart.
        WriteWav("Loop", 1600);
        WriteWav("Other", 1600);
        uint32_t ids[] = {0, 1, 2, 4};
        uint32_t maxima[] = {3, 2, 3, 2};
        SoundManager::Create(4, ids, maxima);
    }

    SoundManager& Manager() { return *SoundManager::sm_pInstance; }

    // Type defaults to 0; the rules below choose sounds by their type.
    MemorySound* Make(const char* name, uint32_t volume, uint32_t priority = 100, uint32_t type = 0)
    {
        sounds_.emplace_back(new MemorySound(name, true));
        MemorySound* s = sounds_.back().get();
        s->SetLoop(true);
        s->SetVolume(volume);
        s->SetPriority(priority);
        s->SetType(type);
        return s;
    }

    std::vector<std::unique_ptr<MemorySound>> sounds_;
};

TEST_F(SoundRuleTest, NarrationDucksTheMusicCategoryAndPlayingMusicUntilItEnds)
{
    CopyClip(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_stereo.ogg", "Sea.ogg");
    Manager().AddRule(new bvfw::DuckMusicForNarratorSoundRule);
    Manager().AddRule(new bvfw::RestoreMusicAfterNarratorSoundRule);
    bv::StreamingSound music;
    music.SetLoop(true);
    Manager().SetBackgroundMusic(&music);
    // The music is already playing when the narration starts.
    Manager().PlayBackgroundMusic("Sea", false);
    MemorySound* bed = Make("Loop", 60);
    ASSERT_TRUE(Manager().Play(bed, 0, false));

    MemorySound* narration = Make("Other", 100);
    narration->SetLoop(false);
    // Narration in category 1 ducks both the category 0 bed and the playing music.
    ASSERT_TRUE(Manager().Play(narration, 1, false));
    EXPECT_TRUE(bed->GetIsDucked());
    EXPECT_TRUE(music.GetIsDucked());
    Frame();
    // One 33 ms step of the ramp takes 60 down to 55.
    EXPECT_EQ(bv::SoundPlayer::m_pSoundPlayer->Volume(bed->GetId()), 55u);  // the ramp pulls it down

    // The 1600-sample narration lasts 100 ms and does not loop, so it ends in this frame; the
    // restore rule then un-ducks both.
    Frame(100);  // the narration finishes
    EXPECT_FALSE(narration->IsPlaying());
    EXPECT_FALSE(bed->GetIsDucked());
    EXPECT_FALSE(music.GetIsDucked());
    // The music is unregistered before the local is destroyed.
    Manager().SetBackgroundMusic(nullptr);
}

TEST_F(SoundRuleTest, DuckingLeavesMusicThatIsNotPlaying)
{
    Manager().AddRule(new bvfw::DuckMusicForNarratorSoundRule);
    bv::StreamingSound music;
    Manager().SetBackgroundMusic(&music);
    ASSERT_TRUE(Manager().Play(Make("Loop", 100), 1, false));
    // The music was registered but never played, so it is left un-ducked.
    EXPECT_FALSE(music.GetIsDucked());
    Manager().SetBackgroundMusic(nullptr);
}

TEST_F(SoundRuleTest, OverrideSameStopsAQuieterSameClipOnly)
{
    Manager().AddRule(new bvfw::OverrideSameWithLowestVolumeSoundRule);
    const uint32_t action = FrameworkSoundType::Action;
    MemorySound* quiet = Make("Loop", 40, 100, action);
    ASSERT_TRUE(Manager().Play(quiet, 4, false));
    MemorySound* same = Make("Loop", 40, 100, action);
    ASSERT_TRUE(Manager().Play(same, 4, false));  // equal volume: nothing stopped
    EXPECT_TRUE(quiet->IsPlaying());
    MemorySound* louder = Make("Loop", 70, 1, action);  // priority 1: only the rule can make room
    ASSERT_TRUE(Manager().Play(louder, 4, false));
    EXPECT_FALSE(quiet->IsPlaying());  // the earliest of the quietest
    EXPECT_TRUE(same->IsPlaying());
    EXPECT_TRUE(louder->IsPlaying());
}

TEST_F(SoundRuleTest, VaryEnemySoundsRefusesTheSameClipWhileItIsListed)
{
    Manager().AddRule(new bvfw::VaryEnemySoundsSoundRule);
    const uint32_t action = FrameworkSoundType::Action;
    ASSERT_TRUE(Manager().Play(Make("Loop", 10, 100, action), 4, false));
    // The same clip is refused while it is listed in the category, even at priority 255 and
    // louder.
    EXPECT_FALSE(Manager().Play(Make("Loop", 100, 255, action), 4, false));
    // A different clip with the same type is accepted.
    EXPECT_TRUE(Manager().Play(Make("Other", 100, 100, action), 4, false));
    EXPECT_TRUE(Manager().Play(Make("Loop", 100, 100, 0), 2, false));  // other type, other owner
}

TEST_F(SoundRuleTest, OverrideAnyFreesASlotThePriorityCheckCannot)
{
    Manager().AddRule(new bvfw::OverrideAnyWithLowestVolumeSoundRule);
    MemorySound* at30 = Make("Loop", 30, 200);
    MemorySound* at20 = Make("Other", 20, 200);
    ASSERT_TRUE(Manager().Play(at30, 4, false));
    // Category 4 is now full of priority-200 sounds, so an incoming priority of 100 cannot replace
    // either one by priority.
    ASSERT_TRUE(Manager().Play(at20, 4, false));
    MemorySound* incoming = Make("Loop", 50, 100);
    // The rule stops the quietest sound (20) to make room for the louder incoming one (50).
    ASSERT_TRUE(Manager().Play(incoming, 4, false));
    EXPECT_TRUE(at30->IsPlaying());
    EXPECT_FALSE(at20->IsPlaying());
    EXPECT_TRUE(incoming->IsPlaying());
    EXPECT_FALSE(Manager().Play(Make("Loop", 25, 50), 4, false));  // no lower priority, nothing quieter
}

TEST_F(SoundRuleTest, PlayerDeathSilencesTheNarration)
{
    Manager().AddRule(new bvfw::PlayerDeathSoundRule);
    MemorySound* a = Make("Loop", 100);
    MemorySound* b = Make("Other", 100);
    // Category 1's two slots are filled.
    ASSERT_TRUE(Manager().Play(a, 1, false));
    ASSERT_TRUE(Manager().Play(b, 1, false));
    // A type-0 sound in another category leaves the narration alone.
    ASSERT_TRUE(Manager().Play(Make("Loop", 100, 100, 0), 2, false));
    EXPECT_TRUE(a->IsPlaying());
    // A Death-type sound stops every sound in category 1.
    ASSERT_TRUE(Manager().Play(Make("Loop", 100, 100, FrameworkSoundType::Death), 2, false));
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
}

TEST_F(SoundRuleTest, RulesOnEveryCategoryAreDeletedOnceAndRemovedOnesNotAtAll)
{
    // Matches every sound and category before play. Apply returns false, so it only counts how
    // often it runs.
    struct Counting : bv::SoundRule {
        Counting(int* deletions, int* applications)
            : bv::SoundRule(kAny, kAny, kAny, kPrePlay), deletions(deletions), applications(applications)
        {
        }
        ~Counting() override { ++*deletions; }
        bool Apply(bv::Sound*, bv::SoundCategoryData*, bv::SoundCategoryData*, bv::SoundRuleResult&) override
        {
            ++*applications;
            return false;
        }
        int* deletions;
        int* applications;
    };
    int deletions = 0, applications = 0;
    // This rule is on the heap and is handed to the manager. The next one lives on the stack.
    Manager().AddRule(new Counting(&deletions, &applications));
    Counting kept(&deletions, &applications);
    Manager().AddRule(&kept);
    ASSERT_TRUE(Manager().Play(Make("Loop", 100), 2, false));
    EXPECT_EQ(applications, 2 * 4);  // two rules, each against every category
    // The stack rule is removed before Destroy, so only the heap rule is deleted: one deletion.
    // The check runs before kept's own destructor adds another.
    Manager().RemoveRule(&kept);
    SoundManager::Destroy();
    EXPECT_EQ(deletions, 1);
}

}  // namespace
