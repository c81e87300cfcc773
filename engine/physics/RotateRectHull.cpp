/*
 * Turns a rectangle hull to an angle about z and projects it onto an axis as an interval, for
 * separating-axis tests.
 */
#include "engine/physics/RotateRectHull.h"

#include "engine/foundation/Trigonometry.h"

namespace bv {

void RotateRectHull::setAxes(Fixed radians)
{
    // 57.2958 degrees per radian in 16.16.
    const Fixed degrees = radians * Fixed::FromRaw(3754939);
    const Fixed s = sin(degrees);
    const Fixed c = cos(degrees);
    m_vAxisX = Vector2(c, s);
    m_vAxisY = Vector2(-s, c);
    m_bChanged = true;
}

Interval RotateRectHull::getProjection(const Vector2& axis) const
{
    // Projected half extent: with axes unrotated and axis (1,0), r is exactly the half width.
    const Fixed r = Abs(axis.dot(m_vAxisX)) * m_tHalfWidth + Abs(axis.dot(m_vAxisY)) * m_tHalfHeight;
    const Vector3 p = getPosition();
    const Fixed c = Vector2(p.x, p.y).dot(axis);
    return Interval{c - r, c + r};
}

Interval RotateRectHull::GetProjectionX() const
{
    // A turned box is not axis-aligned, so the world axes take the general projection as well.
    return getProjection(Vector2(Fixed(1), Fixed()));
}

Interval RotateRectHull::GetProjectionY() const
{
    return getProjection(Vector2(Fixed(), Fixed(1)));
}

}  // namespace bv
