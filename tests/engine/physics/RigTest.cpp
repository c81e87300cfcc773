/*
 * Tests two physics groupings. A Rig registers its particles, constraints and pooled hulls with a
 * PhysicsEngine as one unit, and deletes them when it is destroyed. A CollisionRig builds one hull
 * per numbered rectangle series of a TileAnimation and reshapes those hulls to match the current
 * frame. The Rig test fills the rig's public containers directly. The CollisionRig tests use a
 * fixture that writes a two-sequence animation file, then builds the animation, engine and pool on
 * top of it. Contacts reach a Hits recorder through a plain function pointer and a context
 * pointer.
 */
#include "engine/foundation/RTTIBase.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionRig.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/Rig.h"
#include "engine/physics/StickConstraint.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/PhysicsBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using bv::CollisionPool;
using bv::CollisionRig;
using bv::Fixed;
using bv::Particle;
using bv::PhysicsEngine;
using bv::Rectangle;
using bv::RectangleHull;
using bv::Vector2;
using bv::Vector3;
using bvtest::AnimFileBuilder;

namespace {

TEST(Rig, EnlistsAndDelistsAsAUnitAndOwnsWhatItHolds)
{
    PhysicsEngine engine(Fixed(1), 8);
    // Two pools share one engine so the test can move a hull between them with setPool.
    CollisionPool pool(engine, 0, false);
    CollisionPool other(engine, 0, false);
    {
        bv::Rig rig(&engine);
        // Particles, constraint and hulls are heap-allocated because the rig deletes everything it
        // holds when it goes out of scope.
        Particle* a = new Particle(bvtest::ParticleAt(Fixed(), Fixed()));
        Particle* b = new Particle(bvtest::ParticleAt(Fixed(2), Fixed()));
        rig.m_particles = {a, b};
        rig.m_constraints.push_back(new bv::StickConstraint(*a, *b));
        RectangleHull* h = new RectangleHull(a, Fixed(1), Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
        RectangleHull* loose = new RectangleHull(b, Fixed(1), Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(1));
        // Each hull maps to the pool it joins on enlist. The loose hull maps to null, so it joins
        // no pool, and the pool count below is 1 rather than 2.
        rig.m_hulls[h] = &pool;
        rig.m_hulls[loose] = nullptr;
        // Enlisting twice must not register anything twice: the counts stay at 2 particles, 1
        // constraint and 1 pooled hull.
        rig.enlist();
        rig.enlist();
        EXPECT_EQ(engine.GetParticles().size(), 2u);
        EXPECT_EQ(engine.GetConstraints().size(), 1u);
        EXPECT_EQ(pool.GetCount(), 1u);
        // setPool on an enlisted rig moves the hull at once: the old pool drops to 0 and the new
        // one rises to 1.
        rig.setPool(h, &other);
        EXPECT_EQ(pool.GetCount(), 0u);
        EXPECT_EQ(other.GetCount(), 1u);
        // A second delist is harmless. The hull leaves `other`, not `pool`, so setPool also
        // updated the rig's record of where the hull lives.
        rig.delist();
        rig.delist();
        EXPECT_TRUE(engine.GetParticles().empty());
        EXPECT_TRUE(engine.GetConstraints().empty());
        EXPECT_EQ(other.GetCount(), 0u);

        // These setters act on every particle or hull the rig holds and work while the rig is
        // delisted.
        rig.setVelocity(Vector3(Fixed(1), Fixed(), Fixed()));
        EXPECT_EQ(b->m_vPrevious, Vector3(Fixed(1), Fixed(), Fixed()));
        rig.addForce(Vector3(Fixed(), Fixed(3), Fixed()));
        EXPECT_EQ(a->m_vAcceleration.y, Fixed(3));
        rig.setFixed(true);
        EXPECT_TRUE(a->m_bFixed && b->m_bFixed);
        rig.setFriction(Fixed(0.5));
        rig.setElasticity(Fixed(0.25));
        // Friction reaches the loose hull and elasticity the pooled one, so both setters cover
        // hulls with and without a pool.
        EXPECT_EQ(loose->m_tFriction, Fixed(0.5));
        EXPECT_EQ(h->m_tElasticity, Fixed(0.25));
        // The rig is enlisted again just before scope end, so the destructor has real
        // registrations to undo. The checks after the block show it did.
        rig.enlist();
        // The destructor delists and deletes: LeakSanitizer checks the rest.
    }
    EXPECT_TRUE(engine.GetParticles().empty());
    EXPECT_EQ(other.GetCount(), 0u);
}

// Records the part index of each contact in arrival order. Note has the callback's shape and
// recovers the Hits object from the context pointer.
struct Hits {
    std::vector<int> parts;
    static void Note(void* ctx, bv::s32 part, const bv::CollisionInfo&) { static_cast<Hits*>(ctx)->parts.push_back(part); }
};

class CollisionRigTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        AnimFileBuilder b;
        auto& idle = b.AddSequence("Idle");
        idle.AddFrames(2, 32, 32, {255, 0, 0, 255});
        // body0 has a rectangle in frame 0 only. Frame 1's absent rectangle drives the
        // non-colliding case below.
        idle.AddRectSeries("body0", {{10, 20, 30, 60}, AnimFileBuilder::kAbsentRect});
        idle.AddRectSeries("body3", {{0, 0, 4, 4}, {0, 0, 4, 4}});
        auto& jump = b.AddSequence("Jump");
        jump.AddFrames(1, 32, 32, {0, 255, 0, 255});
        jump.AddRectSeries("body1", {{-5, 3, 8, 20}});
        // The file must exist before TileAnimData loads it, and the pool needs the engine.
        // TearDown releases these objects in the reverse order.
        Write(b, "Rigged");
        data_.reset(new bv::TileAnimData("Rigged", false, false));
        anim_.reset(new bv::TileAnimation(data_.get()));
        engine_.reset(new PhysicsEngine(Fixed(1), 16));
        pool_.reset(new CollisionPool(*engine_, 0, false));
    }
    void TearDown() override
    {
        pool_.reset();
        engine_.reset();
        anim_.reset();
        data_.reset();
        bvtest::AnimTest::TearDown();
    }

