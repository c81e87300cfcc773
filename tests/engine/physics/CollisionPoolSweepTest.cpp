/*
 * Checks how collision pools pick pairs: the x-sorted sweep within one pool and across two, the
 * y-sorted variant run through the engine's step, removal in the middle of a step, pool tracing,
 * bounding boxes and hull queries, CollisionPoolMap's named definitions, and Ray. World owns the
 * boxes, each with its own owner and the shared resolve handler, which records every pair it is
 * asked about and allows it. Tested keeps every other record as the first hull's view. Tests call
 * projectPool before collide or Trace, or run engine.step.
 */
#include "engine/foundation/HashString.h"
#include "engine/foundation/RTTIBase.h"
#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/ResolveHandler.h"
#include "engine/physics/TumbleRectangleHull.h"
#include "tests/support/PhysicsBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using bv::AbstractHull;
using bv::CollisionInfo;
using bv::CollisionPool;
using bv::Fixed;
using bv::InteractionType;
using bv::Particle;
using bv::PhysicsEngine;
using bv::RectangleHull;
using bv::Vector3;
using bvtest::ParticleAt;

namespace {

// Boxes with their own owners; every contact's veto call records the pair
// (A's hull first) and lets it through.
struct World {
    PhysicsEngine engine{Fixed(1), 64};
    std::vector<std::unique_ptr<bv::RTTIBase>> owners;
    std::vector<std::unique_ptr<Particle>> particles;
    std::vector<std::unique_ptr<RectangleHull>> hulls;
    std::vector<std::pair<AbstractHull*, AbstractHull*>> pairs;
    // The context is this World, so Seen can append to pairs.
    bv::ResolveHandler handler{this, &World::Seen};

