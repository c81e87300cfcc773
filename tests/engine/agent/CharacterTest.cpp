/*
 * Exercises a character agent that pairs a tile animation with a physics particle and a collision
 * hull, and keeps them in step across physics passes. The fixture writes two animation files, one
 * with a Feet point and a Collision rect and one with neither. It wires an animation engine, a
 * physics engine and an agent engine into one context pool, and every character is built from that
 * pool. Init places the particle and hull from the animation. A pass of PrePhysics, a physics step
 * and PostPhysics then carries the particle's motion back to the drawn position. Enable, Destroy
 * and deletion are checked to join or leave both engines.
 */
#include "engine/agent/AgentEngine.h"
#include "engine/agent/Character.h"
#include "engine/agent/ContextPool.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/physics/PhysicsEngine.h"
#include "tests/support/AnimFixture.h"

#include <memory>
#include <type_traits>

using bv::Character;
using bv::Fixed;
using bv::Vector2;
using bv::Vector3;
using bvtest::AnimFileBuilder;

namespace {

// Its particle, hull and notifier are registered by address.
static_assert(!std::is_copy_constructible<Character>::value && !std::is_move_constructible<Character>::value,
              "a character stays where it was built");

// Owns the engines and animation data the characters register with, so each must outlive every
// character a test builds.
class CharacterTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        // "Hero" has two 40 by 40 frames, a Feet point at (10, 20) and a Collision rect covering
        // the frame; "Plain" has one 16 by 16 frame and no point or rect, to cover the fallbacks.
        AnimFileBuilder hero;
        auto& idle = hero.AddSequence("Idle");
        idle.AddFrames(2, 40, 40, {255, 0, 0, 255});
        idle.AddPoint("Feet", 10, 20);
        idle.AddRect("Collision", 0, 0, 40, 40);
        Write(hero, "Hero");
        AnimFileBuilder plain;
        auto& still = plain.AddSequence("Still");
        still.AddFrames(1, 16, 16, {0, 255, 0, 255});
        Write(plain, "Plain");
        // The files are written before the data objects that name them are built.
        heroData_.reset(new bv::TileAnimData("Hero", false, false));
        plainData_.reset(new bv::TileAnimData("Plain", false, false));
        physics_.reset(new bv::PhysicsEngine(Fixed(1), 825));
        // The contexts live in members so the pool's pointers to them stay valid for the whole
        // test; the animation context fills two of the pool's slots.
        animContext_ = {&animations_, nullptr};
        physicsContext_ = {physics_.get(), nullptr};
        agentContext_ = {&agents_};
        pool_ = {1, nullptr, &animContext_, &animContext_, &physicsContext_, &agentContext_};
    }
    // Agents go first, while both engines still exist, because a deleted character leaves the
    // animation and physics engines in its destructor; the physics engine and data follow, before
    // the base fixture's teardown.
    void TearDown() override
    {
        agents_.DestroyAllAgents();
        physics_.reset();
        heroData_.reset();
        plainData_.reset();
        bvtest::AnimTest::TearDown();
    }

    /// One scene update's physics: pre-physics, a step, post-physics.
    void PhysicsPass(Character& c)
    {
        // Tests that move a character go through this, so particle and drawn position are compared
        // only after a whole pass, in the order a scene update uses.
        c.PrePhysics();
        physics_->step(1);
        c.PostPhysics();
    }

    // Compares by address, since the physics engine lists particles as pointers; a copy with equal
    // fields would not count.
    bool InPhysics(const Character& c) const
    {
        for (const bv::Particle* p : physics_->GetParticles())
            if (p == &c.GetParticle())
                return true;
        return false;
    }

    // Held by pointer so TearDown can release the physics engine and data in its own order rather
    // than in reverse declaration order.
    std::unique_ptr<bv::TileAnimData> heroData_;
    std::unique_ptr<bv::TileAnimData> plainData_;
    bv::AnimationEngine animations_;
    std::unique_ptr<bv::PhysicsEngine> physics_;
    bv::AgentEngine agents_;
    bv::AnimationContext animContext_;
    bv::PhysicsContext physicsContext_;
    bv::AgentContext agentContext_;
    bv::ContextPool pool_;
};

