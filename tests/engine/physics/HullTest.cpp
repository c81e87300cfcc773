/*
 * Checks rectangle hulls in fixed point: halving of sizes, axis projections, edge getters,
 * collision response on the owning particle, the notifier list, ray tests, two hull types spanned
 * by two particles, the interval overlap test and the collision pool. The pool draws its nodes
 * from the engine's projected-hull store, so a pool refuses hulls once that store is empty.
 */
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/SpringRectangleHull.h"
#include "engine/physics/TumbleRectangleHull.h"

#include <gtest/gtest.h>

#include <cmath>

using bv::Fixed;
using bv::Interval;
using bv::Particle;
using bv::RectangleHull;
using bv::Vector2;
using bv::Vector3;

namespace {

// Setting the previous position equal to the position gives the particle zero implied velocity.
Particle At(Fixed x, Fixed y, Fixed z = Fixed())
{
    Particle p;
    p.Reset();
    p.m_vPosition = Vector3(x, y, z);
    p.m_vPrevious = p.m_vPosition;
    return p;
}

TEST(RectangleHull, SizesAreHalvedByAnArithmeticShift)
{
    Particle p = At(Fixed(), Fixed());
    struct Case {
        int32_t raw;
        int32_t width;
    } cases[] = {{196608, 196608}, {3, 2}, {-3, -4}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // The last constructor argument is the depth, and only half of it is kept.
        RectangleHull h(&p, Fixed::FromRaw(c.raw), Fixed(1), Fixed(1), Fixed(), nullptr, nullptr, Fixed::FromRaw(c.raw));
        EXPECT_EQ(h.GetWidth().raw, c.width);
        EXPECT_EQ(h.m_tHalfDepth.raw, c.raw >> 1);
        h.SetHeight(Fixed::FromRaw(c.raw));
        EXPECT_EQ(h.GetHeight().raw, c.width);
    }
}

TEST(RectangleHull, ProjectionUsesAbsoluteAxisComponents)
{
    Particle p = At(Fixed(), Fixed());
    RectangleHull h(&p, Fixed(4), Fixed(2), Fixed(1), Fixed(), nullptr, nullptr, Fixed(10));
    // The axis components are taken as absolute values, so half-width 2 projects onto (-1,0) as
    // [-2,2] around x 0.
    const Interval i = h.getProjection(Vector2(Fixed(-1), Fixed()));
    EXPECT_EQ(i.min, Fixed(-2));
    EXPECT_EQ(i.max, Fixed(2));
    p.m_vPosition = Vector3(Fixed(10), Fixed(20), Fixed(3));
    // Height 2 centred on y 20 spans [19,21]. Depth 10 halves to 5, so z 3 reaches 8.
    EXPECT_EQ(h.GetProjectionY().min, Fixed(19));
    EXPECT_EQ(h.GetProjectionZ().max, Fixed(8));
}

TEST(RectangleHull, ConstEdgesAreTheRectangleNonConstEdgesThePosition)
{
    Particle p = At(Fixed(10), Fixed(20));
    RectangleHull h(&p, Fixed(4), Fixed(6), Fixed(1), Fixed(), nullptr, nullptr, Fixed(10));
    const RectangleHull& c = h;
    // Through a const reference the edges bound the rectangle: x 10 ± 2 and y 20 ± 3.
    EXPECT_EQ(c.GetLeft(), Fixed(8));
    EXPECT_EQ(c.GetRight(), Fixed(12));
    EXPECT_EQ(c.GetTop(), Fixed(17));
    EXPECT_EQ(c.GetBottom(), Fixed(23));
    bv::AbstractHull& base = h;
    // Through the base class or a non-const object, the edge getters return the particle's
    // coordinate instead.
    EXPECT_EQ(base.GetLeft(), Fixed(10));
    EXPECT_EQ(h.GetLeft(), Fixed(10));
    EXPECT_EQ(h.GetBottom(), Fixed(20));
}

TEST(RectangleHull, ResolveCollisionSetsVelocityAndRespectsFixed)
{
    Particle p = At(Fixed(5), Fixed(5));
    RectangleHull h(&p, Fixed(1), Fixed(1), Fixed(1), Fixed(), nullptr, nullptr, Fixed(10));
    p.m_bMoved = false;
    const Vector3 v(Fixed(1), Fixed(2), Fixed(3));
    // A zero push leaves the position alone and sets the previous position to position - v, so v
    // becomes the velocity.
    h.resolveCollision(Vector3(), v, Vector3(), Fixed(), Fixed(-1));
    EXPECT_EQ(p.m_vPosition, Vector3(Fixed(5), Fixed(5), Fixed()));
    EXPECT_EQ(p.m_vPrevious, p.m_vPosition - v);
    EXPECT_FALSE(p.m_bMoved);
    // A nonzero push sets m_bMoved, even when it is only in z.
    h.resolveCollision(Vector3(Fixed(), Fixed(), Fixed(1)), v, Vector3(), Fixed(), Fixed(-1));
    EXPECT_TRUE(p.m_bMoved);
    p.m_bFixed = true;
    const Particle before = p;
    // A fixed particle is left entirely unchanged.
    h.resolveCollision(Vector3(Fixed(7), Fixed(), Fixed()), v, Vector3(), Fixed(), Fixed(-1));
    EXPECT_EQ(p.m_vPosition, before.m_vPosition);
    EXPECT_EQ(p.m_vPrevious, before.m_vPrevious);
}

TEST(RectangleHull, NotifierListPushesAndUnlinks)
{
    Particle p = At(Fixed(), Fixed());
    bv::CollisionNotifier a{nullptr, nullptr, nullptr}, b{nullptr, nullptr, nullptr}, c{nullptr, nullptr, nullptr},
        stray{nullptr, nullptr, nullptr};
    // The notifier passed to the constructor starts the list. Each AddNotifier pushes at the head,
    // giving c, b, a.
    RectangleHull h(&p, Fixed(1), Fixed(1), Fixed(1), Fixed(), &a, nullptr, Fixed(1));
    h.AddNotifier(&b);
    h.AddNotifier(&c);
    // Removing a notifier that is not in the list changes nothing.
    h.RemoveNotifier(&stray);
    EXPECT_EQ(h.m_pNotifiers, &c);
    h.RemoveNotifier(&b);
    EXPECT_EQ(h.m_pNotifiers->m_pNext, &a);
    EXPECT_EQ(b.m_pNext, &a);  // its own link is kept
    h.RemoveNotifier(&c);
    EXPECT_EQ(h.m_pNotifiers, &a);
}

TEST(RectangleHull, InitializeClearsChangedOnlyForAHullThatWasCollidable)
{
    Particle p = At(Fixed(), Fixed());
    RectangleHull h;
    h.m_bChanged = true;
    // The hull starts collidable, so Initialize clears m_bChanged. Depth 1000 keeps 500.
    h.Initialize(&p, Fixed(2), Fixed(2), Fixed(1), Fixed(), nullptr, nullptr, Fixed(1000));
    EXPECT_FALSE(h.m_bChanged);
    EXPECT_EQ(h.m_tHalfDepth, Fixed(500));
    // Turning collision off does not set m_bChanged. Turning it back on does.
    h.SetCollidable(false);
    EXPECT_FALSE(h.m_bChanged);
    h.SetCollidable(true);
    EXPECT_TRUE(h.m_bChanged);
    h.SetCollidable(false);
    // On a non-collidable hull, Initialize makes it collidable again and leaves m_bChanged set.
    h.Initialize(&p, Fixed(2), Fixed(2), Fixed(1), Fixed(), nullptr, nullptr, Fixed(1000));
    EXPECT_TRUE(h.m_bChanged);
    EXPECT_TRUE(h.m_bCollidable);
}

TEST(RectangleHull, RayTestsTheFaceOnTheStartsSide)
{
    Particle p = At(Fixed(10), Fixed(10));
    RectangleHull h(&p, Fixed(4), Fixed(4), Fixed(1), Fixed(), nullptr, nullptr, Fixed(10));
    Vector3 hit;
    // The hull spans x [8,12] and y [8,12]. A ray from the left hits the left face at 8.
    EXPECT_TRUE(h.intersectsRay(Vector3(Fixed(), Fixed(10), Fixed()), Vector3(Fixed(20), Fixed(10), Fixed()), hit));
    EXPECT_EQ(hit, Vector3(Fixed(8), Fixed(10), Fixed()));
    // Starting inside, right of centre: the right face, behind the start.
    EXPECT_TRUE(h.intersectsRay(Vector3(Fixed(11), Fixed(10), Fixed()), Vector3(Fixed(), Fixed(10), Fixed()), hit));
    EXPECT_EQ(hit.x, Fixed(12));
    // At y 20 the ray passes below the rectangle and misses.
    EXPECT_FALSE(h.intersectsRay(Vector3(Fixed(), Fixed(20), Fixed()), Vector3(Fixed(20), Fixed(20), Fixed()), hit));
}

TEST(RotatedHulls, QuarterTurnAxesAndTumblingMidpoint)
{
    Particle a = At(Fixed(), Fixed()), b = At(Fixed(), Fixed(4));
    bv::TumbleRectangleHull t(&a, &b, Fixed(2), Fixed(1), Fixed(1), Fixed(), nullptr, nullptr, Fixed(10));
    EXPECT_FALSE(t.IsAABB());
    // update takes the angle from a to b. From (0,0) to (0,4) that is a quarter turn, so the x
    // axis becomes (0,1) and the y axis (-1,0). The position is the midpoint (0,2).
    t.update();
    EXPECT_NEAR(t.m_tRotation.ToFloat(), float(M_PI / 2), 1e-3f);
    EXPECT_NEAR(t.m_vAxisX.x.ToFloat(), 0.0f, 2e-3f);
    EXPECT_NEAR(t.m_vAxisX.y.ToFloat(), 1.0f, 2e-3f);
    EXPECT_NEAR(t.m_vAxisY.x.ToFloat(), -1.0f, 2e-3f);
    EXPECT_EQ(t.getPosition(), Vector3(Fixed(), Fixed(2), Fixed()));
    Vector3 hit;
    EXPECT_FALSE(t.intersectsRay(Vector3(), Vector3(Fixed(), Fixed(9), Fixed()), hit));
    // Turned a quarter: the 2-wide side runs along y.
    const Interval y = t.GetProjectionY();
    EXPECT_NEAR(y.min.ToFloat(), 1.0f, 3e-3f);
    EXPECT_NEAR(y.max.ToFloat(), 3.0f, 3e-3f);
    // Odd raw sums round down through the 0.5 product.
    b.m_vPosition = Vector3(Fixed::FromRaw(-3), Fixed(), Fixed());
    // The sum -3 + 0 times 0.5 is -1.5 raw, and it floors to -2.
    EXPECT_EQ(t.getPosition().x.raw, -2);
}

TEST(RotatedHulls, SpringSpansItsParticlesAndIgnoresSetWidth)
{
    Particle a = At(Fixed(), Fixed()), b = At(Fixed(6), Fixed(8));
    bv::SpringRectangleHull s(&a, &b, Fixed(2), Fixed(1), Fixed(), nullptr, nullptr, Fixed(10));
    // Before update, the width is the constructor's value. After update it is the distance from
    // (0,0) to (6,8), which is 10, and SetWidth does not override it.
    EXPECT_EQ(s.GetWidth(), Fixed(1));
    s.update();
    EXPECT_EQ(s.GetWidth(), Fixed(10));
    s.SetWidth(Fixed(3));
    EXPECT_EQ(s.GetWidth(), Fixed(10));
    // Both movable particles take the push; the moved flags stay.
    a.m_bMoved = false;
    b.m_bFixed = true;
    s.resolveCollision(Vector3(Fixed(1), Fixed(), Fixed()), Vector3(), Vector3(), Fixed(), Fixed(-1));
    EXPECT_EQ(a.m_vPosition.x, Fixed(1));
    EXPECT_FALSE(a.m_bMoved);
    EXPECT_EQ(b.m_vPosition.x, Fixed(6));
}

TEST(CollisionDetector, IntervalsAndTheUnitSquareExample)
{
    struct Case {
        float a0, a1, b0, b1, expected;
    } cases[] = {{0, 2, 1, 5, -1}, {1, 5, 0, 2, 1}, {0, 2, 2, 3, 0}, {0, 4, 1, 3, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a0);
        EXPECT_EQ(bv::CollisionDetector::testIntervals(Interval{Fixed(c.a0), Fixed(c.a1)}, Interval{Fixed(c.b0), Fixed(c.b1)}),
                  Fixed(c.expected));
    }
    Particle pa = At(Fixed(), Fixed()), pb = At(Fixed(0.25), Fixed(0.5));
    RectangleHull a(&pa, Fixed(1), Fixed(1), Fixed(1), Fixed(), nullptr, nullptr, Fixed(1));
    RectangleHull b(&pb, Fixed(1), Fixed(1), Fixed(1), Fixed(), nullptr, nullptr, Fixed(1));
    // The x overlap is 1 - 0.25 = 0.75 and the y overlap is 1 - 0.5 = 0.5. The reported normal is
    // y with depth -0.5, the smaller of the two. The argument hull is reported first.
    const bv::CollisionInfo info = b.collide(static_cast<bv::AbstractHull&>(a));
    EXPECT_TRUE(info.m_bHit);
    EXPECT_EQ(info.m_pFirst, &a);
    EXPECT_EQ(info.m_pSecond, &b);
    EXPECT_EQ(info.m_vNormal, Vector3(Fixed(), Fixed(1), Fixed()));
    EXPECT_EQ(info.m_tDepth, Fixed(-0.5));
}

TEST(CollisionPool, NodesComeFromTheEnginesStoreAndARefusalIsReported)
{
    // The second constructor argument sizes the projected-hull store. With 2 nodes, the third hull
    // is refused.
    bv::PhysicsEngine engine(Fixed(1), 2);
    Particle p = At(Fixed(5), Fixed()), q = At(Fixed(1), Fixed()), r = At(Fixed(3), Fixed());
    RectangleHull hp(&p, Fixed(2), Fixed(2), Fixed(1), Fixed(), nullptr, nullptr, Fixed(1));
    RectangleHull hq(&q, Fixed(2), Fixed(2), Fixed(1), Fixed(), nullptr, nullptr, Fixed(1));
    RectangleHull hr(&r, Fixed(2), Fixed(2), Fixed(1), Fixed(), nullptr, nullptr, Fixed(1));
    {
        bv::CollisionPool pool(engine, 0xFF0000FFu, false);
        engine.AddPool(&pool);
        EXPECT_TRUE(pool.addHull(&hp));
        EXPECT_TRUE(pool.addHull(&hq));
        EXPECT_FALSE(pool.addHull(&hr));
        EXPECT_EQ(pool.GetCount(), 2u);
        // After a step the pool is ordered by x minimum: q spans [0,2] and p spans [4,6].
        engine.step(1);
        // Sorted by X minimum.
        ASSERT_NE(pool.GetFirst(), nullptr);
        EXPECT_EQ(pool.GetFirst()->m_pHull, &hq);
        EXPECT_EQ(p.m_vLastFree, p.m_vPosition);
        pool.removeHull(&hq);
        EXPECT_EQ(pool.GetCount(), 1u);
        // Removing q returns its node to the store, so r now fits.
        EXPECT_TRUE(pool.addHull(&hr));
        engine.RemovePool(&pool);
    }
    // With the pool gone, both nodes are back in the engine's store.
    EXPECT_EQ(engine.GetProjectedHulls().GetFreeCount(), 2u);
}

}  // namespace
