#include "engine/physics/CollisionDetector.h"

#include "engine/physics/RectangleHull.h"

namespace bv {

Fixed CollisionDetector::testIntervals(Interval a, Interval b)
{
    if (b.min > a.max || a.min > b.max)
        return Fixed();
    const Fixed d0 = b.min - a.max;
    const Fixed d1 = b.max - a.min;
    return AbsRaw(d0) <= AbsRaw(d1) ? d0 : d1;
}

CollisionInfo CollisionDetector::testOBBvsOBB(RectangleHull& a, RectangleHull& b)
{
    CollisionInfo info(a, false, InteractionType::eDetectOnly);
    Vector2 axis;
    Fixed depth;
    if (a.IsAABB() && b.IsAABB()) {
        const Fixed dx = testIntervals(a.GetProjectionX(), b.GetProjectionX());
        if (dx.raw == 0)
            return info;
        const Fixed dy = testIntervals(a.GetProjectionY(), b.GetProjectionY());
        if (dy.raw == 0)
            return info;
        if (AbsRaw(dx) < AbsRaw(dy)) {
            axis = Vector2(Fixed(1), Fixed());
            depth = dx;
        } else {
            axis = Vector2(Fixed(), Fixed(1));
            depth = dy;
        }
    } else {
        const Vector2 axes[4] = {a.m_vAxisX, b.m_vAxisX, a.m_vAxisY, b.m_vAxisY};
        Fixed d[4];
        for (int i = 0; i < 4; ++i) {
            d[i] = testIntervals(a.getProjection(axes[i]), b.getProjection(axes[i]));
            if (d[i].raw == 0)
                return info;
        }
        // B's X axis wins ties with A's; the Y pair must be strictly smaller
        // than the X choice, and between the two Y axes B's wins ties.
        int x = AbsRaw(d[1]) <= AbsRaw(d[0]) ? 1 : 0;
        int y = AbsRaw(d[3]) <= AbsRaw(d[2]) ? 3 : 2;
        const int chosen = AbsRaw(d[y]) < AbsRaw(d[x]) ? y : x;
        axis = axes[chosen];
        depth = d[chosen];
    }
    info.m_pSecond = &b;
    info.m_bHit = true;
    info.m_vNormal = Vector3(axis, Fixed());
    info.m_tDepth = depth;
    return info;
}

}  // namespace bv