TEST_F(CharacterTest, RegistrationFollowsTheFeetSeries)
{
    // The Hero file has a Feet point, so the character registers on it and anchors the animation,
    // and its Collision rect is picked as collider.
    Character hero(pool_, heroData_.get());
    EXPECT_EQ(hero.GetRegistration(), Character::kFeet);
    EXPECT_TRUE(hero.GetTileAnimation()->IsAnchorEnabled());
    EXPECT_EQ(hero.GetCollider(), Character::kCollision);
    // Plain has neither, so registration falls back to 0 and anchoring stays off.
    Character plain(pool_, plainData_.get());
    EXPECT_EQ(plain.GetRegistration(), 0u);
    EXPECT_FALSE(plain.GetTileAnimation()->IsAnchorEnabled());
    // Velocity reads zero before Init.
    EXPECT_EQ(hero.GetVelocity(), Vector3());
}

TEST_F(CharacterTest, ParticleMotionMovesTheDrawnAnimation)
{
    // Made with new and handed to the agent engine, which deletes it in TearDown.
    Character& c = *new Character(pool_, heroData_.get());
    agents_.AddAgent(&c);
    c.SetPosition(Vector3(Fixed(100), Fixed(50), Fixed(5)));
    c.Init();
    // Init puts the particle 10 to the right of the drawn position, 100 + 10 = 110, with y 50 and
    // depth 5 unchanged; the hull takes the 40 by 40 Collision rect, and the hull offset of -10
    // maps the particle back to the drawn position.
    EXPECT_EQ(c.GetParticle().m_vPosition, Vector3(Fixed(110), Fixed(50), Fixed(5)));
    EXPECT_EQ(c.GetCollisionHull().GetWidth(), Fixed(40));
    EXPECT_EQ(c.GetCollisionHull().GetHeight(), Fixed(40));
    EXPECT_EQ(c.GetHullOffset(), Vector3(Fixed(-10), Fixed(), Fixed()));
    EXPECT_EQ(c.GetVelocity(), Vector3());

    // A step that leaves the particle alone leaves the animation where it was.
    PhysicsPass(c);
    EXPECT_EQ(c.GetPosition(), Vector3(Fixed(100), Fixed(50), Fixed(5)));

    // The two-component form sets x and y only.
    c.SetVelocity(Vector2(Fixed(2), Fixed(3)));
    PhysicsPass(c);
    // One step adds the velocity to the particle, 110 + 2 = 112 and 50 + 3 = 53, and the drawn
    // position is the particle plus the hull offset, 112 - 10 = 102.
    EXPECT_EQ(c.GetParticle().m_vPosition, Vector3(Fixed(112), Fixed(53), Fixed(5)));
    EXPECT_EQ(c.GetPosition(), Vector3(Fixed(102), Fixed(53), Fixed(5)));
    // The velocity survives the re-sizing of the next pass.
    PhysicsPass(c);
    EXPECT_EQ(c.GetPosition(), Vector3(Fixed(104), Fixed(56), Fixed(5)));
    // The const path (through the entity) and the character's own
    // non-const one answer alike; so do both SetPosition forms.
    const bv::Entity& asEntity = c;
    EXPECT_EQ(asEntity.GetPosition(), c.GetPosition());
    // The two-component form keeps depth 5.
    c.SetPosition(Vector2(Fixed(104), Fixed(56)));
    EXPECT_EQ(asEntity.GetPosition(), Vector3(Fixed(104), Fixed(56), Fixed(5)));
    // The reference is to the stored position, so a later depth change shows through it.
    const Vector3& ref = c.GetPositionReference();
    c.SetDepth(Fixed(9));
    EXPECT_EQ(ref.z, Fixed(9));
    EXPECT_EQ(c.GetDepth(), Fixed(9));
}

TEST_F(CharacterTest, ResizingSetsMovedOnlyOnChange)
{
    Character c(pool_, heroData_.get());
    c.SetPosition(Vector3(Fixed(100), Fixed(50), Fixed(5)));
    c.Init();
    // Cleared by hand so that only the resizes below can set it.
    c.GetParticle().m_bMoved = false;
    c.SizeCollisionToAnimRect();
    EXPECT_FALSE(c.GetParticle().m_bMoved);
    // After a depth change the resize finds the particle out of place and sets the flag.
    c.SetDepth(Fixed(6));
    c.SizeCollisionToAnimRect();
    EXPECT_TRUE(c.GetParticle().m_bMoved);
}

TEST_F(CharacterTest, VelocityAndKillVelocity)
{
    Character c(pool_, heroData_.get());
    c.SetVelocity(Vector3(Fixed(3), Fixed(4), Fixed(9)));
    EXPECT_EQ(c.GetVelocity(), Vector3(Fixed(3), Fixed(4), Fixed(9)));
    // KillVelocity clears x and y only; z stays 9.
    c.KillVelocity();
    EXPECT_EQ(c.GetVelocity(), Vector3(Fixed(), Fixed(), Fixed(9)));
}

