/*
 * Checks a platformer character through a small subclass whose state machine holds one recording
 * state, so routed animation callbacks can be read back as text. Each fixture builds a scene,
 * makes the character from the scene's context pool and the hero data, and releases it before the
 * base tear-down runs. The tests cover facing and guard actions, damage, callback order, head
 * position, gravity and the pass-through collision handler. A second fixture on the level-agent
 * base adds sound groups and a sound manager for the attenuated-sound calls.
 */
#include "engine/graphics/TileAnimation.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "framework/PlatformerCharacter.h"
#include "framework/PlatformerCharacterState.h"
#include "tests/framework/LevelAgentFixture.h"
#include "tests/framework/WorldFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using bv::Fixed;
namespace Facing = bvfw::Facing;
using bvfw::PlatformerCharacter;

namespace {

/// Records what the character routes to it.
class RecordingState : public bvfw::PlatformerCharacterState {
public:
    using bvfw::PlatformerCharacterState::PlatformerCharacterState;
    // Each entry keeps the value with its kind, so both the order and the number of routed calls
    // can be compared as one list of strings.
    void OnSoundCallback(bv::u32 v) override { log.push_back("sound " + std::to_string(v)); }
    void OnStateMarker(bv::u32 v) override { log.push_back("marker " + std::to_string(v)); }
    void OnAnimEnd() override { log.push_back("end"); }
    std::vector<std::string> log;
};

// The state is built with the id 1 and InitStateMachine starts at 1, so the machine starts in the
// recording state and every callback reaches its log.
class Hero : public PlatformerCharacter {
public:
    Hero(bv::ContextPool& pool, bv::TileAnimData* data) : PlatformerCharacter(pool, data), state(*this, 1) {}
    void SetStateMachineStates() override { m_stateMachine.AddState(&state); }
    void InitStateMachine() override { m_stateMachine.InitStateMachine(1u); }
    RecordingState state;
};

class PlatformerCharacterTest : public bvtest::WorldTest {
protected:
    void SetUp() override
    {
        bvtest::WorldTest::SetUp();
        MakeScene(true);
        // The character is built here but not initialised; tests that need its animation, hull or
        // particle settings call Init first.
        hero.reset(new Hero(*scene->GetContextPool(), heroData.get()));
    }
    void TearDown() override
    {
        // The character came from the scene's context pool, so it is released before the base
        // tear-down, which set that scene up.
        hero.reset();
        bvtest::WorldTest::TearDown();
    }
    std::unique_ptr<Hero> hero;
};

// Only the value 1 faces right: 0 and 2 both face left, and the final 1 shows it turns back. With
// flipping on, the horizontal flip follows facing left. An action hash the character does not know
// returns false.
TEST_F(PlatformerCharacterTest, DirFacesRightOnlyForOne)
{
    const struct {
        bv::u32 value;
        Facing::eFacing facing;
    } cases[] = {{1, Facing::eRight}, {0, Facing::eLeft}, {2, Facing::eLeft}, {1, Facing::eRight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_TRUE(hero->HandleAction(PlatformerCharacter::kActionDir, c.value));
        EXPECT_EQ(hero->GetFacing(), c.facing);
        EXPECT_EQ(hero->GetTileAnimation()->GetHFlip(), c.facing == Facing::eLeft);
    }
    EXPECT_TRUE(hero->HandleAction(PlatformerCharacter::kActionGuard, 3));
    EXPECT_TRUE(hero->IsArenaGuard());
    EXPECT_FALSE(hero->HandleAction(bv::HashString("nothing"), 3));
}

// With flipping off the facing still changes, but the animation is left unflipped.
TEST_F(PlatformerCharacterTest, FlipOffKeepsTheAnimation)
{
    hero->m_bFlipWithFacing = false;
    hero->SetDirection(Facing::eLeft);
    EXPECT_EQ(hero->GetFacing(), Facing::eLeft);
    EXPECT_FALSE(hero->GetTileAnimation()->GetHFlip());
}

// The same damage id counts once: 10 less 3 is 7, and the repeat of id 7 is refused. A new id
// takes it to 4; 15 more stops at 0, not -11, and dying drops the arena guard. The most negative
// int is still taken, yet health stays at 0 or above.
TEST_F(PlatformerCharacterTest, DamageCountsEachIdOnceAndDiesAtZero)
{
    EXPECT_TRUE(hero->TakeDamage(3, nullptr, 7));
    EXPECT_FALSE(hero->TakeDamage(3, nullptr, 7));
    EXPECT_EQ(hero->GetHealth(), 7);
    EXPECT_TRUE(hero->TakeDamage(3, nullptr, 8));
    EXPECT_EQ(hero->GetHealth(), 4);
    hero->HandleAction(bv::HashString("run"), 1);
    hero->SetArenaGuard(true);
    EXPECT_TRUE(hero->TakeDamage(15, nullptr, 9));
    EXPECT_EQ(hero->GetHealth(), 0);
    EXPECT_FALSE(hero->IsArenaGuard());
    EXPECT_TRUE(hero->TakeDamage(-2147483647 - 1, nullptr, 10));
    EXPECT_GE(hero->GetHealth(), 0);
}

// One update of the Idle animation from the hero data routes its sound cue 11 before its state
// marker 22.
TEST_F(PlatformerCharacterTest, SoundCueBeforeStateMarkerEachOnce)
{
    hero->Init();
    hero->GetTileAnimation()->Play(bv::HashString("Idle"));
    hero->Update(16);
    const std::vector<std::string> expected = {"sound 11", "marker 22"};
    EXPECT_EQ(hero->state.log, expected);
    // Cleared: a second look in the same frame finds nothing.
    hero->DispatchCallbacks();
    EXPECT_EQ(hero->state.log, expected);
}

// At (100, 200) facing left, the head x is 100 less half the 20 width, 90; its y is 28 above the
// centre, 172.
TEST_F(PlatformerCharacterTest, HeadAboveTheHullFacingLeft)
{
    hero->Init();
    hero->SetDirection(Facing::eLeft);
    hero->GetParticle().m_vPosition = bv::Vector3(Fixed(100), Fixed(200), Fixed());
    ASSERT_EQ(hero->GetCollisionHull().GetWidth(), Fixed(20));
    ASSERT_EQ(hero->GetCollisionHull().GetHeight(), Fixed(40));
    hero->CalculateHeadPosition();
    EXPECT_EQ(hero->GetHeadPosition(), bv::Vector2(Fixed(90), Fixed(172)));
}

// Raw 52428 over 65536 is just under 0.8 in the 16.16 format. An update puts gravity into a
// cleared acceleration; with gravity off another update leaves that 52428 in place.
TEST_F(PlatformerCharacterTest, GravityIsPointEightUnlessOff)
{
    EXPECT_EQ(hero->m_vGravity.y.raw, 52428);
    hero->Init();
    hero->GetParticle().m_vAcceleration = bv::Vector3();
    hero->Update(16);
    EXPECT_EQ(hero->GetParticle().m_vAcceleration, bv::Vector3(Fixed(), Fixed::FromRaw(52428), Fixed()));
    hero->m_bGravityOff = true;
    hero->Update(16);
    EXPECT_EQ(hero->GetParticle().m_vAcceleration.y.raw, 52428);
}

TEST_F(PlatformerCharacterTest, PassThroughLandsOnlyFromAbove)
{
    // Both pools take every bit of the mask; only the name differs, and the cases show the handler
    // treats the passthroughPlatform pool apart from any other.
    bv::CollisionPool* platforms = scene->poolMap->AddDefinition("passthroughPlatform", 0xFFFFFFFFu, false);
    bv::CollisionPool* other = scene->poolMap->AddDefinition("other", 0xFFFFFFFFu, false);
    bv::Particle platformParticle;
    platformParticle.Reset();
    platformParticle.m_vPosition = bv::Vector3(Fixed(0), Fixed(100), Fixed());
    bv::RectangleHull platform(&platformParticle, Fixed(100), Fixed(10), Fixed(), Fixed(1), nullptr, nullptr,
                               Fixed(256));
    hero->Init();
    bv::RectangleHull& body = hero->GetCollisionHull();  // 20 x 40: half height 20
    const struct {
        const char* what;
        bv::CollisionPool* pool;
        // With the body's half height of 20, a centre of 75 puts its bottom at 95, on the platform
        // top, and 80 puts it 5 below the top.
        int y;          // body centre; the platform top is 95
        int previous;   // the reference y
        bool resolves;
    } cases[] = {{"another pool", nullptr, 80, 200, true},
                 {"shallow", platforms, 75, 200, true},
                 {"fell from above", platforms, 80, 75, true},
                 {"came from below", platforms, 80, 90, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hero->GetParticle().m_vPosition = bv::Vector3(Fixed(0), Fixed(c.y), Fixed());
        hero->GetParticle().m_vLastFree = bv::Vector3(Fixed(0), Fixed(c.previous), Fixed());
        bv::CollisionInfo info;
        info.m_pFirst = &platform;
        info.m_pSecond = &body;
        // A case with no pool stands for a collision against some other pool, which always
        // resolves.
        info.m_pFirstPool = c.pool != nullptr ? c.pool : other;
        bv::ResolveHandler& handler = hero->GetPassthroughHandler();
        // The handler is called through its raw callback and context, as a collision pass would
        // call it. From a reference y of 75 the bottom was at the top, so the overlap resolves;
        // from 90 the bottom was already 15 below it, so it does not.
        EXPECT_EQ(handler.m_pCallback(handler.m_pContext, info), c.resolves);
    }
}

// Sounds of a character: the resident clip of the name, in the given
// category, at volume 100 whatever it was set to.
class PlatformerSoundTest : public bvtest::LevelAgentTest {
protected:
    void SetUp() override
    {
        bvtest::LevelAgentTest::SetUp();
        MakeScene(true);
        hero.reset(new Hero(*scene->GetContextPool(), heroData.get()));
    }
    void TearDown() override
    {
        hero.reset();
        bvtest::LevelAgentTest::TearDown();
    }
    std::unique_ptr<Hero> hero;
};

TEST_F(PlatformerSoundTest, AttenuatedSoundsPlayACopyOfTheResidentClipAtFullVolume)
{
    // StartSound makes the Step clip resident, so FindSound returns the group's own copy to
    // compare against.
    StartSound({"Step"});
    bv::MemorySound* step = bv::SoundGroup::FindSound("Step");
    ASSERT_NE(step, nullptr);
    // Both forms: the text and the string.
    const std::function<void()> plays[] = {[&] { hero->PlayAttenuatedSound("Step", 4); },
                                           [&] { hero->PlayAttenuatedSound(std::string("Step"), 4); }};
    // Each round first sets the resident clip to volume 20, stops category 4 and clears the audio
    // log, so the checks below see only this play.
    for (const auto& play : plays) {
        step->SetVolume(20);
        bv::SoundManager::sm_pInstance->Stop(4);
        device::ClearAudioCalls();
        play();
        // A copy the category owns, at volume 100.
        bv::Sound* playing = bv::SoundManager::sm_pInstance->GetSound(4);
        ASSERT_NE(playing, nullptr);
        EXPECT_NE(playing, step);
        EXPECT_TRUE(playing->IsPlaying());
        EXPECT_EQ(playing->GetVolume(), 100u);
        EXPECT_FALSE(step->IsPlaying());
        const auto starts = Calls(device::AudioCall::StartMemory);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].id, playing->GetId());
    }

    // A name no group holds, or no sound manager: nothing plays.
    bv::SoundManager::sm_pInstance->Stop(4);
    device::ClearAudioCalls();
    hero->PlayAttenuatedSound("Missing", 4);
    EXPECT_EQ(bv::SoundManager::sm_pInstance->GetSound(4), nullptr);
    bv::SoundManager::Destroy();
    hero->PlayAttenuatedSound("Step", 4);
    EXPECT_TRUE(Calls(device::AudioCall::StartMemory).empty());
}

}  // namespace
