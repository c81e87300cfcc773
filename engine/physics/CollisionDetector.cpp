/*
 * Implements the per-pair pipeline and the separating-axis shape tests. test filters a candidate
 * pair, runs the shape test by double dispatch, and builds one record per hull with opposite
 * normals. It then lets each hull's resolve handler veto, and resolves and/or notifies as the
 * interaction type asks. Every shape test is built on testIntervals. Any axis without overlap
 * returns a miss at once; otherwise the axis with the smallest absolute translation becomes the
 * normal, its signed value the depth, and Hit packs the two.
 */
#include "engine/physics/CollisionDetector.h"

#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/CollisionResolver.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "engine/physics/ResolveHandler.h"

#include <vector>

namespace bv {

namespace {

// The constructor sets the first hull; the second is added here, and the 2D axis is lifted to a
// normal with z zero.
CollisionInfo Hit(AbstractHull& first, AbstractHull& second, Vector2 axis, Fixed depth)
{
    CollisionInfo info(first, true, InteractionType::eDetectOnly);
    info.m_pSecond = &second;
    info.m_vNormal = Vector3(axis, Fixed());
    info.m_tDepth = depth;
    return info;
}

void Notify(AbstractHull& hull, const CollisionInfo& record)
{
    // m_bNotifying is true exactly while this hull's list is being walked.
    hull.m_bNotifying = true;
    for (CollisionNotifier* n = hull.m_pNotifiers; n != nullptr;) {
        // Taken first: a notifier may unlink itself.
        CollisionNotifier* next = n->m_pNext;
        // Entries with a null context stay linked but are skipped.
        if (n->m_pContext != nullptr)
            n->m_pCallback(n->m_pContext, record);
        n = next;
    }
    hull.m_bNotifying = false;
}

bool Allowed(AbstractHull& hull, const CollisionInfo& record)
{
    // A hull without a handler allows every contact; otherwise the handler's answer decides.
    const ResolveHandler* h = hull.m_pResolveHandler;
    return h == nullptr || h->m_pCallback(h->m_pContext, record);
}

}  // namespace

void CollisionDetector::test(AbstractHull& a, AbstractHull& b, CollisionPool* poolA, CollisionPool* poolB,
                             InteractionType::eInteractionType type)
{
    // Non-collidable hulls, and same-owner pairs unless both opt in, are dropped before any
    // geometry. Two null owners also count as the same owner.
    if (!a.m_bCollidable || !b.m_bCollidable)
        return;
    if (a.m_pOwner == b.m_pOwner && !(a.m_bSameOwnerCollidable && b.m_bSameOwnerCollidable))
        return;
    // A cheap Y check comes first. A zero result, which includes intervals that merely touch,
    // skips the shape test.
    if (testIntervals(b.GetProjectionY(), a.GetProjectionY()).raw == 0)
        return;
    // b.collide(a) calls back into a with b's static type, and a's overload picks the shape test.
    const CollisionInfo info = b.collide(a);
    if (!info.m_bHit)
        return;
    const Vector3 n = info.m_vNormal;
    const Fixed d = info.m_tDepth;
    a.m_bCollided = true;
    b.m_bCollided = true;

    CollisionInfo ra;
    ra.m_pFirst = &b;
    ra.m_pSecond = &a;
    ra.m_pFirstPool = poolB;
    ra.m_pSecondPool = poolA;
    // ra is delivered to a with b as its first hull. Its normal is the negated reported normal
    // when the depth is zero or positive, and the reported one when the depth is negative; rb
    // carries the exact opposite.
    ra.m_vNormal = d.raw >= 0 ? -n : n;
    ra.m_vAxis = Vector2(n.x, n.y);
    ra.m_tDepth = d;
    ra.m_bHit = true;
    // Each record's velocity is the receiving hull's own particle displacement over the last step,
    // position minus previous.
    ra.m_vVelocity = a.m_pParticle->m_vPosition - a.m_pParticle->m_vPrevious;
    ra.m_eInteraction = type;
    CollisionInfo rb = ra;
    rb.m_pFirst = &a;
    rb.m_pSecond = &b;
    rb.m_pFirstPool = poolA;
    rb.m_pSecondPool = poolB;
    rb.m_vNormal = -ra.m_vNormal;
    rb.m_vVelocity = b.m_pParticle->m_vPosition - b.m_pParticle->m_vPrevious;

    // A veto from a skips b's handler entirely. A vetoed pair is neither resolved nor notified,
    // although both m_bCollided flags are already set.
    if (!Allowed(a, ra) || !Allowed(b, rb))
        return;
    if (type == InteractionType::eResolve || type == InteractionType::eResolveAndNotify)
        CollisionResolver::resolve(a, b, n, d);
    if (type == InteractionType::eNotify || type == InteractionType::eResolveAndNotify) {
        // All of a's notifiers run before any of b's.
        Notify(a, ra);
        Notify(b, rb);
    }
}

Fixed CollisionDetector::testIntervals(Interval a, Interval b)
{
    // The comparisons are strict, so touching intervals pass here but then give a zero
    // translation, which callers treat as a miss. Example: a = [0, 4] and b = [3, 10] give d0 = -1
    // and d1 = 10, so -1 is returned and a moves left by 1.
    if (b.min > a.max || a.min > b.max)
        return Fixed();
    const Fixed d0 = b.min - a.max;
    const Fixed d1 = b.max - a.min;
    return AbsRaw(d0) <= AbsRaw(d1) ? d0 : d1;
}

CollisionInfo CollisionDetector::testOBBvsOBB(RectangleHull& a, RectangleHull& b)
{
    const CollisionInfo none(a, false, InteractionType::eDetectOnly);
    Vector2 axis;
    Fixed depth;
    // Two axis-aligned boxes need only the world X and Y axes. The smaller absolute depth wins,
    // and Y takes ties.
    if (a.IsAABB() && b.IsAABB()) {
        const Fixed dx = testIntervals(a.GetProjectionX(), b.GetProjectionX());
        if (dx.raw == 0)
            return none;
        const Fixed dy = testIntervals(a.GetProjectionY(), b.GetProjectionY());
        if (dy.raw == 0)
            return none;
        if (AbsRaw(dx) < AbsRaw(dy)) {
            axis = Vector2(Fixed(1), Fixed());
            depth = dx;
        } else {
            axis = Vector2(Fixed(), Fixed(1));
            depth = dy;
        }
    } else {
        // The general case tests the X and Y edge axes of both boxes, and any separating axis ends
        // the test.
        const Vector2 axes[4] = {a.m_vAxisX, b.m_vAxisX, a.m_vAxisY, b.m_vAxisY};
        Fixed d[4];
        for (int i = 0; i < 4; ++i) {
            d[i] = testIntervals(a.getProjection(axes[i]), b.getProjection(axes[i]));
            if (d[i].raw == 0)
                return none;
        }
        // B's X axis wins ties with A's; the Y pair must be strictly smaller
        // than the X choice, and between the two Y axes B's wins ties.
        int x = AbsRaw(d[1]) <= AbsRaw(d[0]) ? 1 : 0;
        int y = AbsRaw(d[3]) <= AbsRaw(d[2]) ? 3 : 2;
        const int chosen = AbsRaw(d[y]) < AbsRaw(d[x]) ? y : x;
        axis = axes[chosen];
        depth = d[chosen];
    }
    return Hit(a, b, axis, depth);
}

CollisionInfo CollisionDetector::testOBBvsPoly(RectangleHull& r, PolyHull& p)
{
    const CollisionInfo none(r, false, InteractionType::eDetectOnly);
    Vector2 best;
    Fixed bestD;
    bool any = false;
    const auto consider = [&](const Vector2& axis, Interval ri, Interval pi) {
        const Fixed d = testIntervals(ri, pi);
        if (d.raw == 0)
            return false;
        if (!any || AbsRaw(d) < AbsRaw(bestD)) {
            best = axis;
            bestD = d;
            any = true;
        }
        return true;
    };
    // An axis-aligned rectangle uses the world axes in place of its own. The rectangle's axes are
    // tried before the polygon's normals, and only a strictly smaller depth replaces the best, so
    // the earlier axis wins ties.
    if (r.IsAABB()) {
        if (!consider(Vector2(Fixed(), Fixed(1)), r.GetProjectionY(), p.GetProjectionY()) ||
            !consider(Vector2(Fixed(1), Fixed()), r.GetProjectionX(), p.GetProjectionX()))
            return none;
    } else {
        if (!consider(r.m_vAxisX, r.getProjection(r.m_vAxisX), p.getProjection(r.m_vAxisX)) ||
            !consider(r.m_vAxisY, r.getProjection(r.m_vAxisY), p.getProjection(r.m_vAxisY)))
            return none;
    }
    for (const Vector2& n : p.m_normals) {
        if (!consider(n, r.getProjection(n), p.getProjection(n)))
            return none;
    }
    return Hit(r, p, best, bestD);
}

CollisionInfo CollisionDetector::testOBBvsCircle(RectangleHull& r, CircleHull& c)
{
    const CollisionInfo none(r, false, InteractionType::eDetectOnly);
    const Fixed d1 = testIntervals(r.getProjection(r.m_vAxisX), c.getProjection(r.m_vAxisX));
    if (d1.raw == 0)
        return none;
    const Fixed d2 = testIntervals(r.getProjection(r.m_vAxisY), c.getProjection(r.m_vAxisY));
    if (d2.raw == 0)
        return none;
    // The face axis with the smaller absolute depth is chosen, with X winning ties.
    Vector2 axis = AbsRaw(d2) < AbsRaw(d1) ? r.m_vAxisY : r.m_vAxisX;
    Fixed depth = AbsRaw(d2) < AbsRaw(d1) ? d2 : d1;
    const Fixed radius = c.m_tRadius;
    if (Abs(d1) < radius && Abs(d2) < radius) {
        // The centre lies off a corner: the corner decides.
        const Vector3 c3 = c.getPosition();
        const Vector2 centre(c3.x, c3.y);
        const Vector2 v = closestVertexOnOBB(centre, r) - centre;
        const Fixed length = v.magnitude();
        // The depth becomes the radius minus the distance to the nearest corner, and the axis
        // points from the centre toward that corner. Radius 2 with the corner 1.5 away gives depth
        // 0.5; zero or less is a miss.
        depth = radius - length;
        if (depth.raw <= 0)
            return none;
        axis = v / length;
    }
    return Hit(r, c, axis, depth);
}

Vector2 CollisionDetector::closestVertexOnOBB(Vector2 p, const RectangleHull& r)
{
    const Vector3 c3 = r.getPosition();
    const Vector2 q(c3.x, c3.y);
    const Vector2 d = p - q;
    const Fixed hw = d.dot(r.m_vAxisX).raw < 0 ? -r.m_tHalfWidth : r.m_tHalfWidth;
    const Fixed hh = d.dot(r.m_vAxisY).raw < 0 ? -r.m_tHalfHeight : r.m_tHalfHeight;
    return q + r.m_vAxisX * hw + r.m_vAxisY * hh;
}

CollisionInfo CollisionDetector::testCirclevsCircle(CircleHull& a, CircleHull& b)
{
    const CollisionInfo none(a, false, InteractionType::eDetectOnly);
    // Bounding intervals on x and y reject far pairs before the square root is taken.
    if (testIntervals(a.getIntervalX(), b.getIntervalX()).raw == 0 ||
        testIntervals(a.getIntervalY(), b.getIntervalY()).raw == 0)
        return none;
    const Vector3 v = a.getPosition() - b.getPosition();
    const Fixed length = v.magnitude();
    // Radii 3 and 2 with centres 4 apart give pen 1. Touching discs give 0, which is a miss.
    const Fixed pen = a.m_tRadius + b.m_tRadius - length;
    if (pen.raw <= 0)
        return none;
    CollisionInfo info = Hit(a, b, Vector2(), pen);
    // The normal points from b to a, so it is a's push direction; it replaces the zero axis passed
    // to Hit.
    info.m_vNormal = v / length;
    return info;
}

CollisionInfo CollisionDetector::testCirclevsPoly(CircleHull& c, PolyHull& p)
{
    const CollisionInfo none(p, false, InteractionType::eDetectOnly);
    Vector2 best;
    Fixed bestD;
    bool any = false;
    // The polygon is projected first, so each d is the polygon's translation. The final result
    // negates it to describe the circle's.
    const auto consider = [&](const Vector2& axis) {
        const Fixed d = testIntervals(p.getProjection(axis), c.getProjection(axis));
        if (d.raw == 0)
            return false;
        if (!any || AbsRaw(d) < AbsRaw(bestD)) {
            best = axis;
            bestD = d;
            any = true;
        }
        return true;
    };
    for (const Vector2& n : p.m_normals) {
        if (!consider(n))
            return none;
    }
    const Vector3 c3 = c.getPosition();
    const Vector3 p3 = p.getPosition();
    const Vector2 centre(c3.x, c3.y);
    const Vector2 at(p3.x, p3.y);
    // Besides the face normals, the axis from the circle centre to each vertex is tested, with the
    // vertex offset by the polygon's position. This handles a centre that lies off a vertex.
    for (const Vector2& v : p.m_points) {
        // A vertex on the centre gives a zero axis, normalised under the
        // division rule rather than trapping.
        if (!consider((at + v - centre).normalize()))
            return none;
    }
    // Only the depth is negated; the normal stays the chosen axis.
    return Hit(c, p, best, -bestD);
}

CollisionInfo CollisionDetector::testPolyvsPoly(PolyHull& a, PolyHull& b)
{
    const CollisionInfo none(a, false, InteractionType::eDetectOnly);
    Vector2 best;
    Fixed bestD;
    bool any = false;
    const PolyHull* const both[2] = {&a, &b};
    // a's normals are tried first, then b's, each projecting both polygons. A strict < keeps the
    // earliest of equal depths.
    for (const PolyHull* side : both) {
        for (const Vector2& n : side->m_normals) {
            const Fixed d = testIntervals(a.getProjection(n), b.getProjection(n));
            if (d.raw == 0)
                return none;
            if (!any || AbsRaw(d) < AbsRaw(bestD)) {
                best = n;
                bestD = d;
                any = true;
            }
        }
    }
    return Hit(a, b, best, bestD);
}

Vector3 CollisionDetector::getPointOfIntersection(const CollisionInfo& info)
{
    const Vector2 axis = info.m_vAxis;
    const Vector2 perp = axis.perpendicular();
    const AbstractHull& f = *info.m_pFirst;
    const AbstractHull& s = *info.m_pSecond;
    const auto middle = [&](const Vector2& ax) {
        const Interval fi = f.getProjection(ax);
        const Fixed o = testIntervals(fi, s.getProjection(ax));
        // A negative or zero o means the first hull moves toward minus, so the overlap is
        // [second's min, fi.max] and fi.max + o/2 is its middle. A positive o measures the overlap
        // from fi.min instead.
        return (o.raw <= 0 ? fi.max : fi.min) + o * Fixed(0.5);
    };
    const Fixed sAxis = middle(axis);
    const Fixed tPerp = middle(perp);
    // The point is rebuilt from its coordinates along the axis and along the perpendicular.
    const Vector2 p = axis * sAxis + perp * tPerp;
    // z is one less than the smaller z of the two hulls.
    return Vector3(p, Min(f.getPosition().z, s.getPosition().z) - Fixed(1));
}

}  // namespace bv
