/*
 * Tests the debug outlines that circle hulls, polygon hulls and stick constraints add to the
 * DebugOverlay singleton, and that a running engine with contacts makes no heap allocations. Each
 * Draw appends lines to one shared list, so indices carry on across shapes: 8 for the circle, 3
 * more for the triangle, then 1 for the stick. The allocation test builds two pools and three
 * hulls on the stack and steps once to warm up. It then counts allocations over twenty further
 * steps, and finally removes everything from the engine.
 */
#include "device/DeviceControl.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/foundation/RTTIBase.h"
#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/StickConstraint.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FontFixture.h"
#include "tests/support/PhysicsBuilders.h"

#include <gtest/gtest.h>

#include <vector>

using bv::DebugOverlay;
using bv::Fixed;
using bv::Particle;
using bv::PhysicsEngine;
using bv::Vector2;
using bv::Vector3;

namespace {

class ShapeDrawTest : public bvtest::FontTest {
protected:
    void SetUp() override
    {
        bvtest::FontTest::SetUp();
        // The overlay is created after the font fixture's setup, and its line list is what every
        // check in the outline test reads.
        DebugOverlay::Create();
    }
};

TEST_F(ShapeDrawTest, CirclesPolygonsAndSticksOutlineThemselves)
{
    const DebugOverlay& overlay = *DebugOverlay::sm_pInstance;
    Particle p = bvtest::ParticleAt(Fixed(10), Fixed(20), Fixed(5));
    bv::CircleHull c(&p, Fixed(4), Fixed(), Fixed(), nullptr, nullptr, Fixed(10));
    // The circle at (10,20) with radius 4 becomes 8 segments. The first starts at (10,16) and the
    // third at (14,20). The lines lie at z 0, not the particle's 5, and the offset passed to Draw
    // does not appear in them.
    c.Draw(Vector2(Fixed(100), Fixed(100)), 0xFF0000FFu);
    ASSERT_EQ(overlay.GetLines().size(), 8u);
    EXPECT_EQ(overlay.GetLines()[0].from, Vector3(Fixed(10), Fixed(16), Fixed()));
    EXPECT_EQ(overlay.GetLines()[2].from, Vector3(Fixed(14), Fixed(20), Fixed()));
    // The last segment ends where the first begins, closing the outline.
    EXPECT_EQ(overlay.GetLines()[7].to, overlay.GetLines()[0].from);
    // Compared exactly in fixed point, so any change in how the diagonal vertices are rounded
    // fails here.
    EXPECT_EQ(overlay.GetLines()[1].from.x, Fixed(10) + Fixed(4) * Fixed::FromRaw(46333));
    // The packed colour reaches the overlay as red 1, green 0, blue 0.
    EXPECT_EQ(overlay.GetLines()[0].colour, Vector3(Fixed(1), Fixed(), Fixed()));

    bv::PolyHull poly(&p, {Vector2(Fixed(9), Fixed(19)), Vector2(Fixed(11), Fixed(19)), Vector2(Fixed(10), Fixed(21))},
                      Fixed(), Fixed(), nullptr, nullptr, Fixed(10));
    poly.Draw(Vector2(), 0xFF0000FFu);
    ASSERT_EQ(overlay.GetLines().size(), 11u);
    // Starting with the edge from the last vertex to the first.
    EXPECT_EQ(overlay.GetLines()[8].from, Vector3(Fixed(10), Fixed(21), Fixed()));
    EXPECT_EQ(overlay.GetLines()[8].to, Vector3(Fixed(9), Fixed(19), Fixed()));

    Particle q = bvtest::ParticleAt(Fixed(30), Fixed(40), Fixed(2));
    bv::StickConstraint s(p, q);
    // Unlike the hulls, the stick's line keeps each particle's z (5 and 2), because it is compared
    // with the full positions. The constraint colour comes out green.
    s.Draw(Vector2(), PhysicsEngine::kConstraintColour);
    ASSERT_EQ(overlay.GetLines().size(), 12u);
    EXPECT_EQ(overlay.GetLines()[11].from, p.m_vPosition);
    EXPECT_EQ(overlay.GetLines()[11].to, q.m_vPosition);
    EXPECT_EQ(overlay.GetLines()[11].colour, Vector3(Fixed(), Fixed(1), Fixed()));
}

// Contacts resolved and notified every step, across two pools one of them
// y-sorted, allocate nothing once running.
TEST(PoolSweepAllocation, SteadyStepsWithContactsAllocateNothing)
{
    // The counter depends on an allocation hook, and builds without one skip the test.
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    PhysicsEngine engine(Fixed(1), 8);
    bv::CollisionPool boxes(engine, 0, true);
    bv::CollisionPool ground(engine, 0, true);
    bv::RTTIBase o1, o2, o3;
    Particle a = bvtest::ParticleAt(Fixed(), Fixed());
    Particle b = bvtest::ParticleAt(Fixed(0.5), Fixed(0.5));
    Particle g = bvtest::ParticleAt(Fixed(), Fixed(2));
    // The fixed ground particle is never added to the engine, so only a and b are stepped.
    g.m_bFixed = true;
    int notes = 0;
    // The notifier counts contacts on ha through its context pointer, so the test can show
    // contacts really happened.
    bv::CollisionNotifier n{&notes, [](void* ctx, const bv::CollisionInfo&) { ++*static_cast<int*>(ctx); }, nullptr};
    bv::RectangleHull ha(&a, Fixed(1), Fixed(1), Fixed(), Fixed(), &n, &o1, Fixed(10));
    bv::CircleHull hb(&b, Fixed(0.5), Fixed(), Fixed(), nullptr, &o2, Fixed(10));
    bv::RectangleHull hg(&g, Fixed(10), Fixed(2), Fixed(), Fixed(), nullptr, &o3, Fixed(10));
    boxes.addHull(&ha);
    boxes.addHull(&hb);
    ground.addHull(&hg);
    // Boxes collide with each other and with the ground, both resolved and notified.
    boxes.interactsWith(boxes, bv::InteractionType::eResolveAndNotify);
    boxes.interactsWith(ground, bv::InteractionType::eResolveAndNotify);
    engine.AddPool(&boxes);
    engine.AddPool(&ground);
    engine.AddParticle(&a);
    engine.AddParticle(&b);
    // The first step runs before counting starts, so any one-time buffer growth falls outside the
    // counted steps.
    engine.step(1);
    {
        bvtest::AllocationCounter counter;
        for (int i = 0; i < 20; ++i) {
            // Setting the global acceleration each step is part of the steady loop and must not
            // allocate either.
            engine.SetGlobalAcceleration(Vector3(Fixed(), Fixed(0.25), Fixed()));
            engine.step(2);
        }
        EXPECT_EQ(counter.Count(), 0);
    }
    // A nonzero count shows the counted steps handled contacts, so zero allocations were not due
    // to idle steps.
    EXPECT_GT(notes, 0);
    // Everything is taken out of the engine before these stack objects go out of scope.
    engine.RemovePool(&boxes);
    engine.RemovePool(&ground);
    engine.RemoveParticle(&a);
    engine.RemoveParticle(&b);
}

}  // namespace
