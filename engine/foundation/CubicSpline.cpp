/*
 * Builds cubic Hermite segments from control points and tangents in 16.16 fixed point. Evaluate
 * samples them by a parameter whose integer part picks the segment and whose low 16 bits are the
 * fraction. Initialize fills every record's start point and tangent, then the cubic terms of the
 * real segments; Evaluate and Draw only read these records.
 */
#include "engine/foundation/CubicSpline.h"

#include <GLES/gl.h>

#include <vector>

namespace bv {

static_assert(sizeof(Vector3) == 12, "GL reads vectors as three packed GL_FIXED values");
static_assert(sizeof(CubicSpline::Segment) == 48, "the control points are drawn with a stride of one record");

Vector3 CubicSpline::Segment::Evaluate(Fixed t) const
{
    const Fixed t2 = t * t;
    const Fixed t3 = t2 * t;
    return a + b * t + c * t2 + d * t3;
}

CubicSpline::CubicSpline() : m_segmentCount(0), m_controlPointCount(0), m_closed(false) {}

CubicSpline::~CubicSpline() = default;

void CubicSpline::Initialize(const Vector3* points, u32 count, bool closed)
{
    if (m_segments || points == nullptr || count == 0)
        return;
    const Fixed three(3);
    const Fixed two(2);
    m_controlPointCount = count;
    m_closed = closed;
    // A closed spline of n points has n segments, the last returning to point 0. An open one has n
    // − 1, and its last record only ends the curve.
    m_segmentCount = closed ? count : count - 1;
    m_segments.reset(new Segment[count]);
    for (u32 i = 0; i < count; ++i)
        m_segments[i].a = points[i];

    // Tangents: three times the difference of the neighbours (six times
    // Catmull-Rom's half): a fuller curve, the one existing splines were
    // shaped with. A single point has no neighbours and keeps a zero tangent.
    if (closed) {
        for (u32 i = 0; i < count; ++i)
            m_segments[i].b = (points[(i + 1) % count] - points[(i + count - 1) % count]) * three;
    } else if (count > 1) {
        m_segments[0].b = (points[1] - points[0]) * three;
        for (u32 i = 1; i + 1 < count; ++i)
            m_segments[i].b = (points[i + 1] - points[i - 1]) * three;
        m_segments[count - 1].b = (points[count - 1] - points[count - 2]) * three;
    }

    for (u32 i = 0; i < m_segmentCount; ++i) {
        const u32 j = (closed && i == count - 1) ? 0 : i + 1;
        Segment& s = m_segments[i];
        const Vector3& bj = m_segments[j].b;
        // These terms make the segment reach points[j] with tangent bj at t = 1. For scalar points
        // 0 and 1 with tangents 3 and 3: c = 3 − 6 − 3 = −6, d = −2 + 3 + 3 = 4, and 0 + 3 − 6 + 4
        // = 1.
        s.c = (points[j] - points[i]) * three - s.b * two - bj;
        s.d = (points[i] - points[j]) * two + s.b + bj;
    }
}

Vector3 CubicSpline::Evaluate(Fixed u) const
{
    if (!m_segments)
        return Vector3();
    u32 index = u32(u.raw >> 16);
    // With 4 closed points, u = 5.5 gives segment 1 at t = 0.5, and u = 4 gives point 0 again.
    if (m_closed && m_segmentCount != 0)
        index %= m_segmentCount;
    // For an open spline this clamp lets u = segment count reach the last record at t = 0, where
    // only a counts. With 4 points, u = 3 gives point 3.
    if (index >= m_controlPointCount)
        index = m_controlPointCount - 1;
    return m_segments[index].Evaluate(Fixed::FromRaw(u.raw & 0xFFFF));
}

void CubicSpline::Draw(u32 subdivisions)
{
    if (!m_segments)
        return;
    std::vector<Vector3> curve;
    if (subdivisions == 0) {
        for (u32 i = 0; i < m_controlPointCount; ++i)
            curve.push_back(m_segments[i].a);
    } else {
        const u32 steps = subdivisions + 1;
        curve.reserve(size_t(m_segmentCount) * steps + 1);
        for (u32 j = 0; j < m_segmentCount; ++j)
            for (u32 k = 0; k < steps; ++k)
                curve.push_back(Evaluate(Fixed(j) + Fixed(k) / Fixed(steps)));
        // The inner loop stops short of each segment's end, so the end of the curve is added here:
        // the last point of an open spline, point 0 of a closed one.
        curve.push_back(Evaluate(Fixed(m_segmentCount)));
    }

    const GLfixed one = Fixed::kOne;
    glEnableClientState(GL_VERTEX_ARRAY);
    glLineWidthx(Fixed(2).raw);
    glColor4x(one, 0, 0, one);
    glVertexPointer(3, GL_FIXED, 0, curve.data());
    glDrawArrays(GL_LINE_STRIP, 0, GLsizei(curve.size()));

    glPointSizex(Fixed(4).raw);
    glColor4x(one, one, one, one);
    // A stride of one whole record reads the a member of each segment in place.
    glVertexPointer(3, GL_FIXED, sizeof(Segment), &m_segments[0].a);
    glDrawArrays(GL_POINTS, 0, GLsizei(m_controlPointCount));

    std::vector<Vector3> tangents;
    tangents.reserve(size_t(m_controlPointCount) * 2);
    for (u32 i = 0; i < m_controlPointCount; ++i) {
        tangents.push_back(m_segments[i].a - m_segments[i].b);
        tangents.push_back(m_segments[i].a + m_segments[i].b);
    }
    glColor4x(0, one, 0, one);
    glVertexPointer(3, GL_FIXED, 0, tangents.data());
    glDrawArrays(GL_LINES, 0, GLsizei(tangents.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace bv
