/*
 * Tests the sound agent loaded from a level record. Its fname attribute indexes the level's string
 * table to name a sound that the sound groups hold, play starts that sound in category 4, and
 * HandleAction actions pause, resume, stop, pan, set priority, volume and loop. Each test loads
 * one record whose attributes apply in the order given, then checks the sound's state and the
 * audio calls the device recorded.
 */
#include "framework/SoundAgent.h"

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "tests/framework/LevelAgentFixture.h"
#include "tests/support/TestScene.h"

#include <gtest/gtest.h>

using bvfw::SoundAgent;
using bvtest::LevelAgent;
using Call = device::AudioCall;

namespace {

class SoundAgentTest : public bvtest::LevelAgentTest {
protected:
    /// A level whose string 3 is "Splash", with one sound record of these attributes.
    SoundAgent& LoadSoundRecord(const std::vector<std::pair<std::string, int64_t>>& attributes)
    {
        MakeWorld();
        LevelAgent record("Sound");
        record.attributes = attributes;
        bvfw::Arena& arena = LoadArena({{"StringTable", bvtest::string_table_body({"a", "b", "Missing", "Splash"})},
                                        Agents({record})});
        EXPECT_EQ(arena.GetAgentCount(), 1u);
        // The cast relies on the record being the arena's only agent, with id 0.
        return *static_cast<SoundAgent*>(arena.GetAgentById(0));
    }
    static bv::MemorySound* Splash() { return bv::SoundGroup::FindSound("Splash"); }
};

TEST_F(SoundAgentTest, NameThenPlayPlaysTheResidentSoundInCategoryFourAsItIsCreated)
{
    StartSound({"Splash"});
    SoundAgent& agent = LoadSoundRecord({{"fname", 3}, {"play", 1}});
    EXPECT_EQ(agent.GetFileName(), "Splash");
    ASSERT_NE(Splash(), nullptr);
    EXPECT_EQ(agent.GetSound(), Splash());
    // The resident sound itself, not a copy, listed in category 4.
    EXPECT_TRUE(Splash()->IsPlaying());
    // The manager lists the very same object in category 4.
    EXPECT_EQ(bv::SoundManager::sm_pInstance->GetSound(4), Splash());
    const auto starts = Calls(Call::StartMemory);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].id, Splash()->GetId());
    // The type record is the agent's.
    EXPECT_EQ(agent.GetTypeInfo(), &bv::Agent::typeInfo);
}

TEST_F(SoundAgentTest, PlayBeforeNamePlaysNothing)
{
    StartSound({"Splash"});
    // Attributes apply in order: play comes before any sound is bound, so nothing starts, though
    // the later fname still binds Splash.
    SoundAgent& agent = LoadSoundRecord({{"play", 1}, {"fname", 3}});
    EXPECT_EQ(agent.GetSound(), Splash());
    EXPECT_FALSE(Splash()->IsPlaying());
    EXPECT_TRUE(Calls(Call::StartMemory).empty());
}

TEST_F(SoundAgentTest, ADisabledAgentNeitherPausesNorPlaysButSetsTheVolume)
{
    StartSound({"Splash"});
    SoundAgent& agent = LoadSoundRecord({{"fname", 3}, {"enable", 0}});
    ASSERT_FALSE(agent.IsEnabled());
    // Started by someone else: the disabled agent leaves it playing.
    ASSERT_TRUE(bv::SoundManager::sm_pInstance->Play(Splash(), 4, false));
    device::ClearAudioCalls();
    // Each action is accepted but ignored while the agent is disabled; only the volume reaches the
    // sound.
    EXPECT_TRUE(agent.HandleAction(SoundAgent::kActionPause, 1));
    EXPECT_TRUE(agent.HandleAction(SoundAgent::kActionPlay, 1));
    EXPECT_TRUE(agent.HandleAction(SoundAgent::kActionStop, 1));
    EXPECT_FALSE(Splash()->IsPaused());
    EXPECT_TRUE(Splash()->IsPlaying());
    EXPECT_TRUE(agent.HandleAction(SoundAgent::kActionVolume, 40));
    EXPECT_EQ(Splash()->GetVolume(), 40u);
    const auto calls = device::AudioCalls();
    // The single recorded call shows that pause, play and stop reached no device call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Call::SetVolume);
    EXPECT_EQ(calls[0].volume, 40);
}

