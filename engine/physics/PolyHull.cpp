/*
 * Convex polygon hull whose vertices are stored relative to the particle, with one unit normal and
 * one distance per edge built from them at construction. Projections for the separating-axis tests
 * shift the relative vertex range by the particle's current position, and the X projection is
 * cached until the particle moves or the hull is marked changed. Collision pairs go through double
 * dispatch to CollisionDetector. Ray queries build a world box once, use it as a cheap reject,
 * then test each edge.
 */
#include "engine/physics/PolyHull.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

namespace bv {

namespace {

// A raw value of 1 in all three components marks the ray bounds as not yet built; intersectsRay
// replaces them on its first call.
const Fixed kBoundsMarker = Fixed::FromRaw(1);

bool IsMarker(const Vector3& v)
{
    return v.x == kBoundsMarker && v.y == kBoundsMarker && v.z == kBoundsMarker;
}

}  // namespace

PolyHull::PolyHull(Particle* particle, const std::vector<Vector2>& points, Fixed elasticity, Fixed friction,
                   CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false),
      m_vBoundsMin(kBoundsMarker, kBoundsMarker, kBoundsMarker),
      m_vBoundsMax(kBoundsMarker, kBoundsMarker, kBoundsMarker),
      m_xProjection{Fixed(), Fixed()}
{
    // Vertices are made relative to the particle's position at construction, so later particle
    // movement carries the whole polygon with it.
    const Vector3 pos = particle->m_vPosition;
    const Vector2 origin(pos.x, pos.y);
    m_points.reserve(points.size());
    for (const Vector2& p : points)
        m_points.push_back(p - origin);
    // The vertices are already relative, so the centre is zero and each distance is the edge
    // line's distance from the particle.
    ConvertPointsToExtents(m_points, Vector2());
    // Forces the first GetProjectionX to compute rather than return the zero-initialised cache.
    m_bChanged = true;
}

void PolyHull::ConvertPointsToExtents(const std::vector<Vector2>& points, Vector2 centre)
{
    m_normals.clear();
    m_distances.clear();
    m_normals.reserve(points.size());
    m_distances.reserve(points.size());
    // With no points both vectors stay empty.
    if (points.empty())
        return;
    // Starting from the last vertex closes the polygon. For the square (-1,-1), (1,-1), (1,1),
    // (-1,1) the first edge runs (-1,1) to (-1,-1), giving normal (-1,0) and distance 1.
    Vector2 prev = points.back();
    for (const Vector2& p : points) {
        // A repeated vertex gives a zero edge; its normal follows the division
        // rule instead of trapping.
        const Vector2 n = (p - prev).perpendicular().normalize();
        m_normals.push_back(n);
        m_distances.push_back((p - centre).dot(n));
        prev = p;
    }
}

Interval PolyHull::getProjection(const Vector2& axis) const
{
    Fixed lo;
    Fixed hi;
    for (const Vector2& v : m_points) {
        const Fixed d = v.dot(axis);
        lo = Min(lo, d);
        hi = Max(hi, d);
    }
    // The relative range is shifted by the projection of the particle's current position.
    const Fixed c = getPosition().dot(axis);
    return Interval{lo + c, hi + c};
}

Interval PolyHull::GetProjectionX() const
{
    if (m_pParticle->m_bMoved || m_bChanged)
        m_xProjection = getProjection(Vector2(Fixed(1), Fixed()));
    return m_xProjection;
}

void PolyHull::Draw(const Vector2&, u32 colour)
{
    DebugOverlay* overlay = DebugOverlay::sm_pInstance;
    if (overlay == nullptr || m_points.empty())
        return;
    const Vector3 pos = getPosition();
    const Vector2 at(pos.x, pos.y);
    const Vector3 rgb = DebugColourFromWord(colour);
    // Starting with the last vertex draws the closing edge; the offset is not used and every line
    // lies at z 0.
    Vector2 prev = m_points.back();
    for (const Vector2& p : m_points) {
        overlay->AddLine(false, Vector3(prev + at, Fixed()), Vector3(p + at, Fixed()), Camera::s_pCurrentCamera, rgb,
                         1);
        prev = p;
    }
}

CollisionInfo PolyHull::collide(AbstractHull& other)
{
    return other.collide(*this);
}

CollisionInfo PolyHull::collide(RectangleHull& other)
{
    CollisionInfo info = CollisionDetector::testOBBvsPoly(other, *this);
    // The detector took the other hull first, so the normal is negated to express it for this hull
    // against the other.
    info.m_vNormal = -info.m_vNormal;
    return info;
}

CollisionInfo PolyHull::collide(CircleHull& other)
{
    CollisionInfo info = CollisionDetector::testCirclevsPoly(other, *this);
    info.m_vNormal = -info.m_vNormal;
    return info;
}

CollisionInfo PolyHull::collide(PolyHull& other)
{
    return CollisionDetector::testPolyvsPoly(*this, other);
}

bool PolyHull::intersectsRay(Vector3 from, Vector3 to, Vector3& hit)
{
    const std::size_t count = m_points.size();
    if (count == 0)
        return false;
    const Vector3 pos = getPosition();
    const Vector2 at(pos.x, pos.y);
    // Bounds are built once, in world coordinates, from the particle's position at the first query
    // and kept afterwards. Their x and y span the foot points position + normal * distance of the
    // edge lines, and their z is the position plus and minus half depth.
    if (IsMarker(m_vBoundsMin) || IsMarker(m_vBoundsMax)) {
        const Vector2 foot0 = at + m_normals[0] * m_distances[0];
        m_vBoundsMin = Vector3(foot0, pos.z - m_tHalfDepth);
        m_vBoundsMax = Vector3(foot0, pos.z + m_tHalfDepth);
        for (std::size_t i = 0; i < count; ++i) {
            const Vector2 foot = at + m_normals[i] * m_distances[i];
            m_vBoundsMin.x = Min(m_vBoundsMin.x, foot.x);
            m_vBoundsMin.y = Min(m_vBoundsMin.y, foot.y);
            m_vBoundsMax.x = Max(m_vBoundsMax.x, foot.x);
            m_vBoundsMax.y = Max(m_vBoundsMax.y, foot.y);
        }
    }
    // Rejects when the segment's extent misses the box on any axis.
    if (Max(from.x, to.x) < m_vBoundsMin.x || Min(from.x, to.x) > m_vBoundsMax.x ||
        Max(from.y, to.y) < m_vBoundsMin.y || Min(from.y, to.y) > m_vBoundsMax.y ||
        Max(from.z, to.z) < m_vBoundsMin.z || Min(from.z, to.z) > m_vBoundsMax.z)
        return false;
    const Vector2 f(from.x, from.y);
    const Vector2 r = Vector2(to.x, to.y) - f;
    const Fixed one(1);
    // Unlike the normals, edge i here runs from point i to point i + 1, wrapping at the end.
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 a = m_points[i] + at;
        const Vector2 b = m_points[(i + 1) % count] + at;
        const Vector2 e = b - a;
        const Fixed cross = e.x * r.y - e.y * r.x;
        // A parallel edge and segment have no single crossing and are skipped before the division.
        if (e.x * r.y == e.y * r.x)
            continue;
        const Vector2 w = a - f;
        const Fixed inv = one / cross;
        // Solves a + e * edgeT = f + r * segT. For the segment (0,0) to (4,0) and the edge (2,-1)
        // to (2,1): cross is -8, edgeT and segT are both 0.5, and the hit is (2,0).
        const Fixed edgeT = (r.x * w.y - w.x * r.y) * inv;
        const Fixed segT = (w.y * e.x - w.x * e.y) * inv;
        if (edgeT.raw >= 0 && edgeT <= one && segT.raw >= 0 && segT <= one) {
            // The hit takes z 0 rather than the segment's z.
            hit = Vector3(f + r * segT, Fixed());
            return true;
        }
    }
    return false;
}

