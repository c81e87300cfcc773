// The title's sound configuration: which sounds play together and which give
// way, played through the real manager and the audio stand-in.

#include "common/GameSoundManager.h"
#include "engine/sound/FrameworkSoundType.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/StreamingSound.h"
#include "tests/support/SoundFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace {

using bv::MemorySound;
using bv::SoundManager;
using game::GameSoundManager;

// Fixture that writes the two clips Loop and Other and creates the game's sound manager before
// each test. Every sound it hands out is owned by sounds_, so the sound stays alive for the whole
// test while the manager holds only raw pointers.
class GameSoundManagerTest : public bvtest::SoundTest {
protected:
    void SetUp() override
    {
        bvtest::SoundTest::SetUp();
        WriteWav("Loop", 1600);
        WriteWav("Other", 1600);
        // Create publishes the manager through SoundManager::sm_pInstance, which Manager()
        // dereferences. Tests that call Destroy leave that pointer null afterwards.
        GameSoundManager::Create();
    }

    // Dereferences without a null check, so it is only usable between Create and Destroy.
    SoundManager& Manager() { return *SoundManager::sm_pInstance; }

    /// A looping sound (it plays until stopped) owned by the test.
    MemorySound* Make(uint32_t volume, uint32_t priority = 100, const char* name = "Loop", uint32_t type = 0)
    {
        // The sound is taken into a unique_ptr at once, so it is released with the fixture even
        // when an assertion leaves the test early.
        sounds_.emplace_back(new MemorySound(name, true));
        MemorySound* s = sounds_.back().get();
        s->SetLoop(true);
        // Volume is what category 4's override rules and the global displacement compare. The
        // sound's own priority is separate from the priority of the category it plays in.
        s->SetVolume(volume);
        s->SetPriority(priority);
        s->SetType(type);
        return s;
    }

    // Owns every sound Make creates; the manager is given only raw pointers into this vector.
    std::vector<std::unique_ptr<MemorySound>> sounds_;
};

// Checks categories 0 to 12 against a table of limit, category priority and exact rule types, then
// the priority search order, then the resident group's resource path.
TEST_F(GameSoundManagerTest, ThirteenCategoriesWithTheirLimitsPrioritiesAndRules)
{
    // One expected category: the most sounds it plays at once, its priority, and its rule types in
    // the manager's order.
    struct Row {
        uint32_t limit;
        uint32_t priority;
        std::vector<const std::type_info*> rules;
    };
    // Indexed by category id. Row 3 has a limit of 0, and the next test shows it refuses every
    // sound. Row 1 carries the narrator duck and restore rules, and row 4 carries the two
    // lowest-volume override rules.
    const Row rows[13] = {
        {1, 150, {}},
        {1, 100, {&typeid(bvfw::DuckMusicForNarratorSoundRule), &typeid(bvfw::RestoreMusicAfterNarratorSoundRule)}},
        {2, 50, {}},
        {0, 50, {}},
        {2, 50,
         {&typeid(bvfw::OverrideSameWithLowestVolumeSoundRule), &typeid(bvfw::OverrideAnyWithLowestVolumeSoundRule)}},
        {1, 50, {}},
        {1, 50, {}},
        {2, 50, {}},
        {1, 80, {}},
        {1, 90, {}},
        {2, 60, {}},
        {1, 200, {}},
        {2, 250, {}},
    };
    for (uint32_t id = 0; id < 13; ++id) {
        SCOPED_TRACE("category " + std::to_string(id));
        bv::SoundCategoryData* c = Manager().GetCategory(id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->m_maximum, rows[id].limit);
        EXPECT_EQ(c->m_priority, rows[id].priority);
        // The sizes must match before rows[id].rules is indexed in the loop below, or that loop
        // could read past the expected vector.
        ASSERT_EQ(c->m_rules.size(), rows[id].rules.size());
        size_t i = 0;
        // typeid of the dereferenced pointer gives the dynamic type, so a subclass of the expected
        // rule would fail the comparison.
        for (bv::SoundRule* rule : c->m_rules)
            EXPECT_TRUE(typeid(*rule) == *rows[id].rules[i++]);
    }
    // Ids past the thirteen categories give null, not a category.
    EXPECT_EQ(Manager().GetCategory(13), nullptr);

    // Searched from the lowest priority up; the priority-50 categories keep
    // their ascending ids.
    std::vector<uint32_t> order;
    for (bv::SoundCategoryData* c : Manager().GetCategoriesByPriority())
        order.push_back(c->m_id);
    // Worked order by priority: 50 (ids 2 to 7), then 60 (10), 80 (8), 90 (9), 100 (1), 150 (0),
    // 200 (11) and 250 (12).
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 10, 8, 9, 1, 0, 11, 12}));

    // Group 0 exists once the manager is created; the destroy test shows that Destroy removes it.
    bv::SoundGroup* resident = bv::SoundGroup::GetGroup(0);
    ASSERT_NE(resident, nullptr);
    EXPECT_EQ(resident->GetResourcePath(), "Audio/Memory/");
}

