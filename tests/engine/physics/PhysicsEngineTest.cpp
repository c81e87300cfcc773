/*
 * Tests PhysicsEngine and Particle integration. The next position is position + damping ×
 * (position - previous + acceleration × dt²), and the acceleration accumulator is cleared each
 * update. The tests also cover the one-shot global force and acceleration, how particle additions
 * and removals made during a step are queued and applied at its end, and that the iteration count
 * sets how many times constraints resolve. Two more checks cover the debug colour conversion and
 * that a small scene yields identical bits after heap churn.
 */
#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using bv::Fixed;
using bv::Particle;
using bv::PhysicsEngine;
using bv::Vector3;

namespace {

// The particle starts at rest because its previous position equals its position.
Particle MakeParticle(Vector3 at = Vector3())
{
    Particle p;
    p.Reset();
    p.m_vPosition = at;
    p.m_vPrevious = at;
    return p;
}

TEST(PhysicsEngine, ConstantAccelerationMovesAThenThreeA)
{
    PhysicsEngine engine(Fixed(1), 4);
    Particle p = MakeParticle();
    engine.AddParticle(&p);
    const Vector3 a(Fixed(0.5), Fixed(-2), Fixed(1));
    p.m_vAcceleration = a;
    // From rest the first step moves by a. The second adds the carried velocity a plus another a,
    // giving 3a, and the previous position becomes a.
    engine.step(1);
    EXPECT_EQ(p.m_vPosition, a);
    EXPECT_EQ(p.m_vAcceleration, Vector3());
    p.m_vAcceleration = a;
    engine.step(1);
    EXPECT_EQ(p.m_vPosition, a * Fixed(3));
    EXPECT_EQ(p.m_vPrevious, a);
}

TEST(PhysicsEngine, TimeStepScalesAccelerationBySquare)
{
    PhysicsEngine engine(Fixed(0.5), 0);
    EXPECT_EQ(engine.GetTimeStepSquared(), Fixed(0.25));
    Particle p = MakeParticle();
    engine.AddParticle(&p);
    p.m_vAcceleration = Vector3(Fixed(4), Fixed(), Fixed());
    // dt 0.5 gives dt² 0.25, so an acceleration of 4 moves the particle by 1.
    engine.step(0);
    EXPECT_EQ(p.m_vPosition.x, Fixed(1));
}

TEST(PhysicsEngine, FixedParticleKeepsEverythingButItsAccumulator)
{
    Particle p = MakeParticle(Vector3(Fixed(3), Fixed(4), Fixed(5)));
    p.m_vPrevious = Vector3(Fixed(1), Fixed(1), Fixed(1));
    p.m_bFixed = true;
    p.m_bMoved = false;
    p.m_vAcceleration = Vector3(Fixed(9), Fixed(9), Fixed(9));
    // A fixed particle only has its acceleration accumulator cleared.
    p.update(Fixed(1), Fixed(1));
    EXPECT_EQ(p.m_vPosition, Vector3(Fixed(3), Fixed(4), Fixed(5)));
    EXPECT_EQ(p.m_vPrevious, Vector3(Fixed(1), Fixed(1), Fixed(1)));
    EXPECT_FALSE(p.m_bMoved);
    EXPECT_EQ(p.m_vAcceleration, Vector3());
}

TEST(PhysicsEngine, DepthMotionAloneDoesNotSetMoved)
{
    Particle p = MakeParticle();
    p.m_bMoved = false;
    p.m_vPrevious.z = Fixed(-1);
    // A z velocity of 1 moves the particle but leaves m_bMoved false. An x velocity then sets it.
    p.update(Fixed(1), Fixed(1));
    EXPECT_EQ(p.m_vPosition.z, Fixed(1));
    EXPECT_FALSE(p.m_bMoved);
    p.m_vPrevious.x = Fixed(-1);
    p.update(Fixed(1), Fixed(1));
    EXPECT_TRUE(p.m_bMoved);
}

TEST(PhysicsEngine, DampingScalesTheWholeStep)
{
    Particle p = MakeParticle(Vector3(Fixed(10), Fixed(), Fixed()));
    p.m_vPrevious = Vector3(Fixed(8), Fixed(), Fixed());
    p.m_vAcceleration = Vector3(Fixed(2), Fixed(), Fixed());
    p.update(Fixed(1), Fixed(0.5));
    // 10 + 0.5 x (10 - 8 + 2)
    EXPECT_EQ(p.m_vPosition.x, Fixed(12));
}

TEST(PhysicsEngine, GlobalForceNeedsXOrYAndIsAppliedOnce)
{
    PhysicsEngine engine(Fixed(1), 0);
    Particle p = MakeParticle();
    p.m_tInverseMass = Fixed(2);
    engine.AddParticle(&p);

    // A force with zero x and y is not applied and stays pending.
    engine.SetGlobalForce(Vector3(Fixed(), Fixed(), Fixed(5)));
    engine.step(1);
    EXPECT_EQ(p.m_vPosition, Vector3());
    EXPECT_EQ(engine.GetGlobalForce(), Vector3(Fixed(), Fixed(), Fixed(5)));

    engine.SetGlobalForce(Vector3(Fixed(1), Fixed(), Fixed(5)));
    // With inverse mass 2, the force (1,0,5) becomes the step (2,0,10), and the force is then
    // cleared.
    engine.step(1);
    EXPECT_EQ(p.m_vPosition, Vector3(Fixed(2), Fixed(), Fixed(10)));
    EXPECT_EQ(engine.GetGlobalForce(), Vector3());

    engine.SetGlobalAcceleration(Vector3(Fixed(), Fixed(1), Fixed()));
    // The global acceleration is not scaled by the inverse mass: y gains exactly 1. It too is
    // cleared after the step.
    engine.step(1);
    // Velocity (2, 0, 10) carried on, plus the acceleration once.
    EXPECT_EQ(p.m_vPosition, Vector3(Fixed(4), Fixed(1), Fixed(20)));
    EXPECT_EQ(engine.GetGlobalAcceleration(), Vector3());
}

// A constraint that queues particles into its engine from inside the step.
class QueueingConstraint : public bv::AbstractConstraint {
public:
    // The particle lists are moved in. The engine is held by reference and must outlive the
    // constraint.
    QueueingConstraint(PhysicsEngine& e, std::vector<Particle*> add, std::vector<Particle*> remove)
        : engine(e), toAdd(std::move(add)), toRemove(std::move(remove))
    {
    }
    void resolve() override
    {
        // Counts the resolves so the tests can check how many iterations ran.
        ++resolves;
        for (Particle* p : toAdd)
            engine.AddParticle(p);
        for (Particle* p : toRemove)
            engine.RemoveParticle(p);
        // Records the particle count while still inside the step. Because the changes were only
        // queued, the count is still 2.
        inStepSize = engine.GetParticles().size();
        // Clearing both lists makes later iterations queue nothing more.
        toAdd.clear();
        toRemove.clear();
    }
    PhysicsEngine& engine;
    std::vector<Particle*> toAdd, toRemove;
    int resolves = 0;
    size_t inStepSize = 0;
};

TEST(PhysicsEngine, ChangesDuringAStepLandAtItsEndInReverseQueueOrder)
{
    PhysicsEngine engine(Fixed(1), 0);
    Particle a = MakeParticle(), b = MakeParticle(), p = MakeParticle(), q = MakeParticle();
    engine.AddParticle(&a);
    engine.AddParticle(&b);
    // p queued twice: added once.
    QueueingConstraint c(engine, {&p, &q, &p}, {&a});
    engine.AddConstraint(&c);
    engine.step(1);
    EXPECT_EQ(c.resolves, 1);
    EXPECT_EQ(c.inStepSize, 2u);
    ASSERT_EQ(engine.GetParticles().size(), 3u);
    // a is removed. The additions land after b as q then p, and p appears only once.
    EXPECT_EQ(engine.GetParticles()[0], &b);
    EXPECT_EQ(engine.GetParticles()[1], &q);
    EXPECT_EQ(engine.GetParticles()[2], &p);
}

TEST(PhysicsEngine, ZeroIterationsIntegratesButRelaxesNothing)
{
    PhysicsEngine engine(Fixed(1), 0);
    Particle p = MakeParticle();
    engine.AddParticle(&p);
    QueueingConstraint c(engine, {}, {});
    engine.AddConstraint(&c);
    p.m_vAcceleration = Vector3(Fixed(1), Fixed(), Fixed());
    engine.step(0);
    // step(0) still integrates but resolves constraints zero times. step(3) resolves each
    // constraint three times.
    EXPECT_EQ(c.resolves, 0);
    EXPECT_EQ(p.m_vPosition.x, Fixed(1));
    engine.step(3);
    EXPECT_EQ(c.resolves, 3);
}

TEST(PhysicsEngine, OutsideAStepChangesApplyAtOnceInOrder)
{
    PhysicsEngine engine(Fixed(1), 0);
    Particle a = MakeParticle(), b = MakeParticle();
    engine.AddParticle(&a);
    engine.AddParticle(&b);
    ASSERT_EQ(engine.GetParticles().size(), 2u);
    EXPECT_EQ(engine.GetParticles()[0], &a);
    engine.RemoveParticle(&a);
    // Outside a step, removal is immediate, and removing an absent particle does nothing.
    engine.RemoveParticle(&a);
    ASSERT_EQ(engine.GetParticles().size(), 1u);
    EXPECT_EQ(engine.GetParticles()[0], &b);
}

TEST(PhysicsEngine, DrawWithoutCheatsOrOverlayDoesNothing)
{
    PhysicsEngine engine(Fixed(1), 0);
    Particle p = MakeParticle();
    engine.AddParticle(&p);
    engine.m_bDraw = true;
    engine.Draw();
    engine.Draw(bv::Vector2(Fixed(3), Fixed(4)));
    // Neither Draw call changes the particle.
    EXPECT_EQ(p.m_vPosition, Vector3());
}

TEST(PhysicsEngine, DebugColourBytesBecomeFractionsOf255)
{
    const Vector3 c = bv::DebugColourFromWord(PhysicsEngine::kParticleColour);
    // Each colour byte becomes byte / 255 in raw fixed point. Here that is 0x80 × 65536 / 255,
    // with the second channel 0 and the third equal to the first.
    EXPECT_EQ(c.x.raw, int32_t((0x80ull << 32) / (255u << 16)));
    EXPECT_EQ(c.y.raw, 0);
    EXPECT_EQ(c.z.raw, c.x.raw);
    // A full byte gives exactly 65536 raw.
    EXPECT_EQ(bv::DebugColourFromWord(0xFFFFFF00u).x.raw, 65536);
}

// The same small scene stepped 300 times; the state must not depend on
// where the heap put things.
std::vector<int32_t> RunScene()
{
    PhysicsEngine engine(Fixed(1), 16);
    std::vector<std::unique_ptr<Particle>> particles;
    std::vector<std::unique_ptr<bv::RectangleHull>> hulls;
    bv::CollisionPool pool(engine, 0xFF0000FFu, false);
    engine.AddPool(&pool);
    for (int i = 0; i < 8; ++i) {
        particles.emplace_back(new Particle(MakeParticle(Vector3(Fixed(i * 7), Fixed(i), Fixed()))));
        // Each particle gets a distinct small leftward velocity, raw 1000 × i + 17, and particle 3
        // is fixed, so the hulls move differently and some come to overlap.
        particles.back()->m_vPrevious.x -= Fixed::FromRaw(1000 * i + 17);
        particles.back()->m_bFixed = (i == 3);
        hulls.emplace_back(new bv::RectangleHull(particles.back().get(), Fixed(2), Fixed(3), Fixed(1), Fixed(), nullptr,
                                                 nullptr, Fixed(10)));
        engine.AddParticle(particles.back().get());
        pool.addHull(hulls.back().get());
    }
    std::vector<int32_t> state;
    for (int s = 0; s < 300; ++s) {
        // The global acceleration is cleared after every step, so it is set again before each one.
        engine.SetGlobalAcceleration(Vector3(Fixed(), Fixed(0.125), Fixed()));
        engine.step(2);
    }
    for (const auto& p : particles) {
        state.push_back(p->m_vPosition.x.raw);
        state.push_back(p->m_vPosition.y.raw);
        state.push_back(p->m_vPrevious.x.raw);
        state.push_back(p->m_vLastFree.y.raw);
    }
    // The pool's sorted x minima are recorded too, so ordering differences also show up in the
    // result.
    for (const bv::ProjectedHull* n = pool.GetFirst(); n != nullptr; n = n->m_pNext)
        state.push_back(n->m_xInterval.min.raw);
    engine.RemovePool(&pool);
    return state;
}

TEST(PhysicsEngine, SameSceneGivesSameBitsAfterChurningTheHeap)
{
    const std::vector<int32_t> first = RunScene();
    std::vector<std::unique_ptr<char[]>> churn;
    // A fixed seed makes the churn repeatable. It allocates 2000 blocks of 1 to 512 bytes and
    // frees one at random on every third allocation, changing where the next scene's objects land.
    srand(7);
    for (int i = 0; i < 2000; ++i) {
        churn.emplace_back(new char[size_t(rand() % 512 + 1)]);
        if (i % 3 == 0)
            churn[size_t(rand()) % churn.size()].reset();
    }
    EXPECT_EQ(RunScene(), first);
}

}  // namespace
