/*
 * Checks CollisionDetector's shape tests, its dispatch through test() with notifiers, resolve
 * handlers and owners, and CollisionResolver's velocity and position response. Small fixtures
 * build hulls on particles. Shape holds one hull of each kind at the same centre, Pair holds two
 * overlapping rectangles whose notifiers feed Recorders, and Body holds one moving rectangle.
 * Results are read from CollisionInfo fields and particle positions. A randomized test compares
 * the oriented rectangle test with a double-precision separating-axis computation.
 */
#include "engine/foundation/RTTIBase.h"
#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/CollisionResolver.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/ResolveHandler.h"
#include "engine/physics/TumbleRectangleHull.h"
#include "tests/support/PhysicsBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using bv::AbstractHull;
using bv::CircleHull;
using bv::CollisionDetector;
using bv::CollisionInfo;
using bv::Fixed;
using bv::Interval;
using bv::Particle;
using bv::PolyHull;
using bv::RectangleHull;
using bv::Vector2;
using bv::Vector3;
using bvtest::ParticleAt;

namespace {

// The magnitude is the smaller of a.max − b.min and b.max − a.min. It is negative when A should
// move toward lower values and positive toward higher ones, and touching or separated intervals
// give 0. For example, 0..2 against 1..5 gives min(2 − 1, 5 − 0) = 1 and so −1. Containment ties,
// such as 0..4 against 1..3 (3 and 3), give the negative value −3.
TEST(CollisionDetector, IntervalsSeparateTheShorterWay)
{
    struct Case {
        double a0, a1, b0, b1, expected;
    } cases[] = {
        {0, 2, 1, 5, -1}, {1, 5, 0, 2, 1}, {0, 2, 2, 3, 0}, {0, 4, 1, 3, -3}, {0, 1, 3, 4, 0}, {1, 3, 0, 4, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a0 << ".." << c.a1 << " vs " << c.b0 << ".." << c.b1);
        EXPECT_EQ(CollisionDetector::testIntervals(Interval{Fixed(c.a0), Fixed(c.a1)}, Interval{Fixed(c.b0), Fixed(c.b1)}),
                  Fixed(c.expected));
    }
}

// The square is centred at (cx, cy) with half side h, listed in the same vertex order as the other
// square builder.
std::vector<Vector2> Square(double cx, double cy, double h)
{
    return {Vector2(Fixed(cx - h), Fixed(cy - h)), Vector2(Fixed(cx + h), Fixed(cy - h)),
            Vector2(Fixed(cx + h), Fixed(cy + h)), Vector2(Fixed(cx - h), Fixed(cy + h))};
}

// Each kind as a unit square (circle: radius 0.5) at a given centre.
struct Shape {
    // All three hulls share this particle, so they stay centred together.
    Particle p;
    RectangleHull rect;
    CircleHull circle;
    // The polygon is heap-allocated in the constructor and deleted by the destructor.
    PolyHull* poly = nullptr;
    Shape(double x, double y)
        : p(ParticleAt(Fixed(x), Fixed(y))),
          rect(&p, Fixed(1), Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(10)),
          circle(&p, Fixed(0.5), Fixed(), Fixed(), nullptr, nullptr, Fixed(10))
    {
        // The polygon vertices are world coordinates around the same centre, with half side 0.5 to
        // match the 1 × 1 rectangle.
        poly = new PolyHull(&p, Square(x, y, 0.5), Fixed(), Fixed(), nullptr, nullptr, Fixed(10));
    }
    ~Shape() { delete poly; }
    // Kind 0 is the rectangle, 1 is the circle, and any other value is the polygon.
    AbstractHull& Kind(int k)
    {
        if (k == 0)
            return rect;
        if (k == 1)
            return circle;
        return *poly;
    }
};

// test(A, B) reaches the shape test as B.collide(A); swapping the operands
// must describe the translation of the other hull.
TEST(CollisionDetector, EveryPairDescribesTheTranslationOfItsFirstHull)
{
    const char* names[] = {"rectangle", "circle", "polygon"};
    for (int ka = 0; ka < 3; ++ka) {
        for (int kb = 0; kb < 3; ++kb) {
            SCOPED_TRACE(testing::Message() << names[ka] << " vs " << names[kb]);
            Shape a(0, 0);
            // A spans x −0.5..0.5 and B spans 0.25..1.25, so they overlap by 0.5 − 0.25 = 0.25.
            Shape b(0.75, 0);  // B to the right of A, overlapping by 0.25 in x
            const CollisionInfo ab = b.Kind(kb).collide(a.Kind(ka));
            const CollisionInfo ba = a.Kind(ka).collide(b.Kind(kb));
            ASSERT_TRUE(ab.m_bHit);
            ASSERT_TRUE(ba.m_bHit);
            // Moving A by normal x depth separates it from B: to the left.
            const double ax = ab.m_vNormal.x.ToFloat() * ab.m_tDepth.ToFloat();
            const double bx = ba.m_vNormal.x.ToFloat() * ba.m_tDepth.ToFloat();
            EXPECT_NEAR(ax, -0.25, 0.002);
            EXPECT_NEAR(bx, 0.25, 0.002);
            if (ka != kb) {
                // Mixed kinds run one test and negate the normal for the
                // swapped order, keeping the depth.
                EXPECT_EQ(ab.m_tDepth, ba.m_tDepth);
                EXPECT_EQ(ab.m_vNormal, -ba.m_vNormal);
            }
            // Both centres lie on y = 0, so the normal has no y component for any pair of kinds.
            EXPECT_EQ(ab.m_vNormal.y.raw, 0);
        }
    }
}

TEST(CollisionDetector, SeparatedPairsReportNoContact)
{
    for (int ka = 0; ka < 3; ++ka) {
        for (int kb = 0; kb < 3; ++kb) {
            SCOPED_TRACE(testing::Message() << ka << " vs " << kb);
            Shape a(0, 0);
            // The edges meet exactly at x = 0.5, and touching counts as no contact.
            Shape b(1, 0);  // touching only
            EXPECT_FALSE(b.Kind(kb).collide(a.Kind(ka)).m_bHit);
            Shape c(3, 3);
            EXPECT_FALSE(c.Kind(kb).collide(a.Kind(ka)).m_bHit);
        }
    }
}

TEST(CollisionDetector, CircleOffACornerUsesTheCorner)
{
    // The 2 × 2 rectangle spans −1..1. The circle sits off its (1, 1) corner at a distance of
    // hypot(0.3, 0.4) = 0.5 < 0.6, so the depth is 0.1 and the normal is (−0.6, −0.8).
    Particle rp = ParticleAt(Fixed(), Fixed());
    Particle cp = ParticleAt(Fixed(1.3), Fixed(1.4));
    RectangleHull r(&rp, Fixed(2), Fixed(2), Fixed(), Fixed(), nullptr, nullptr, Fixed(10));
    CircleHull c(&cp, Fixed(0.6), Fixed(), Fixed(), nullptr, nullptr, Fixed(10));
    const CollisionInfo info = CollisionDetector::testOBBvsCircle(r, c);
    ASSERT_TRUE(info.m_bHit);
    const double len = std::hypot(0.3, 0.4);
    EXPECT_NEAR(info.m_tDepth.ToFloat(), 0.6 - len, 0.001);
    EXPECT_NEAR(info.m_vNormal.x.ToFloat(), -0.3 / len, 0.002);
    EXPECT_NEAR(info.m_vNormal.y.ToFloat(), -0.4 / len, 0.002);
    // Farther out along the diagonal the corner misses.
    cp.m_vPosition = Vector3(Fixed(1.4), Fixed(1.5), Fixed());
    // At (1.4, 1.5) the corner is hypot(0.4, 0.5) ≈ 0.64 away, beyond the radius 0.6.
    EXPECT_FALSE(CollisionDetector::testOBBvsCircle(r, c).m_bHit);
    // From (0, −3) both lower corners are equally near, and the one with x = 1 is returned.
    EXPECT_EQ(CollisionDetector::closestVertexOnOBB(Vector2(Fixed(), Fixed(-3)), r), Vector2(Fixed(1), Fixed(-1)));
}

TEST(CollisionDetector, CoincidentCirclesDoNotTrap)
{
    Particle p = ParticleAt(Fixed(2), Fixed(2));
    CircleHull a(&p, Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(10));
    // Both circles share one particle, so the centre distance is zero. The test still expects a
    // hit whose depth is the sum of the radii, 1 + 1.
    CircleHull b(&p, Fixed(1), Fixed(), Fixed(), nullptr, nullptr, Fixed(10));
    const CollisionInfo info = CollisionDetector::testCirclevsCircle(a, b);
    EXPECT_TRUE(info.m_bHit);
    EXPECT_EQ(info.m_tDepth, Fixed(2));
}

struct Recorder {
    // Each notification is copied in, so the records outlive the call.
    std::vector<CollisionInfo> seen;
    static void Note(void* ctx, const CollisionInfo& info) { static_cast<Recorder*>(ctx)->seen.push_back(info); }
};

struct Veto {
    bool answer = true;
    int calls = 0;
    // This counts every call and answers with the stored verdict.
    static bool Ask(void* ctx, const CollisionInfo&)
    {
        Veto* v = static_cast<Veto*>(ctx);
        ++v->calls;
        return v->answer;
    }
};

// Two axis-aligned unit squares, A at (0, 0), B at (0.25, 0.5): A must move
// up by 0.5.
struct Pair {
    // Distinct owners keep the same-owner skip out of the way unless a test rewires it.
    bv::RTTIBase ownerA, ownerB;
    Particle pa = ParticleAt(Fixed(), Fixed());
    // A spans x −0.5..0.5 and y −0.5..0.5, while B spans −0.25..0.75 and 0..1. The overlap is 0.75
    // in x and 0.5 in y, so y is the shallower axis.
    Particle pb = ParticleAt(Fixed(0.25), Fixed(0.5));
    Recorder ra, rb;
    // The notifier holds a context, a callback and a third null member.
    bv::CollisionNotifier na{&ra, &Recorder::Note, nullptr};
    bv::CollisionNotifier nb{&rb, &Recorder::Note, nullptr};
    RectangleHull a{&pa, Fixed(1), Fixed(1), Fixed(), Fixed(), &na, &ownerA, Fixed(10)};
    RectangleHull b{&pb, Fixed(1), Fixed(1), Fixed(), Fixed(), &nb, &ownerB, Fixed(10)};
};

TEST(CollisionDetector, RecordsCarryNormalsTowardsTheOtherHull)
{
    Pair s;
    // The direct shape test gives a normal of +y and a depth of −0.5, the y overlap.
    const CollisionInfo shape = CollisionDetector::testOBBvsOBB(s.a, s.b);
    EXPECT_EQ(shape.m_vNormal, Vector3(Fixed(), Fixed(1), Fixed()));
    EXPECT_EQ(shape.m_tDepth, Fixed(-0.5));
    // B's previous position is 0.125 behind in x, so B's displacement since then is (0.125, 0, 0).
    s.pb.m_vPrevious = s.pb.m_vPosition - Vector3(Fixed(0.125), Fixed(), Fixed());
    CollisionDetector::test(s.a, s.b, nullptr, nullptr, bv::InteractionType::eNotify);
    ASSERT_EQ(s.ra.seen.size(), 1u);
    ASSERT_EQ(s.rb.seen.size(), 1u);
    const CollisionInfo& ra = s.ra.seen[0];
    const CollisionInfo& rb = s.rb.seen[0];
    // A's record names B first and A second, and its normal +y points from A toward B. B's record
    // has the opposite normal.
    EXPECT_EQ(ra.m_pFirst, &s.b);
    EXPECT_EQ(ra.m_pSecond, &s.a);
    EXPECT_EQ(ra.m_vNormal, Vector3(Fixed(), Fixed(1), Fixed()));
    EXPECT_EQ(rb.m_vNormal, Vector3(Fixed(), Fixed(-1), Fixed()));
    EXPECT_EQ(ra.m_vAxis, rb.m_vAxis);
    // B's record carries 0.125 in x, matching B's displacement, with A at rest.
    EXPECT_EQ(rb.m_vVelocity, Vector3(Fixed(0.125), Fixed(), Fixed()));
    EXPECT_EQ(ra.m_tDepth, Fixed(-0.5));
    EXPECT_EQ(ra.m_eInteraction, bv::InteractionType::eNotify);
    // Notify only: nothing moved.
    EXPECT_EQ(s.pa.m_vPosition, Vector3());
}

TEST(CollisionDetector, InteractionTypesChooseResponseAndNotification)
{
    struct Case {
        bv::InteractionType::eInteractionType type;
        bool moved, notified;
    } cases[] = {{bv::InteractionType::eResolve, true, false},
                 {bv::InteractionType::eNotify, false, true},
                 {bv::InteractionType::eResolveAndNotify, true, true},
                 {bv::InteractionType::eDetectOnly, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        Pair s;
        CollisionDetector::test(s.a, s.b, nullptr, nullptr, c.type);
        // The collided flags are set for every interaction type, even detect-only.
        EXPECT_TRUE(s.a.m_bCollided);
        EXPECT_TRUE(s.b.m_bCollided);
        // A moves only for the types that resolve.
        EXPECT_EQ(s.pa.m_vPosition != Vector3(), c.moved);
        EXPECT_EQ(s.ra.seen.size(), c.notified ? 1u : 0u);
        EXPECT_EQ(s.rb.seen.size(), c.notified ? 1u : 0u);
    }
}

TEST(CollisionDetector, AVetoSuppressesTheRestButKeepsTheFlags)
{
    Pair s;
    Veto va, vb;
    va.answer = false;
    bv::ResolveHandler ha{&va, &Veto::Ask};
    bv::ResolveHandler hb{&vb, &Veto::Ask};
    s.a.SetResolveHandler(&ha);
    s.b.SetResolveHandler(&hb);
    // A's handler answers false, and B's handler is never consulted.
    CollisionDetector::test(s.a, s.b, nullptr, nullptr, bv::InteractionType::eResolveAndNotify);
    EXPECT_EQ(va.calls, 1);
    EXPECT_EQ(vb.calls, 0);
    EXPECT_TRUE(s.a.m_bCollided);
    EXPECT_TRUE(s.b.m_bCollided);
    // The veto suppressed A's notification and any push, but the flags stay set.
    EXPECT_TRUE(s.ra.seen.empty());
    EXPECT_EQ(s.pa.m_vPosition, Vector3());
}

TEST(CollisionDetector, SameOwnerAndNullContextsAreSkipped)
{
    Pair s;
    // With both hulls under one owner the pair is skipped, and no flag is set.
    s.b.m_pOwner = &s.ownerA;
    CollisionDetector::test(s.a, s.b, nullptr, nullptr, bv::InteractionType::eNotify);
    EXPECT_FALSE(s.a.m_bCollided);
    // One hull opting in is not enough, so the flag stays clear.
    s.a.m_bSameOwnerCollidable = true;
    CollisionDetector::test(s.a, s.b, nullptr, nullptr, bv::InteractionType::eNotify);
    EXPECT_FALSE(s.a.m_bCollided);
    s.b.m_bSameOwnerCollidable = true;
    // With A's notifier context cleared, only B's notifier fires once both opt in.
    s.na.m_pContext = nullptr;
    CollisionDetector::test(s.a, s.b, nullptr, nullptr, bv::InteractionType::eNotify);
    EXPECT_TRUE(s.a.m_bCollided);
    EXPECT_TRUE(s.ra.seen.empty());
    EXPECT_EQ(s.rb.seen.size(), 1u);
}

// Resolution through resolveCollision of two rectangles.
struct Body {
    Particle p;
    RectangleHull h;
    // The particle comes from the Moving helper, and Velocity reads its motion back as position
    // minus previous.
    Body(Vector3 at, Vector3 v, double e, double f)
        : p(bvtest::Moving(at, v)), h(&p, Fixed(1), Fixed(1), Fixed(e), Fixed(f), nullptr, nullptr, Fixed(10))
    {
    }
    Vector3 Velocity() const { return p.m_vPosition - p.m_vPrevious; }
};

TEST(CollisionResolver, HeadOnElasticSwapAndEqualPush)
{
    Body a(Vector3(), Vector3(Fixed(1), Fixed(), Fixed()), 0.5, 0);
    Body b(Vector3(Fixed(0.5), Fixed(), Fixed()), Vector3(Fixed(-1), Fixed(), Fixed()), 0.5, 0);
    // Elasticities 0.5 + 0.5 sum to 1, so equal bodies swap normal velocities, +1 and −1. The
    // depth of 0.5 is split evenly: A goes to −0.25 and B to 0.75.
    bv::CollisionResolver::resolve(a.h, b.h, Vector3(Fixed(1), Fixed(), Fixed()), Fixed(-0.5));
    EXPECT_EQ(a.Velocity(), Vector3(Fixed(-1), Fixed(), Fixed()));
    EXPECT_EQ(b.Velocity(), Vector3(Fixed(1), Fixed(), Fixed()));
    EXPECT_EQ(a.p.m_vPosition.x, Fixed(-0.25));
    EXPECT_EQ(b.p.m_vPosition.x, Fixed(0.75));
}

TEST(CollisionResolver, AFixedPartnerTakesNoPush)
{
    Body a(Vector3(), Vector3(Fixed(2), Fixed(1), Fixed()), 0.25, 0);
    Body b(Vector3(Fixed(0.5), Fixed(), Fixed()), Vector3(), 0.25, 0);
    b.p.m_bFixed = true;
    // Elasticities sum to 0.5, so A's normal speed of 2 becomes −0.5 × 2 = −1. Its tangent of 1
    // survives with zero friction, and A alone takes the whole push of 0.5.
    bv::CollisionResolver::resolve(a.h, b.h, Vector3(Fixed(1), Fixed(), Fixed()), Fixed(-0.5));
    EXPECT_EQ(a.Velocity(), Vector3(Fixed(-1), Fixed(1), Fixed()));
    EXPECT_EQ(a.p.m_vPosition.x, Fixed(-0.5));
    EXPECT_EQ(b.p.m_vPosition.x, Fixed(0.5));
    // Both fixed: nothing at all.
    a.p.m_bFixed = true;
    const Vector3 before = a.p.m_vPosition;
    bv::CollisionResolver::resolve(a.h, b.h, Vector3(Fixed(1), Fixed(), Fixed()), Fixed(-0.5));
    EXPECT_EQ(a.p.m_vPosition, before);
}

TEST(CollisionResolver, CoefficientsClampAndPinnedXTakesNoXPush)
{
    // Frictions 1 and 1: k = 0, the tangential velocity is cancelled;
    // elasticities 0.7 + 0.6 clamp to 1.
    Body a(Vector3(), Vector3(Fixed(1), Fixed(3), Fixed()), 0.7, 1);
    Body b(Vector3(Fixed(0.5), Fixed(), Fixed()), Vector3(Fixed(-1), Fixed(), Fixed()), 0.6, 1);
    a.p.m_bPinnedX = true;
    // The normal (0.5, 0.5) is not unit length, so depth 1 gives a push of 0.5 along each axis.
    // A's y velocity result is −0.5 (B's normal speed) × 0.5.
    bv::CollisionResolver::resolve(a.h, b.h, Vector3(Fixed(1), Fixed(1), Fixed()) * Fixed(0.5), Fixed(-1));
    // e = 1, equal masses: A leaves with B's normal velocity, no tangent.
    EXPECT_EQ(a.Velocity(), Vector3(Fixed(-0.25), Fixed(-0.25), Fixed()));
    EXPECT_EQ(a.p.m_vPosition.x, Fixed());
    EXPECT_EQ(b.p.m_vPosition.x, Fixed(1));        // the whole x push: 0.5 + 0.5
    EXPECT_EQ(a.p.m_vPosition.y, Fixed(-0.25));    // y shared by mass
    EXPECT_EQ(b.p.m_vPosition.y, Fixed(0.25));
}

// The oriented rectangle test against a double-precision separating-axis
// reference: the same verdict, and the same least depth where they agree
// that the pair overlaps.
TEST(CollisionDetector, OrientedRectanglesAgreeWithADoubleReference)
{
    // A fixed seed keeps the 10000 random cases the same on every run.
    std::srand(17);
    const auto rnd = [](double lo, double hi) { return lo + (hi - lo) * (std::rand() / double(RAND_MAX)); };
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        Particle a1 = ParticleAt(Fixed(rnd(-4, 4)), Fixed(rnd(-4, 4)));
        Particle a2 = ParticleAt(a1.m_vPosition.x + Fixed(rnd(-3, 3)), a1.m_vPosition.y + Fixed(rnd(-3, 3)));
        Particle b1 = ParticleAt(Fixed(rnd(-4, 4)), Fixed(rnd(-4, 4)));
        Particle b2 = ParticleAt(b1.m_vPosition.x + Fixed(rnd(-3, 3)), b1.m_vPosition.y + Fixed(rnd(-3, 3)));
        // Each tumble rectangle hangs on two particles a random offset apart.
        bv::TumbleRectangleHull a(&a1, &a2, Fixed(rnd(0.5, 4)), Fixed(rnd(0.5, 4)), Fixed(), Fixed(), nullptr, nullptr,
                                  Fixed(10));
        bv::TumbleRectangleHull b(&b1, &b2, Fixed(rnd(0.5, 4)), Fixed(rnd(0.5, 4)), Fixed(), Fixed(), nullptr, nullptr,
                                  Fixed(10));
        // Update is called so the axes and half extents read below are current.
        a.update();
        b.update();
        // Reference: the same axes and half extents, in double.
        const auto proj = [](const RectangleHull& r, double ax, double ay, double& lo, double& hi) {
            const Vector3 c = r.getPosition();
            const double centre = c.x.ToFloat() * ax + c.y.ToFloat() * ay;
            const double ux = r.m_vAxisX.x.ToFloat(), uy = r.m_vAxisX.y.ToFloat();
            const double vx = r.m_vAxisY.x.ToFloat(), vy = r.m_vAxisY.y.ToFloat();
            const double rad = std::fabs(ux * ax + uy * ay) * r.m_tHalfWidth.ToFloat() +
                               std::fabs(vx * ax + vy * ay) * r.m_tHalfHeight.ToFloat();
            lo = centre - rad;
            hi = centre + rad;
        };
        double least = 1e9;
        bool separated = false;
        double margin = 1e9;
        const Vector2 axes[4] = {a.m_vAxisX, b.m_vAxisX, a.m_vAxisY, b.m_vAxisY};
        for (const Vector2& axis : axes) {
            double alo, ahi, blo, bhi;
            proj(a, axis.x.ToFloat(), axis.y.ToFloat(), alo, ahi);
            proj(b, axis.x.ToFloat(), axis.y.ToFloat(), blo, bhi);
            // The overlap on this axis is min(ahi − blo, bhi − alo), and zero or less means this
            // axis separates the rectangles.
            const double overlap = std::min(ahi - blo, bhi - alo);
            margin = std::min(margin, std::fabs(overlap));
            if (overlap <= 0)
                separated = true;
            least = std::min(least, overlap);
        }
        // Any axis whose overlap lies within 0.01 of zero makes the verdict too fine for fixed
        // point, so that case is dropped.
        if (margin < 0.01)
            continue;  // too close to call in 16.16
        const CollisionInfo info = CollisionDetector::testOBBvsOBB(a, b);
        SCOPED_TRACE(i);
        ASSERT_EQ(info.m_bHit, !separated);
        if (info.m_bHit) {
            ++hits;
            // The depth is compared by magnitude with the least overlap over the four axes.
            EXPECT_NEAR(std::fabs(info.m_tDepth.ToFloat()), least, 0.01);
        }
    }
    // This check ensures that many overlapping cases were actually exercised.
    EXPECT_GT(hits, 1000);
}

}  // namespace
