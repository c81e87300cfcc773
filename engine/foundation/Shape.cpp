/*
 * Keeps a fixed-capacity outline of recorded points with its bounding box, tests points against it
 * by even-odd crossing, merges two outlines by keeping each one's points outside the other, and
 * draws it as a closed GL line loop. AddPoint and Union keep the box in step with the points, and
 * IsPointInShape uses it to reject far points early.
 */
#include "engine/foundation/Shape.h"

#include <GLES/gl.h>

namespace bv {

static_assert(sizeof(Vector2) == 8, "GL reads the points as two packed GL_FIXED values");

// AddPoint drops any point closer than 3.0 on both axes to the previous point.
Fixed Shape::s_TouchPointSeparation = Fixed(3);

Shape::Shape() : m_points(), m_count(0), m_minX(), m_minY(), m_maxX(), m_maxY() {}

void Shape::Widen(const Vector2& p)
{
    m_minX = Min(m_minX, p.x);
    m_minY = Min(m_minY, p.y);
    m_maxX = Max(m_maxX, p.x);
    m_maxY = Max(m_maxY, p.y);
}

void Shape::AddPoint(const Vector2& point)
{
    // A full shape drops further points without notice.
    if (m_count >= kMaxPoints)
        return;
    if (m_count > 0) {
        const Vector2& last = m_points[m_count - 1];
        if (AbsRaw(point.x - last.x) < u32(s_TouchPointSeparation.raw) &&
            AbsRaw(point.y - last.y) < u32(s_TouchPointSeparation.raw))
            return;
        Widen(point);
    } else {
        m_minX = m_maxX = point.x;
        m_minY = m_maxY = point.y;
    }
    m_points[m_count++] = point;
}

void Shape::Move(const Vector2& from, const Vector2& to)
{
    const Vector2 delta = to - from;
    for (s32 i = 0; i < m_count; ++i) {
        m_points[i] += delta;
        Widen(m_points[i]);
    }
}

bool Shape::IsPointInShape(const Vector2& point) const
{
    if (m_count == 0 || point.x < m_minX || point.x > m_maxX || point.y < m_minY || point.y > m_maxY)
        return false;
    bool inside = false;
    for (s32 i = 0; i < m_count; ++i) {
        const Vector2& a = m_points[i];
        const Vector2& b = m_points[i + 1 < m_count ? i + 1 : 0];
        // The half-open test counts a vertex lying at the ray's height for only one of its two
        // edges, and it guarantees that a.y differs from b.y for the division below.
        const bool crosses = (b.y < point.y && point.y <= a.y) || (a.y < point.y && point.y <= b.y);
        if (!crosses)
            continue;
        const Fixed x = b.x + (point.y - b.y) * (a.x - b.x) / (a.y - b.y);
        if (x < point.x)
            inside = !inside;
    }
    return inside;
}

void Shape::Union(Shape& other)
{
    Vector2 merged[kMaxPoints];
    s32 count = 0;
    for (s32 i = 0; i < m_count && count < kMaxPoints; ++i)
        if (!other.IsPointInShape(m_points[i]))
            merged[count++] = m_points[i];
    // Tested against this shape as it was: nothing is written back until the end.
    for (s32 i = 0; i < other.m_count && count < kMaxPoints; ++i)
        if (!IsPointInShape(other.m_points[i]))
            merged[count++] = other.m_points[i];

    m_count = count;
    // An empty result leaves the box at zeros.
    m_minX = m_minY = m_maxX = m_maxY = Fixed();
    for (s32 i = 0; i < count; ++i) {
        m_points[i] = merged[i];
        if (i == 0) {
            m_minX = m_maxX = merged[i].x;
            m_minY = m_maxY = merged[i].y;
        } else {
            Widen(merged[i]);
        }
    }
}

void Shape::Draw()
{
    if (m_count < 2)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    // Points are read in place as packed pairs, straight from m_points.
    glVertexPointer(2, GL_FIXED, 0, m_points);
    glDrawArrays(GL_LINE_LOOP, 0, m_count);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace bv