TEST_F(SoundAgentTest, DisablingStopsThePlayingSound)
{
    StartSound({"Splash"});
    SoundAgent& agent = LoadSoundRecord({{"fname", 3}, {"play", 1}});
    ASSERT_TRUE(Splash()->IsPlaying());
    const bv::u32 voice = Splash()->GetId();
    agent.Enable(false);
    EXPECT_FALSE(Splash()->IsPlaying());
    const auto stops = Calls(Call::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, voice);
}

TEST_F(SoundAgentTest, EachSoundKeyReachesTheSound)
{
    StartSound({"Splash"});
    SoundAgent& agent = LoadSoundRecord({{"fname", 3}, {"play", 1}});
    bv::MemorySound& sound = *Splash();
    ASSERT_TRUE(sound.IsPlaying());
    const bv::u32 voice = sound.GetId();

    struct Row {
        const char* key;
        bv::u32 value;
        Call::Kind call;
    };
    const Row rows[] = {
        {"pause", 1, Call::Pause},   {"resume", 1, Call::Resume},     {"pan", bv::u32(-20), Call::SetPan},
        {"pri", 7, Call::SetPriority}, {"vol", 90, Call::SetVolume}, {"stop", 1, Call::Stop},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        device::ClearAudioCalls();
        // Each key goes through HashString, the form in which HandleAction takes its action ids.
        EXPECT_TRUE(agent.HandleAction(bv::HashString(row.key), row.value));
        const auto calls = Calls(row.call);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].id, voice);
    }
    EXPECT_EQ(sound.GetPan(), -20);
    EXPECT_EQ(sound.GetPriority(), 7u);
    EXPECT_FALSE(sound.IsPlaying());
    // Any nonzero value turns looping on, here 2; 0 turns it off.
    EXPECT_TRUE(agent.HandleAction(SoundAgent::kActionLoop, 2));
    EXPECT_TRUE(sound.GetLoop());
    EXPECT_TRUE(agent.HandleAction(SoundAgent::kActionLoop, 0));
    EXPECT_FALSE(sound.GetLoop());
}

TEST_F(SoundAgentTest, ANameOutsideTheTableOrAWorldBindsNothingAndSaysSo)
{
    StartSound({"Splash"});
    device::ClearDebugLines();
    // Index 4 is past the four-entry table, so no name and no sound are bound, and exactly one
    // debug line names the agent.
    SoundAgent& agent = LoadSoundRecord({{"fname", 4}, {"play", 1}});
    EXPECT_EQ(agent.GetSound(), nullptr);
    EXPECT_EQ(agent.GetFileName(), "");
    ASSERT_EQ(device::DebugLines().size(), 1u);
    EXPECT_NE(device::DebugLines()[0].find("SOUNDAGENT"), std::string::npos);

    // A sound once bound is dropped by a failed rebind.
    EXPECT_TRUE(agent.HandleAction(SoundAgent::kActionFileName, 3));
    EXPECT_EQ(agent.GetSound(), Splash());
    // 0xFFFFFFFF is out of range too, and the sound bound by the last call is dropped.
    EXPECT_TRUE(agent.HandleAction(SoundAgent::kActionFileName, 0xFFFFFFFFu));
    EXPECT_EQ(agent.GetSound(), nullptr);

    // A pool whose scene is not a world scene.
    bvtest::TestScene other(3);
    // The pool is zeroed except for its scene, which is not a world scene.
    bv::ContextPool pool = {};
    pool.m_pScene = &other;
    SoundAgent stray(pool);
    stray.Init();
    device::ClearDebugLines();
    EXPECT_TRUE(stray.HandleAction(SoundAgent::kActionFileName, 3));
    EXPECT_TRUE(stray.HandleAction(SoundAgent::kActionPlay, 1));
    EXPECT_EQ(stray.GetSound(), nullptr);
    // The name and play actions together produce one debug line, and no sound is bound.
    EXPECT_EQ(device::DebugLines().size(), 1u);
    // A name no group holds binds no sound, silently; the keys then do nothing.
    device::ClearDebugLines();
    // "Missing" is in the table, so the name binds, but no group holds such a sound.
    EXPECT_TRUE(agent.HandleAction(SoundAgent::kActionFileName, 2));
    EXPECT_EQ(agent.GetFileName(), "Missing");
    EXPECT_EQ(agent.GetSound(), nullptr);
    EXPECT_TRUE(agent.HandleAction(SoundAgent::kActionPlay, 1));
    EXPECT_TRUE(agent.HandleAction(SoundAgent::kActionVolume, 3));
    EXPECT_TRUE(device::DebugLines().empty());
    EXPECT_FALSE(Splash()->IsPlaying());
    EXPECT_TRUE(Calls(Call::StartMemory).empty());
}

}  // namespace