    static bool Seen(void* ctx, const CollisionInfo& info)
    {
        // A's record: second is A, first is B.
        World* w = static_cast<World*>(ctx);
        // The record is stored as (second, first), which puts A's record in the order (A, B).
        w->pairs.emplace_back(info.m_pSecond, info.m_pFirst);
        return true;
    }
    // The box is given by its edges. Box(0, 2, 0, 1) is centred at (1, 0.5) with width 2 and
    // height 1.
    RectangleHull* Box(double left, double right, double top, double bottom)
    {
        owners.emplace_back(new bv::RTTIBase());
        particles.emplace_back(new Particle(ParticleAt(Fixed((left + right) / 2), Fixed((top + bottom) / 2))));
        hulls.emplace_back(new RectangleHull(particles.back().get(), Fixed(right - left), Fixed(bottom - top), Fixed(),
                                             Fixed(), nullptr, owners.back().get(), Fixed(10)));
        hulls.back()->SetResolveHandler(&handler);
        return hulls.back().get();
    }
    // Pairs as seen by the first hull's veto (every second entry is B's).
    std::vector<std::pair<AbstractHull*, AbstractHull*>> Tested() const
    {
        std::vector<std::pair<AbstractHull*, AbstractHull*>> out;
        // A stride of 2 relies on each allowed contact recording A's view and then B's.
        for (size_t i = 0; i < pairs.size(); i += 2)
            out.push_back(pairs[i]);
        return out;
    }
};

TEST(CollisionPoolSweep, OnlyPairsOverlappingInXAreTestedEarlierFirst)
{
    World w;
    // The arguments are the colour and the y-sort flag, as the map test reads them back.
    CollisionPool pool(w.engine, 0xFFFFFFFFu, false);
    RectangleHull* c = w.Box(5, 6, 0, 1);
    RectangleHull* b = w.Box(1, 3, 0, 1);
    RectangleHull* a = w.Box(0, 2, 0, 1);
    // The boxes are added out of x order, so the sort done by projectPool is visible below.
    for (RectangleHull* h : {c, a, b})
        pool.addHull(h);
    // Making the pool interact with itself lets its own hulls be tested against each other.
    pool.interactsWith(pool, InteractionType::eDetectOnly);
    pool.projectPool();
    pool.collide();
    const auto tested = w.Tested();
    // Only a (0..2) and b (1..3) overlap in x; c (5..6) is never tested.
    ASSERT_EQ(tested.size(), 1u);
    EXPECT_EQ(tested[0].first, a);
    EXPECT_EQ(tested[0].second, b);
    // The list is X-sorted and the sweep left it whole.
    const bv::ProjectedHull* n = pool.GetFirst();
    EXPECT_EQ(n->m_pHull, a);
    EXPECT_EQ(n->m_pNext->m_pHull, b);
    EXPECT_EQ(n->m_pNext->m_pNext->m_pHull, c);
}

TEST(CollisionPoolSweep, AnotherPoolIsPrunedThenRestoredAndInteractionIsOneWay)
{
    World w;
    CollisionPool left(w.engine, 0, false);
    CollisionPool right(w.engine, 0, false);
    RectangleHull* a1 = w.Box(0, 2, 0, 1);
    RectangleHull* a2 = w.Box(10, 12, 0, 1);
    RectangleHull* b1 = w.Box(1, 3, 0, 1);
    RectangleHull* b2 = w.Box(11, 13, 0, 1);
    RectangleHull* b3 = w.Box(20, 21, 0, 1);
    left.addHull(a1);
    left.addHull(a2);
    for (RectangleHull* h : {b3, b2, b1})
        right.addHull(h);
    // Right's interaction with left has type none, and left has no entry for right yet.
    right.interactsWith(left, InteractionType::eNone);
    left.projectPool();
    right.projectPool();
    right.collide();
    EXPECT_TRUE(w.pairs.empty());  // type 0 and no entry from right to left
    // Left's one-way entry pairs a1 with b1 and a2 with b2. B3 at 20..21 overlaps nothing.
    left.interactsWith(right, InteractionType::eDetectOnly);
    left.collide();
    const auto tested = w.Tested();
    ASSERT_EQ(tested.size(), 2u);
    EXPECT_EQ(tested[0].first, a1);
    EXPECT_EQ(tested[0].second, b1);
    EXPECT_EQ(tested[1].first, a2);
    EXPECT_EQ(tested[1].second, b2);
    // After the cross-pool sweep, right still links all three of its nodes.
    unsigned count = 0;
    for (const bv::ProjectedHull* n = right.GetFirst(); n != nullptr; n = n->m_pNext)
        ++count;
    EXPECT_EQ(count, 3u);
}

// A box resting on another across two y-sorted pools: the lower box is held
// fixed, so the upper one takes the whole push, and the fixed flags recorded
// at add come back.
TEST(CollisionPoolSweep, YSortStacksTheUpperBoxOnTheLower)
{
    for (bool ySort : {true, false}) {
        SCOPED_TRACE(ySort);
        World w;
        std::unique_ptr<CollisionPool> boxes(new CollisionPool(w.engine, 0, ySort));
        std::unique_ptr<CollisionPool> ground(new CollisionPool(w.engine, 0, ySort));
        RectangleHull* upper = w.Box(0, 1, 0, 1);
        // Upper spans y 0..1 and lower spans 0.75..1.75, so they overlap by 0.25 in y against 0.75
        // in x.
        RectangleHull* lower = w.Box(0.25, 1.25, 0.75, 1.75);
        boxes->addHull(upper);
        ground->addHull(lower);
        boxes->interactsWith(*ground, InteractionType::eResolve);
        w.engine.AddPool(boxes.get());
        w.engine.AddPool(ground.get());
        w.engine.step(1);
        const Particle& pu = *upper->m_pParticle;
        const Particle& pl = *lower->m_pParticle;
        // With y-sort, upper takes the whole 0.25 (0.5 → 0.25). Without it each moves 0.125, to
        // 0.375 and 1.375.
        if (ySort) {
            EXPECT_EQ(pu.m_vPosition.y, Fixed(0.25));
            EXPECT_EQ(pl.m_vPosition.y, Fixed(1.25));
        } else {
            EXPECT_EQ(pu.m_vPosition.y, Fixed(0.375));
            EXPECT_EQ(pl.m_vPosition.y, Fixed(1.375));
        }
        EXPECT_FALSE(pu.m_bFixed);
        EXPECT_FALSE(pl.m_bFixed);
        // The pools leave the engine before the unique_ptrs destroy them at the end of the
        // iteration.
        w.engine.RemovePool(boxes.get());
        w.engine.RemovePool(ground.get());
    }
}

// A y-sorted pool against itself: each overlapping pair once, earlier node
// first, and a hull that may meet its own owner's hulls never meets itself.
TEST(CollisionPoolSweep, YSortedSelfSweepTestsEachPairOnce)
{
    World w;
    CollisionPool pool(w.engine, 0, true);
    RectangleHull* a = w.Box(0, 2, 0, 2);
    RectangleHull* b = w.Box(1, 3, 1, 3);
    // All three pairs overlap in both axes, for example a and c share x 1.5..2 and y 0.5..2.
    RectangleHull* c = w.Box(1.5, 4, 0.5, 2.5);
    for (RectangleHull* h : {a, b, c}) {
        h->m_bSameOwnerCollidable = true;
        pool.addHull(h);
    }
    pool.interactsWith(pool, InteractionType::eDetectOnly);
    pool.projectPool();
    pool.collide();
    const auto tested = w.Tested();
    ASSERT_EQ(tested.size(), 3u);
    // The same-owner flag is on, yet no hull is paired with itself.
    for (const auto& t : tested)
        EXPECT_NE(t.first, t.second);
    EXPECT_EQ(tested[0].first, a);
    EXPECT_EQ(tested[2].first, b);
    EXPECT_EQ(tested[2].second, c);
    const bv::ProjectedHull* n = pool.GetFirst();
    EXPECT_EQ(n->m_pHull, a);
    EXPECT_EQ(n->m_pNext->m_pHull, b);
    EXPECT_EQ(n->m_pNext->m_pNext->m_pHull, c);
    EXPECT_EQ(n->m_pNext->m_pNext->m_pNext, nullptr);
}

TEST(CollisionPoolSweep, RemovalDuringAStepWaitsForTheEndOfTheStep)
{
    struct Remover {
        CollisionPool* pool;
        AbstractHull* victim;
        bool sawDead = false;
        static void Note(void* ctx, const CollisionInfo&)
        {
            Remover* r = static_cast<Remover*>(ctx);
            // Removing b inside a's notification leaves its node in the list marked dead.
            r->pool->removeHull(r->victim);
            for (const bv::ProjectedHull* n = r->pool->GetFirst(); n != nullptr; n = n->m_pNext)
                r->sawDead = r->sawDead || (n->m_pHull == r->victim && n->m_bDead);
        }
    };
    World w;
    CollisionPool pool(w.engine, 0, false);
    RectangleHull* a = w.Box(0, 2, 0, 1);
    RectangleHull* b = w.Box(1, 3, 0, 1);
    pool.addHull(a);
    pool.addHull(b);
    Remover r{&pool, b};
    bv::CollisionNotifier n{&r, &Remover::Note, nullptr};
    a->AddNotifier(&n);
    pool.interactsWith(pool, InteractionType::eNotify);
    w.engine.AddPool(&pool);
    // The free count is captured before the step so the released node can be counted.
    const size_t free = w.engine.GetProjectedHulls().GetFreeCount();
    w.engine.step(1);
    EXPECT_TRUE(r.sawDead);
    EXPECT_EQ(pool.GetCount(), 1u);
    // After the step, b's node is gone from the pool and back in the engine's free list.
    EXPECT_EQ(w.engine.GetProjectedHulls().GetFreeCount(), free + 1);
    w.engine.RemovePool(&pool);
}

TEST(CollisionPoolSweep, TraceBoundingBoxAndHullQuery)
{
    World w;
    CollisionPool pool(w.engine, 0, false);
    Vector3 hit(Fixed(9), Fixed(9), Fixed(9));
    const Vector3 to(Fixed(10), Fixed(), Fixed());
    // An empty pool traces to nothing and sets hit to the end point.
    EXPECT_EQ(pool.Trace(Vector3(), to, hit), nullptr);
    EXPECT_EQ(hit, to);
    EXPECT_EQ(pool.GetBoundingBox(), bv::Rectangle());
    RectangleHull* far = w.Box(6, 8, -1, 1);
    RectangleHull* near = w.Box(2, 4, -1, 1);
    pool.addHull(far);
    pool.addHull(near);
    pool.projectPool();
    // The trace meets the nearer box at its left edge, x = 2.
    EXPECT_EQ(pool.Trace(Vector3(), to, hit), near);
    EXPECT_EQ(hit.x, Fixed(2));
    EXPECT_EQ(pool.GetBoundingBox(), bv::Rectangle(Fixed(2), Fixed(-1), Fixed(8), Fixed(1)));
    RectangleHull* probe = w.Box(3.5, 5, 0, 0.5);
    // The probe spans x 3.5..5 and overlaps near (2..4), though the probe itself is not in the
    // pool.
    EXPECT_TRUE(pool.collidesWithHull(*probe));
    // Moving the centre to 5 makes it span 4.25..5.75, clear of both 4 and 6.
    probe->m_pParticle->m_vPosition.x = Fixed(5);
    EXPECT_FALSE(pool.collidesWithHull(*probe));
}

TEST(CollisionPoolMap, DefinitionsAreKeptByNameAndInteractionsAreOneWay)
{
    PhysicsEngine engine(Fixed(1), 8);
    {
        bv::CollisionPoolMap map(engine);
        CollisionPool* a = map.AddDefinition("Heroes", 0x11223344u, true);
        // A repeated name returns the existing pool, which keeps its first colour and y-sort flag.
        EXPECT_EQ(map.AddDefinition("Heroes", 0x55667788u, false), a);
        EXPECT_EQ(a->m_colour, 0x11223344u);
        EXPECT_TRUE(a->m_bYSort);
        CollisionPool* b = map.AddDefinition("Walls", 0, false);
        // Each definition registers its pool with the engine.
        EXPECT_EQ(engine.GetPools().size(), 2u);
        map.SetInteraction(bv::HashString("Heroes"), bv::HashString("Walls"), InteractionType::eResolve);
        // An unknown pool name leaves the interactions unchanged.
        map.SetInteraction(bv::HashString("Heroes"), bv::HashString("Nobody"), InteractionType::eResolve);
        ASSERT_EQ(a->m_interactingPools.size(), 1u);
        EXPECT_EQ(a->m_interactingPools[0], b);
        EXPECT_TRUE(b->m_interactingPools.empty());
        // ChangeInteraction rewrites the existing entry's type in place.
        a->changeInteraction(*b, InteractionType::eNotify);
        EXPECT_EQ(a->m_interactionTypes[0], InteractionType::eNotify);
        EXPECT_EQ(map.GetPool(bv::HashString("Nobody")), nullptr);
    }
    // Destroying the map takes its pools out of the engine.
    EXPECT_TRUE(engine.GetPools().empty());
}

TEST(Ray, TracesPoolsInOrderAndEditsItsList)
{
    World w;
    CollisionPool empty(w.engine, 0, false);
    CollisionPool walls(w.engine, 0, false);
    RectangleHull* wall = w.Box(4, 5, -2, 2);
    walls.addHull(wall);
    Particle eye = ParticleAt(Fixed(), Fixed());
    Particle target = ParticleAt(Fixed(10), Fixed());
    bv::Ray ray;
    Vector3 hit(Fixed(7), Fixed(7), Fixed(7));
    EXPECT_FALSE(ray.m_bInitialised);
    ray.Init(&eye, &target);
    // With no pools, the ray reports a miss and leaves hit untouched.
    EXPECT_FALSE(ray.resolveIntersection(nullptr, hit, false));
    EXPECT_EQ(hit, Vector3(Fixed(7), Fixed(7), Fixed(7)));
    ray.Init(&eye, &target, std::vector<CollisionPool*>{&empty, &walls});
    EXPECT_TRUE(ray.resolveIntersection(nullptr, hit, false));
    // The empty pool is passed over, and the wall's left edge at x = 4 is hit.
    EXPECT_EQ(hit.x, Fixed(4));
    target.m_vPosition.x = Fixed(3);
    // With pools present, a target short of the wall makes a miss that sets hit to the target.
    EXPECT_FALSE(ray.resolveIntersection(nullptr, hit, false));
    EXPECT_EQ(hit, target.m_vPosition);

    ray.Init(&eye, &target, std::vector<CollisionPool*>{&empty, &empty, &walls});
    // Both entries for the duplicated pool are removed.
    ray.removeFromIntersectableVector(&empty);
    EXPECT_EQ(ray.m_intersectablePools, std::vector<CollisionPool*>{&walls});
    ray.addToIntersectableVector(&empty);
    ray.removeFromIntersectableVector(&empty);
    EXPECT_EQ(ray.m_intersectablePools, std::vector<CollisionPool*>{&walls});
    ray.clearIntersectableVector();
    EXPECT_TRUE(ray.m_intersectablePools.empty());
}

TEST(Ray, ATumblingHullIsNeverReported)
{
    PhysicsEngine engine(Fixed(1), 4);
    CollisionPool pool(engine, 0, false);
    Particle a = ParticleAt(Fixed(4), Fixed());
    Particle b = ParticleAt(Fixed(6), Fixed());
    // The hull spans the ray's path around x 4..6, yet no hit is reported.
    bv::TumbleRectangleHull h(&a, &b, Fixed(4), Fixed(4), Fixed(), Fixed(), nullptr, nullptr, Fixed(10));
    pool.addHull(&h);
    Particle eye = ParticleAt(Fixed(), Fixed());
    Particle target = ParticleAt(Fixed(10), Fixed());
    bv::Ray ray(&eye, &target, &pool);
    Vector3 hit;
    EXPECT_FALSE(ray.resolveIntersection(nullptr, hit, false));
}

}  // namespace
