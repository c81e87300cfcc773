/*
 * Box hull sized by half extents around its particle. Projections, edges and the ray test read
 * only the half extents and the particle's position, while the axis vectors are used just to draw
 * the outline. Collision pairs are routed by double dispatch to CollisionDetector's rectangle
 * tests, and the ray test rejects on the segment's per-axis extent before trying faces.
 */
#include "engine/physics/RectangleHull.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"

namespace bv {

RectangleHull::RectangleHull()
    : AbstractHull(nullptr, Fixed(), Fixed(), nullptr, nullptr, Fixed(), false),
      m_tHalfWidth(),
      m_tHalfHeight(),
      m_vAxisX(Fixed(1), Fixed()),
      m_vAxisY(Fixed(), Fixed(1))
{
}

RectangleHull::RectangleHull(Particle* particle, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                             CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
    : AbstractHull(particle, elasticity, friction, notifier, owner, depth, false),
      m_tHalfWidth(HalfByShift(width)),
      m_tHalfHeight(HalfByShift(height)),
      m_vAxisX(Fixed(1), Fixed()),
      m_vAxisY(Fixed(), Fixed(1))
{
}

void RectangleHull::Initialize(Particle* particle, Fixed width, Fixed height, Fixed elasticity, Fixed friction,
                               CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
{
    // Resets the axes too, so a reused hull loses any earlier orientation.
    AbstractHull::Initialize(particle, elasticity, friction, notifier, owner, depth, false);
    m_tHalfWidth = HalfByShift(width);
    m_tHalfHeight = HalfByShift(height);
    m_vAxisX = Vector2(Fixed(1), Fixed());
    m_vAxisY = Vector2(Fixed(), Fixed(1));
}

Interval RectangleHull::getProjection(const Vector2& axis) const
{
    // The stored axes are not read. For axis (0.6, 0.8) with half width 2 and half height 1, r is
    // 0.8 + 1.2 = 2.
    const Fixed r = Abs(axis.y) * m_tHalfHeight + Abs(axis.x) * m_tHalfWidth;
    const Vector3 p = getPosition();
    const Fixed c = Vector2(p.x, p.y).dot(axis);
    return Interval{c - r, c + r};
}

Interval RectangleHull::GetProjectionX() const
{
    // Equals getProjection on axis (1,0) without the dot product.
    const Fixed x = getPosition().x;
    return Interval{x - m_tHalfWidth, x + m_tHalfWidth};
}

Interval RectangleHull::GetProjectionY() const
{
    const Fixed y = getPosition().y;
    return Interval{y - m_tHalfHeight, y + m_tHalfHeight};
}

Fixed RectangleHull::GetHeight() const
{
    // Sizes are rebuilt from the halves: a raw width of 3 is stored as 1 and reported as 2.
    return m_tHalfHeight + m_tHalfHeight;
}

Fixed RectangleHull::GetWidth() const
{
    return m_tHalfWidth + m_tHalfWidth;
}

void RectangleHull::SetWidth(Fixed width)
{
    m_bChanged = true;
    m_tHalfWidth = HalfByShift(width);
}

void RectangleHull::SetHeight(Fixed height)
{
    m_bChanged = true;
    m_tHalfHeight = HalfByShift(height);
}

Fixed RectangleHull::GetLeft() const
{
    return getPosition().x - m_tHalfWidth;
}

Fixed RectangleHull::GetTop() const
{
    // Top is the smaller y and bottom the larger.
    return getPosition().y - m_tHalfHeight;
}

Fixed RectangleHull::GetRight() const
{
    return getPosition().x + m_tHalfWidth;
}

Fixed RectangleHull::GetBottom() const
{
    return getPosition().y + m_tHalfHeight;
}

void RectangleHull::Draw(const Vector2&, u32 colour)
{
    DebugOverlay* overlay = DebugOverlay::sm_pInstance;
    if (overlay == nullptr)
        return;
    const Vector3 pos = getPosition();
    const Vector3 p(pos.x, pos.y, Fixed());
    // Corners come from the axis vectors scaled by the half extents, so the drawn outline follows
    // the axes even though the projections ignore them; (i + 1) & 3 wraps corner 3 back to 0.
    const Vector3 u(m_vAxisX * m_tHalfWidth);
    const Vector3 v(m_vAxisY * m_tHalfHeight);
    const Vector3 corners[4] = {p - u - v, p + u - v, p + u + v, p - u + v};
    const Vector3 rgb = DebugColourFromWord(colour);
    for (int i = 0; i < 4; ++i)
        overlay->AddLine(false, corners[i], corners[(i + 1) & 3], Camera::s_pCurrentCamera, rgb, 1);
}

CollisionInfo RectangleHull::collide(AbstractHull& other)
{
    return other.collide(*this);
}

CollisionInfo RectangleHull::collide(RectangleHull& other)
{
    return CollisionDetector::testOBBvsOBB(*this, other);
}

CollisionInfo RectangleHull::collide(CircleHull& other)
{
    return CollisionDetector::testOBBvsCircle(*this, other);
}

CollisionInfo RectangleHull::collide(PolyHull& other)
{
    return CollisionDetector::testOBBvsPoly(*this, other);
}

namespace {

// One face test of intersectsRay: the plane on from's side of the centre
// along axis a, the hit's other two components checked against their half
// extents (edges included).
bool FaceHit(const Fixed* from, const Fixed* d, const Fixed* centre, const Fixed* half, int a, Fixed* hit)
{
    // b and c are the other two axes in cyclic order.
    const int b = (a + 1) % 3;
    const int c = (a + 2) % 3;
    // When from sits at the centre on this axis, the lower face is taken.
    const Fixed plane = from[a] > centre[a] ? centre[a] + half[a] : centre[a] - half[a];
    hit[a] = plane;
    // The caller only calls this for axes where d[a] is non-zero, so the divisor is never zero.
    const Fixed t = (plane - from[a]) / d[a];
    hit[b] = from[b] + d[b] * t;
    hit[c] = from[c] + d[c] * t;
    return hit[b] >= centre[b] - half[b] && hit[b] <= centre[b] + half[b] && hit[c] >= centre[c] - half[c] &&
           hit[c] <= centre[c] + half[c];
}

}  // namespace

bool RectangleHull::intersectsRay(Vector3 from, Vector3 to, Vector3& hit)
{
    const Vector3 centre = getPosition();
    const Fixed half[3] = {m_tHalfWidth, m_tHalfHeight, m_tHalfDepth};
    const Fixed f[3] = {from.x, from.y, from.z};
    const Fixed e[3] = {to.x, to.y, to.z};
    const Fixed c[3] = {centre.x, centre.y, centre.z};
    for (int a = 0; a < 3; ++a) {
        // Rejects when the segment's extent misses the box on any axis.
        if (Max(f[a], e[a]) < c[a] - half[a] || Min(f[a], e[a]) > c[a] + half[a])
            return false;
    }
    const Fixed d[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
    // Starting from hit keeps its components when no face is tried, which happens when from equals
    // to.
    Fixed h[3] = {hit.x, hit.y, hit.z};
    bool found = false;
    // Faces are tried x, then y, then z, stopping at the first hit inside the other two extents.
    // For centre (0,0,0), half extents 1, from (-3,0,0) and to (3,0,0), the x face at -1 gives t
    // 1/3 and hit (-1,0,0).
    for (int a = 0; a < 3 && !found; ++a) {
        if (d[a].raw != 0)
            found = FaceHit(f, d, c, half, a, h);
    }
    // On a miss, hit holds the point of the last face tried.
    hit = Vector3(h[0], h[1], h[2]);
    return found;
}

}  // namespace bv