    std::unique_ptr<bv::TileAnimData> data_;
    std::unique_ptr<bv::TileAnimation> anim_;
    std::unique_ptr<PhysicsEngine> engine_;
    std::unique_ptr<CollisionPool> pool_;
    // Owner handed to every rig hull. The probe in the first test uses a different owner.
    bv::RTTIBase owner_;
    Hits hits_;
};

TEST_F(CollisionRigTest, PartsFollowTheCurrentFramesRectangles)
{
    {
        CollisionRig rig;
        rig.Initialize(anim_.get(), "body", pool_.get(), &Hits::Note, &hits_, &owner_);
        // body0 and body1 (from another sequence); counting stops at body2.
        ASSERT_EQ(rig.GetPartCount(), 2);
        EXPECT_EQ(pool_->GetCount(), 2u);
        // Hulls are created non-collidable and take a shape only on the first UpdateRig.
        EXPECT_FALSE(rig.GetHullAtIndex(0)->m_bCollidable);

        // The arguments give the z position and the depth. body0's rectangle 10,20,30,60 yields
        // centre (20,40), half width (30-10)/2 = 10 and half height (60-20)/2 = 20. The z is 7 and
        // the half depth is 4/2 = 2.
        rig.UpdateRig(Fixed(7), Fixed(4));
        const RectangleHull& h = *rig.GetHullAtIndex(0);
        EXPECT_EQ(h.m_pParticle->m_vPosition, Vector3(Fixed(20), Fixed(40), Fixed(7)));
        EXPECT_EQ(h.m_tHalfWidth, Fixed(10));
        EXPECT_EQ(h.m_tHalfHeight, Fixed(20));
        EXPECT_EQ(h.m_tHalfDepth, Fixed(2));
        EXPECT_TRUE(h.m_bCollidable);
        // Full width and height of part 0, twice the half extents.
        EXPECT_EQ(rig.GetRigWidthHeight(0), Vector2(Fixed(20), Fixed(40)));
        // body1 lives in Jump: no rectangle in the current sequence.
        EXPECT_FALSE(rig.GetHullAtIndex(1)->m_bCollidable);

        // A frame without a rectangle stops the part colliding, keeping its place.
        anim_->SetCurrentFrame(1);
        rig.UpdateRig(Fixed(7), Fixed(4));
        EXPECT_FALSE(h.m_bCollidable);
        EXPECT_EQ(h.m_pParticle->m_vPosition.x, Fixed(20));

        // Enable on an enabled rig does nothing.
        anim_->SetCurrentFrame(0);
        // The hull is still non-colliding from frame 1, and Enable leaves it so because the rig
        // never left the enabled state.
        rig.Enable(Fixed(7), Fixed(4));
        EXPECT_FALSE(h.m_bCollidable);
        rig.Disable();
        // After Disable, Enable reapplies frame 0's rectangle, so the hull collides again.
        rig.Enable(Fixed(7), Fixed(4));
        EXPECT_TRUE(h.m_bCollidable);

        // A contact on part 0's hull reaches the callback with its index.
        Particle p = bvtest::ParticleAt(Fixed(20), Fixed(40));
        bv::RTTIBase other;
        // The probe sits on part 0's centre, so it overlaps that hull.
        RectangleHull probe(&p, Fixed(4), Fixed(4), Fixed(), Fixed(), nullptr, &other, Fixed(10));
        // With eNotify the contact only triggers the callback; nothing is pushed apart.
        bv::CollisionDetector::test(probe, *rig.GetHullAtIndex(0), nullptr, pool_.get(),
                                    bv::InteractionType::eNotify);
        EXPECT_EQ(hits_.parts, std::vector<int>{0});
    }
    // Destroying the rig removed both of its hulls from the pool.
    EXPECT_EQ(pool_->GetCount(), 0u);
}