// Intersects segment a1-a2 with segment b1-b2: ua is the fraction along a, ub the fraction along
// b. With epsilon 1, below epsilon means a raw value of zero.
bool PolyHull::LineIntersect(const Vector2& a1, const Vector2& a2, const Vector2& b1, const Vector2& b2, Vector2& out)
{
    const Fixed den = (b2.y - b1.y) * (a2.x - a1.x) - (b2.x - b1.x) * (a2.y - a1.y);
    const Fixed na = (b2.x - b1.x) * (a1.y - b1.y) - (b2.y - b1.y) * (a1.x - b1.x);
    const Fixed nb = (a2.x - a1.x) * (a1.y - b1.y) - (a2.y - a1.y) * (a1.x - b1.x);
    const u32 epsilon = 1;
    const Fixed one(1);
    // All three zero means the segments lie on one line; out is then the midpoint of segment a.
    if (AbsRaw(na) < epsilon && AbsRaw(nb) < epsilon && AbsRaw(den) < epsilon) {
        out = (a1 + a2) * Fixed(0.5);
        return true;
    }
    // A zero den with a non-zero numerator means parallel, distinct lines, which fall through to
    // false.
    if (AbsRaw(den) >= epsilon) {
        const Fixed inv = one / den;
        const Fixed ua = na * inv;
        if (ua.raw >= 0 && ua <= one) {
            const Fixed ub = nb * inv;
            if (ub.raw >= 0 && ub <= one) {
                // Example: a (0,0)-(2,0) and b (1,-1)-(1,1) give den 4, na and nb 2, ua and ub
                // 0.5, and out (1,0).
                out = a1 + (a2 - a1) * ua;
                return true;
            }
        }
    }
    // On failure out is reset to zero.
    out = Vector2();
    return false;
}

}  // namespace bv
