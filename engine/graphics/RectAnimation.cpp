/*
 * Draws an axis-aligned coloured rectangle. The bounding box is rebuilt from the current position
 * and size on every ConfigureVertices and ContainsPoint, and Draw refills the vertex array from it
 * each time, so setters take effect on the next call.
 */
#include "engine/graphics/RectAnimation.h"

#include "engine/graphics/RenderStats.h"

#include <GLES/gl.h>

namespace bv {

RectAnimation::RectAnimation(Fixed width, Fixed height)
    : m_color(),
      m_alpha(Fixed(1)),
      m_width(width),
      m_height(height),
      m_lineWidth(Fixed(3)),
      m_bOutline(false),
      m_left(),
      m_top(),
      m_right(),
      m_bottom(),
      m_vertices()
{
}

RectAnimation::~RectAnimation() = default;

void RectAnimation::CalculateBoundingBox()
{
    // Halves the raw 16.16 value with a shift; for a size of 10 the box runs 5 either side of the
    // centre.
    const Fixed halfW = Fixed::FromRaw(m_width.raw >> 1);
    const Fixed halfH = Fixed::FromRaw(m_height.raw >> 1);
    m_left = m_position.x - halfW;
    m_right = m_position.x + halfW;
    m_top = m_position.y - halfH;
    m_bottom = m_position.y + halfH;
}

void RectAnimation::ConfigureVertices()
{
    CalculateBoundingBox();
    const Fixed z = m_position.z;
    Fixed* v = m_vertices;
    auto put = [&v, z](Fixed x, Fixed y) {
        v[0] = x;
        v[1] = y;
        v[2] = z;
        v += 3;
    };
    // The outline repeats the first corner as a fifth vertex so the line strip closes.
    if (m_bOutline) {
        put(m_left, m_top);
        put(m_left, m_bottom);
        put(m_right, m_bottom);
        put(m_right, m_top);
        put(m_left, m_top);
    } else {
        // Filled: the triangles top-left, bottom-right, bottom-left and top-left, top-right,
        // bottom-right share one diagonal.
        put(m_left, m_top);
        put(m_right, m_bottom);
        put(m_left, m_bottom);
        put(m_left, m_top);
        put(m_right, m_top);
        put(m_right, m_bottom);
    }
}

bool RectAnimation::ContainsPoint(const Vector2& point)
{
    // Recomputed here so the test uses the current position rather than the box from the last
    // draw.
    CalculateBoundingBox();
    return m_left <= point.x && point.x <= m_right && m_top <= point.y && point.y <= m_bottom;
}

void RectAnimation::Update(u32 dt) { (void)dt; }

void RectAnimation::Draw()
{
    // An invisible rectangle makes no GL call and adds to no counter.
    if (!m_bVisible)
        return;
    ConfigureVertices();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_BLEND);
    glColor4x(m_color.x.raw, m_color.y.raw, m_color.z.raw, m_alpha.raw);
    glVertexPointer(3, GL_FIXED, 0, m_vertices);
    if (m_bOutline) {
        glLineWidthx(m_lineWidth.raw);
        glDrawArrays(GL_LINE_STRIP, 0, 5);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, 6);
        stat_num_triangles += 2;
    }
    ++stat_num_draw;
}

}  // namespace bv
