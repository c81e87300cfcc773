/*
 * Grows the dirty rectangle of a pass to cover each reported area, clipped to the 320 x 240
 * screen.
 */
#include "engine/graphics/RenderTarget.h"

namespace bv {

void RenderTarget::Invalidate(const Rectangle& area)
{
    // An empty rectangle is replaced, not merged, so its zero origin does not stretch the union:
    // after (50,50,60,60) the rectangle is that area, not 0..60.
    const bool empty = m_dirty.left == m_dirty.right || m_dirty.top == m_dirty.bottom;
    if (empty) {
        m_dirty = area;
    } else {
        m_dirty.left = Min(m_dirty.left, area.left);
        m_dirty.top = Min(m_dirty.top, area.top);
        m_dirty.right = Max(m_dirty.right, area.right);
        m_dirty.bottom = Max(m_dirty.bottom, area.bottom);
    }
    m_dirty.left = Max(m_dirty.left, Fixed(0));
    m_dirty.top = Max(m_dirty.top, Fixed(0));
    m_dirty.right = Min(m_dirty.right, Fixed(kScreenWidth));
    m_dirty.bottom = Min(m_dirty.bottom, Fixed(kScreenHeight));
}

}  // namespace bv
