/*
 * Checks how PhysicsEngine::Draw feeds the DebugOverlay singleton. The fixture creates the overlay
 * and registers one particle at (10,20,3) with an engine whose store has 4 nodes. The tests cover
 * gating by the cheats flag together with m_bDraw or the "Draw Physics" setting, the points and
 * rectangle outlines emitted, the single log line when the node store refuses a hull, and that
 * steady stepping performs no heap allocation.
 */
#include "device/DeviceControl.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FontFixture.h"

#include <gtest/gtest.h>

using bv::DebugOverlay;
using bv::Fixed;
using bv::Particle;
using bv::PhysicsEngine;
using bv::Vector3;

namespace {

class PhysicsDrawTest : public bvtest::FontTest {
protected:
    // The font fixture is set up before the overlay is created. The particle is added last, so
    // every test starts with exactly one particle in the engine.
    void SetUp() override
    {
        bvtest::FontTest::SetUp();
        DebugOverlay::Create();
        p_.Reset();
        p_.m_vPosition = Vector3(Fixed(10), Fixed(20), Fixed(3));
        engine_.AddParticle(&p_);
    }
    void TearDown() override
    {
        // The particle is taken out of the engine before the base teardown runs.
        engine_.RemoveParticle(&p_);
        bvtest::FontTest::TearDown();
    }
    PhysicsEngine engine_{Fixed(1), 4};
    Particle p_;
};

TEST_F(PhysicsDrawTest, DrawsOnlyWithCheatsAndASwitch)
{
    DebugOverlay* overlay = DebugOverlay::sm_pInstance;
    ASSERT_NE(overlay, nullptr);
    struct Case {
        bool cheats, draw;
        size_t points;
    } cases[] = {{false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cheats << c.draw);
        device::SetCheatsEnabled(c.cheats);
        engine_.m_bDraw = c.draw;
        engine_.Draw();
        EXPECT_EQ(overlay->GetPoints().size(), c.points);
        overlay->Draw();
    }
}

TEST_F(PhysicsDrawTest, TheDrawPhysicsSettingSwitchesDrawingOnToo)
{
    device::SetCheatsEnabled(true);
    bv::Settings::Create();
    // m_bDraw is never set in this test, so the registered setting alone produces the point.
    // Settings is destroyed at the end so later tests do not see it.
    bv::Settings::s_pSettings->RegisterBool("Draw Physics", true, "2.Debug");
    engine_.Draw();
    EXPECT_EQ(DebugOverlay::sm_pInstance->GetPoints().size(), 1u);
    bv::Settings::Destroy();
}

TEST_F(PhysicsDrawTest, ParticlesPurpleAndPooledRectanglesOutlined)
{
    device::SetCheatsEnabled(true);
    engine_.m_bDraw = true;
    bv::RectangleHull hull(&p_, Fixed(4), Fixed(2), Fixed(1), Fixed(), nullptr, nullptr, Fixed(10));
    bv::CollisionPool pool(engine_, 0x00FF00FFu, false);
    engine_.AddPool(&pool);
    pool.addHull(&hull);
    // The particle gives one point in kParticleColour at its position. The pooled 4x2 hull gives a
    // closed four-line outline at x 8 to 12 and y from 19.
    engine_.Draw(bv::Vector2(Fixed(100), Fixed(100)));
    const DebugOverlay& overlay = *DebugOverlay::sm_pInstance;
    ASSERT_EQ(overlay.GetPoints().size(), 1u);
    ASSERT_EQ(overlay.GetLines().size(), 4u);
    EXPECT_EQ(overlay.GetPoints()[0].position, p_.m_vPosition);
    EXPECT_EQ(overlay.GetPoints()[0].colour, bv::DebugColourFromWord(PhysicsEngine::kParticleColour));
    // The outline closes on its first corner, at depth 0; the offset is not used.
    EXPECT_EQ(overlay.GetLines()[0].from, Vector3(Fixed(8), Fixed(19), Fixed()));
    EXPECT_EQ(overlay.GetLines()[1].from, Vector3(Fixed(12), Fixed(19), Fixed()));
    EXPECT_EQ(overlay.GetLines()[3].to, Vector3(Fixed(8), Fixed(19), Fixed()));
    EXPECT_EQ(overlay.GetLines()[0].colour, Vector3(Fixed(), Fixed(1), Fixed()));
    // The hull leaves the pool and the pool leaves the engine before both locals go out of scope.
    pool.removeHull(&hull);
    engine_.RemovePool(&pool);
}

TEST_F(PhysicsDrawTest, AnEmptyNodeStoreRefusesTheHullWithOneLine)
{
    device::CaptureDebugOutput(true);
    // A store of one node leaves room for a single hull.
    PhysicsEngine small(Fixed(1), 1);
    bv::RectangleHull a(&p_, Fixed(4), Fixed(2), Fixed(1), Fixed(), nullptr, nullptr, Fixed(10));
    bv::RectangleHull b(&p_, Fixed(4), Fixed(2), Fixed(1), Fixed(), nullptr, nullptr, Fixed(10));
    bv::CollisionPool pool(small, 0x00FF00FFu, false);
    EXPECT_TRUE(pool.addHull(&a));
    // The captured lines are cleared first, so only the refusal message is counted.
    device::ClearDebugLines();
    EXPECT_FALSE(pool.addHull(&b));
    EXPECT_EQ(pool.GetCount(), 1u);
    const std::vector<std::string> lines = device::DebugLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("PHYSICS:"), std::string::npos);
    pool.removeHull(&a);
    // Removing a returns its node, so b is then accepted.
    EXPECT_TRUE(pool.addHull(&b));
}

TEST_F(PhysicsDrawTest, SteadyStepsAllocateNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    bv::RectangleHull hull(&p_, Fixed(4), Fixed(2), Fixed(1), Fixed(), nullptr, nullptr, Fixed(10));
    bv::CollisionPool pool(engine_, 0x00FF00FFu, false);
    engine_.AddPool(&pool);
    pool.addHull(&hull);
    // A first step and a remove/add pair run before counting, so any one-time growth falls outside
    // the counter's scope.
    engine_.step(1);
    // The first removal gives the pending list its room.
    engine_.RemoveParticle(&p_);
    engine_.AddParticle(&p_);
    {
        // Only allocations made while the counter is alive are counted, so everything checked must
        // stay inside this block.
        bvtest::AllocationCounter counter;
        for (int i = 0; i < 10; ++i) {
            // The global acceleration is set again before each step.
            engine_.SetGlobalAcceleration(Vector3(Fixed(), Fixed(1), Fixed()));
            engine_.step(2);
        }
        // Leaving and rejoining reuses the pending lists and the node store.
        pool.removeHull(&hull);
        pool.addHull(&hull);
        engine_.RemoveParticle(&p_);
        engine_.AddParticle(&p_);
        EXPECT_EQ(counter.Count(), 0);
    }
    pool.removeHull(&hull);
    engine_.RemovePool(&pool);
}

}  // namespace
