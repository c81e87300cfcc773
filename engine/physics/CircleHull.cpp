/*
 * Implements the disc hull. Its projections are the centre's dot product or coordinate plus and
 * minus the radius, update steps an animated radius toward its target, and Draw traces an octagon
 * through the debug overlay. collide(AbstractHull&) is the first half of a double dispatch: it
 * calls back into the other hull with this hull's static type, and the typed overloads then
 * forward to the matching CollisionDetector test.
 */
#include "engine/physics/CircleHull.h"

#include "engine/foundation/Trigonometry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"

namespace bv {

// m_tRadiusStep starts at 0.5 in both constructors; update only uses it once m_bAnimatingRadius is
// set.
CircleHull::CircleHull()
    : AbstractHull(nullptr, Fixed(), Fixed(), nullptr, nullptr, Fixed(), false),
      m_tRadius(),
      m_tTargetRadius(),
      m_tRadiusStep(0.5),
      m_bAnimatingRadius(false)
{
}

CircleHull::CircleHull(Particle* particle, Fixed radius, Fixed elasticity, Fixed friction,
                       CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false),
      m_tRadius(radius),
      m_tTargetRadius(),
      m_tRadiusStep(0.5),
      m_bAnimatingRadius(false)
{
    m_bChanged = true;
}

void CircleHull::Initialize(Particle* particle, Fixed radius, Fixed elasticity, Fixed friction,
                            CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
{
    AbstractHull::Initialize(particle, elasticity, friction, notifier, owner, depth, false);
    // The base Initialize leaves m_bChanged as "was not collidable", so it is forced true here and
    // the next projectPool re-projects the disc with its new radius.
    m_bChanged = true;
    m_tRadius = radius;
}

Interval CircleHull::getProjection(const Vector2& axis) const
{
    // The centre's coordinate on the axis; the radius is the true half-width only when the axis
    // has unit length.
    const Fixed c = getPosition().dot(axis);
    return Interval{c - m_tRadius, c + m_tRadius};
}

Interval CircleHull::getIntervalX() const
{
    const Fixed x = getPosition().x;
    return Interval{x - m_tRadius, x + m_tRadius};
}

Interval CircleHull::getIntervalY() const
{
    const Fixed y = getPosition().y;
    return Interval{y - m_tRadius, y + m_tRadius};
}

Fixed CircleHull::GetHeight() const
{
    return m_tRadius + m_tRadius;
}

Fixed CircleHull::GetWidth() const
{
    return m_tRadius + m_tRadius;
}

void CircleHull::update()
{
    if (!m_bAnimatingRadius)
        return;
    // Marked changed on every animated step, so projectPool re-projects the disc even when its
    // particle did not move.
    m_bChanged = true;
    if (m_tRadius < m_tTargetRadius)
        m_tRadius += m_tRadiusStep;
    else
        m_tRadius -= m_tRadiusStep;
    // Snaps when the remaining gap is strictly under one step. Target 3, radius 2, step 0.5 gives
    // 2.5 (gap 0.5, not under), then 3.0 (gap 0), which snaps and stops the glide.
    const Fixed left = m_tTargetRadius - m_tRadius;
    if (left < m_tRadiusStep && left > -m_tRadiusStep) {
        m_tRadius = m_tTargetRadius;
        m_bAnimatingRadius = false;
    }
}

void CircleHull::Draw(const Vector2&, u32 colour)
{
    // Without an overlay instance there is nothing to draw into, and the call returns.
    DebugOverlay* overlay = DebugOverlay::sm_pInstance;
    if (overlay == nullptr)
        return;
    const Vector3 pos = getPosition();
    const Fixed x = pos.x;
    const Fixed y = pos.y;
    const Fixed r = m_tRadius;
    // d offsets the four diagonal vertices. The eight points go round in order from (x, y - r),
    // and (i + 1) & 7 wraps the last point back to the first to close the outline.
    const Fixed d = r * Fixed::FromRaw(46333);
    const Vector3 v[8] = {Vector3(x, y - r, Fixed()),     Vector3(x + d, y - d, Fixed()),
                          Vector3(x + r, y, Fixed()),     Vector3(x + d, y + d, Fixed()),
                          Vector3(x, y + r, Fixed()),     Vector3(x - d, y + d, Fixed()),
                          Vector3(x - r, y, Fixed()),     Vector3(x - d, y - d, Fixed())};
    const Vector3 rgb = DebugColourFromWord(colour);
    for (int i = 0; i < 8; ++i)
        overlay->AddLine(false, v[i], v[(i + 1) & 7], Camera::s_pCurrentCamera, rgb, 1);
}

CollisionInfo CircleHull::collide(AbstractHull& other)
{
    return other.collide(*this);
}

CollisionInfo CircleHull::collide(RectangleHull& other)
{
    // The detector takes the rectangle first and describes its translation, so the normal is
    // negated to describe this circle's.
    CollisionInfo info = CollisionDetector::testOBBvsCircle(other, *this);
    info.m_vNormal = -info.m_vNormal;
    return info;
}

CollisionInfo CircleHull::collide(CircleHull& other)
{
    return CollisionDetector::testCirclevsCircle(*this, other);
}

CollisionInfo CircleHull::collide(PolyHull& other)
{
    return CollisionDetector::testCirclevsPoly(*this, other);
}

bool CircleHull::intersectsRay(Vector3 from3, Vector3 to3, Vector3& hit)
{
    const Vector2 from(from3.x, from3.y);
    const Vector2 to(to3.x, to3.y);
    const Vector3 c3 = getPosition();
    const Vector2 centre(c3.x, c3.y);
    const Vector2 d = to - from;
    // A zero-length segment has no direction to project the centre onto, so it reports no hit.
    const Fixed dd = d.magnitudeSquared();
    if (dd.raw == 0)
        return false;
    // t places the centre's foot on the infinite line through from and to. p is that foot, and q
    // is its squared distance from the centre.
    const Fixed t = d.dot(centre - from) / dd;
    const Vector2 p = from + d * t;
    const Fixed q = (p - centre).magnitudeSquared();
    const Fixed r2 = m_tRadius * m_tRadius;
    // The line misses the disc when q exceeds r squared. An exact tangent returns p at once,
    // without checking that t lies within the segment.
    if (r2 < q)
        return false;
    if (r2 == q) {
        hit = Vector3(p, Fixed());
        return true;
    }
    // h is the half-chord. When q is zero the line passes through the centre, so the half-chord is
    // the radius itself.
    Fixed h = m_tRadius;
    if (q.raw != 0) {
        const Fixed sq = sqrt(q);
        h = sqrt(r2 - sq * sq);
    }
    // u is the segment direction scaled to the half-chord, so p + u and p - u are the line's two
    // crossings of the circle.
    const Vector2 u = d * (Fixed(1) / d.magnitude()) * h;
    const Vector2 q1 = p + u;
    const Vector2 q2 = p - u;
    // A crossing counts only when it lies strictly between from and to along u. Crossings beyond
    // either end, or exactly on an end, are ignored.
    const auto counts = [&](const Vector2& point) {
        return u.dot(point - from).raw > 0 && u.dot(point - to).raw < 0;
    };
    const bool c1 = counts(q1);
    const bool c2 = counts(q2);
    if (c1)
        hit = Vector3(q1, Fixed());
    // q2 replaces q1 only when q2 is strictly nearer the start, or when q1 did not count. On a tie
    // q1 stays.
    if (c2) {
        const Vector3 start(from, from3.z);
        const bool keepExit = c1 && !((Vector3(q2, Fixed()) - start).magnitude() <
                                      (Vector3(q1, Fixed()) - start).magnitude());
        if (!keepExit)
            hit = Vector3(q2, Fixed());
    }
    return c1 || c2;
}

}  // namespace bv