// A limit of 0 leaves no slot at all: even a sound with priority 255 is refused, whichever value
// Play's last argument has.
TEST_F(GameSoundManagerTest, CategoryThreeRefusesEverySound)
{
    EXPECT_FALSE(Manager().Play(Make(100, 255), 3, false));
    EXPECT_FALSE(Manager().Play(Make(100, 255), 3, true));
    EXPECT_FALSE(Manager().IsPlaying(3));
}

TEST_F(GameSoundManagerTest, AFullCategoryFourGivesWayToALouderNewcomerOnly)
{
    struct Case {
        const char* what;
        uint32_t newcomer;
        bool plays;
    };
    // Two sounds at 30 and 20 fill the limit of 2. A newcomer at 25 beats the quieter 20 and
    // replaces it. A newcomer at 20 only ties, so it loses, which shows the override needs a
    // strictly louder sound. A newcomer at 10 is quieter than both.
    const Case cases[] = {
        {"louder than the quieter", 25, true},
        {"as loud as the quieter", 20, false},
        {"quieter than both", 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty category 4; the earlier cases' sounds stay owned by
        // sounds_ but are stopped here.
        Manager().StopAll();
        Frame();  // recounts the active sounds
        // Higher sound priorities than the newcomer's: only the rule can free a slot.
        MemorySound* at30 = Make(30, 200);
        // Named Other so the two playing sounds are different clips.
        MemorySound* at20 = Make(20, 200, "Other");
        ASSERT_TRUE(Manager().Play(at30, 4, false));
        ASSERT_TRUE(Manager().Play(at20, 4, false));
        MemorySound* incoming = Make(c.newcomer, 100);
        EXPECT_EQ(Manager().Play(incoming, 4, false), c.plays);
        // The louder sound is never the one given up; only the quietest, at20, can be displaced.
        EXPECT_TRUE(at30->IsPlaying());
        EXPECT_EQ(at20->IsPlaying(), !c.plays);
        EXPECT_EQ(incoming->IsPlaying(), c.plays);
    }
}

// Two action sounds at volume 20 fill category 4. A louder Loop replaces the playing sound of the
// same clip, not the equally quiet Other.
TEST_F(GameSoundManagerTest, ANewActionSoundStopsAQuieterOneOfTheSameClip)
{
    const uint32_t action = bvfw::FrameworkSoundType::Action;
    MemorySound* same = Make(20, 100, "Loop", action);
    MemorySound* other = Make(20, 100, "Other", action);
    ASSERT_TRUE(Manager().Play(same, 4, false));
    ASSERT_TRUE(Manager().Play(other, 4, false));
    // As in the previous test, the newcomer's priority is below that of the playing sounds, so
    // only the rule can make room.
    MemorySound* louder = Make(50, 1, "Loop", action);
    ASSERT_TRUE(Manager().Play(louder, 4, false));
    EXPECT_FALSE(same->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_TRUE(louder->IsPlaying());
}

// Five sounds fill the global limit: 90 in categories 2 and 7 (priority 50),
// 10 in category 10 (priority 60).
TEST_F(GameSoundManagerTest, TheSixthSoundDisplacesOnlyWhereItsPriorityReaches)
{
    struct Case {
        const char* what;
        uint32_t category;
        uint32_t volume;
        bool plays;
    };
    // Four sounds at 90 sit in categories 2 and 7, and one at 10 in category 10. A category 5
    // newcomer (priority 50) cannot reach category 10 (priority 60). Category 12 (priority 250)
    // can, and displaces the 10. A sound at 10 in category 12 finds nothing strictly quieter. A
    // category 10 newcomer displaces the quiet sound in its own category.
    const Case cases[] = {
        {"category 5 cannot reach category 10", 5, 60, false},
        {"category 12 reaches every category", 12, 60, true},
        {"category 12 finds nothing quieter", 12, 10, false},
        {"category 10 reaches its own", 10, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Manager().StopAll();
        Frame();
        std::vector<MemorySound*> loud;
        for (uint32_t category : {2u, 2u, 7u, 7u}) {
            loud.push_back(Make(90));
            ASSERT_TRUE(Manager().Play(loud.back(), category, false));
        }
        MemorySound* quiet = Make(10);
        ASSERT_TRUE(Manager().Play(quiet, 10, false));
        // Confirms that the set-up filled the limit, so the sixth Play must either displace a
        // sound or fail.
        ASSERT_EQ(Manager().GetActiveCount(), 5u);

        MemorySound* incoming = Make(c.volume);
        EXPECT_EQ(Manager().Play(incoming, c.category, false), c.plays);
        EXPECT_EQ(quiet->IsPlaying(), !c.plays);
        // The sounds at 90 survive every case; only the quiet sound is ever chosen.
        for (MemorySound* s : loud)
            EXPECT_TRUE(s->IsPlaying());
    }
}

TEST_F(GameSoundManagerTest, AVoiceOverLineDucksTheMusicUntilItEnds)
{
    // Copies the source tree's clip as Sea.ogg so that PlayBackgroundMusic("Sea") finds a file.
    CopyClip(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_stereo.ogg", "Sea.ogg");
    bv::StreamingSound music;
    music.SetLoop(true);
    // music is a local object; it is detached at the end so the manager keeps no pointer to it
    // after the test returns.
    Manager().SetBackgroundMusic(&music);
    Manager().PlayBackgroundMusic("Sea", false);
    ASSERT_TRUE(music.IsPlaying());
    MemorySound* bed = Make(60);
    // bed plays in category 0 and effect in category 2. The line in category 1 ducks only bed.
    ASSERT_TRUE(Manager().Play(bed, 0, false));
    MemorySound* effect = Make(60);
    ASSERT_TRUE(Manager().Play(effect, 2, false));

    MemorySound* line = Make(100, 100, "Other");
    // Not looping, so the line ends by itself and the restore side of category 1's rules runs.
    line->SetLoop(false);
    ASSERT_TRUE(Manager().Play(line, 1, false));
    EXPECT_TRUE(music.GetIsDucked());
    EXPECT_TRUE(bed->GetIsDucked());
    EXPECT_FALSE(effect->GetIsDucked());
    Frame();
    // After one frame, the volume the player reports for bed is below the 60 it was given.
    EXPECT_LT(bv::SoundPlayer::m_pSoundPlayer->Volume(bed->GetId()), 60u);

    Frame(100);  // the line ends
    EXPECT_FALSE(line->IsPlaying());
    EXPECT_FALSE(music.GetIsDucked());
    EXPECT_FALSE(bed->GetIsDucked());
    // Twenty frames pass before the check that the reported volume is exactly 60 again.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(bv::SoundPlayer::m_pSoundPlayer->Volume(bed->GetId()), 60u);
    Manager().SetBackgroundMusic(nullptr);
}

// Categories 1 and 4 hold the rules as members of the game manager; Destroy runs while sounds
// still play in both.
TEST_F(GameSoundManagerTest, DestroyingLeavesTheEmbeddedRulesToTheManager)
{
    ASSERT_TRUE(Manager().Play(Make(100), 1, false));
    ASSERT_TRUE(Manager().Play(Make(100), 4, true));
    // AddressSanitizer fails the run if the base deletes a member rule.
    SoundManager::Destroy();
    EXPECT_EQ(SoundManager::sm_pInstance, nullptr);
    // Destroy also removes resident group 0.
    EXPECT_EQ(bv::SoundGroup::GetGroup(0), nullptr);
}

TEST_F(GameSoundManagerTest, CreateKeepsAManagerThatExists)
{
    SoundManager* first = SoundManager::sm_pInstance;
    // A second Create while a manager exists leaves the published pointer unchanged.
    GameSoundManager::Create();
    EXPECT_EQ(SoundManager::sm_pInstance, first);

    SoundManager::Destroy();
    uint32_t ids[] = {0};
    uint32_t limits[] = {4};
    // A plain manager with only category 0 and a limit of 4. GameSoundManager::Create keeps it
    // too, so category 1 never appears.
    SoundManager::Create(1, ids, limits);
    SoundManager* plain = SoundManager::sm_pInstance;
    GameSoundManager::Create();
    EXPECT_EQ(SoundManager::sm_pInstance, plain);
    EXPECT_EQ(Manager().GetCategory(1), nullptr);
}

}  // namespace