TEST_F(CollisionRigTest, MaximaAndEmptyRigs)
{
    CollisionRig rig;
    // A null pool still builds the parts; their hulls simply join no pool.
    rig.Initialize(anim_.get(), "body", nullptr, &Hits::Note, &hits_, &owner_);
    rig.m_extents[0] = Rectangle(Fixed(), Fixed(), Fixed(10), Fixed(10));
    rig.m_extents[1] = Rectangle(Fixed(-5), Fixed(3), Fixed(8), Fixed(20));
    rig.m_widths[0] = Fixed(10);
    rig.m_heights[1] = Fixed(17);
    // The maximum extents take the smallest left and top and the largest right and bottom over the
    // parts. Here that is min(0,-5) = -5, min(0,3) = 0, max(10,8) = 10 and max(10,20) = 20.
    EXPECT_EQ(rig.GetMaxExtents(), Rectangle(Fixed(-5), Fixed(), Fixed(10), Fixed(20)));
    // Width and height maxima are taken separately: width 10 comes from part 0 and height 17 from
    // part 1.
    EXPECT_EQ(rig.GetMaxWidthHeight(), Vector2(Fixed(10), Fixed(17)));

    CollisionRig none;
    // No series starts with "wing", so the rig has zero parts. Every call below must then do
    // nothing and report default-constructed maxima.
    none.Initialize(anim_.get(), "wing", pool_.get(), &Hits::Note, &hits_, &owner_);
    EXPECT_EQ(none.GetPartCount(), 0);
    none.UpdateRig(Fixed(), Fixed(1));
    none.SetHullsCollidable(true);
    EXPECT_EQ(none.GetMaxExtents(), Rectangle());
    EXPECT_EQ(none.GetMaxWidthHeight(), Vector2());
}

}  // namespace