TEST_F(CharacterTest, EnablingJoinsAndLeavesBothEngines)
{
    Character c(pool_, heroData_.get());
    // Init joins both engines, once each.
    c.Init();
    EXPECT_TRUE(animations_.HasAnimation(c.GetTileAnimation()));
    EXPECT_EQ(animations_.GetAnimationCount(), 1u);
    EXPECT_TRUE(InPhysics(c));
    EXPECT_EQ(physics_->GetParticles().size(), 1u);
    c.Enable(false);
    EXPECT_EQ(animations_.GetAnimationCount(), 0u);
    EXPECT_FALSE(InPhysics(c));
    // A disabled character ignores the passes.
    c.GetParticle().m_vPosition = Vector3(Fixed(7), Fixed(7), Fixed());
    c.PostPhysics();
    c.PrePhysics();
    EXPECT_EQ(c.GetParticle().m_vPosition, Vector3(Fixed(7), Fixed(7), Fixed()));
    // Re-enabling joins each engine once, with no duplicate entry.
    c.Enable(true);
    EXPECT_EQ(animations_.GetAnimationCount(), 1u);
    EXPECT_TRUE(InPhysics(c));
}

TEST_F(CharacterTest, DestroyedCharacterLeavesBothEngines)
{
    Character* c = new Character(pool_, heroData_.get());
    agents_.AddAgent(c);
    c->Init();
    ASSERT_EQ(animations_.GetAnimationCount(), 1u);
    // Destroy removes the character from the agent engine and from both others.
    c->Destroy();
    EXPECT_EQ(agents_.GetAgentCount(), 0u);
    EXPECT_EQ(animations_.GetAnimationCount(), 0u);
    EXPECT_TRUE(physics_->GetParticles().empty());

    // DestroyAllAgents deletes without Deinit; the destructor still leaves.
    agents_.AddAgent(new Character(pool_, heroData_.get()));
    // The new character is looked up by id 0 and initialised so it has engine entries to leave.
    static_cast<Character*>(agents_.GetAgentById(0))->Init();
    agents_.DestroyAllAgents();
    EXPECT_EQ(animations_.GetAnimationCount(), 0u);
    EXPECT_TRUE(physics_->GetParticles().empty());
}

// Marks its particle fixed before the base Init, so the test below can see whether Init resets
// that flag.
class FixedCharacter : public Character {
public:
    using Character::Character;
    void Init() override
    {
        m_particle.m_bFixed = true;
        Character::Init();
    }
};

TEST_F(CharacterTest, InitResetsParticleFlags)
{
    FixedCharacter c(pool_, heroData_.get());
    // Init clears the m_bFixed the subclass set, makes the character the hull's owner and its
    // notifier's context, and sets the hull's half depth to 500.
    c.Init();
    EXPECT_FALSE(c.GetParticle().m_bFixed);
    EXPECT_EQ(c.GetCollisionHull().m_pOwner, &c);
    EXPECT_EQ(c.GetCollisionHull().m_tHalfDepth, Fixed(500));
    EXPECT_EQ(c.GetCollisionHull().m_pNotifiers->m_pContext, &c);
}

TEST_F(CharacterTest, WithoutColliderTheHullShrinksToNothingAndStillFollows)
{
    // Plain has no Collision rect, so the hull has no size and the particle sits at (0, 0) with
    // depth 2, while the whole drawn x and y, (30, 40), sit in the hull offset.
    Character c(pool_, plainData_.get());
    c.SetPosition(Vector3(Fixed(30), Fixed(40), Fixed(2)));
    c.Init();
    EXPECT_EQ(c.GetParticle().m_vPosition, Vector3(Fixed(), Fixed(), Fixed(2)));
    EXPECT_EQ(c.GetCollisionHull().GetWidth(), Fixed());
    EXPECT_EQ(c.GetHullOffset(), Vector3(Fixed(30), Fixed(40), Fixed()));
    c.SetVelocity(Vector2(Fixed(1), Fixed()));
    // One step with velocity 1 moves the particle to x 1, and 1 + 30 = 31 is the new drawn x.
    PhysicsPass(c);
    EXPECT_EQ(c.GetPosition(), Vector3(Fixed(31), Fixed(40), Fixed(2)));
}

}  // namespace
