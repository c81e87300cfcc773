/*
 * Keeps a list of animations it does not own, in rising depth, updates it front to back and draws
 * it back to front. Each running traversal pushes a Walk record onto the m_pWalk chain.
 * RemoveAnimation, called from inside an animation's Update or Draw, moves every cursor on the
 * erased node instead of leaving it dangling. Sort runs before updates and hit tests.
 */
#include "engine/graphics/AnimationEngine.h"

#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComparer.h"
#include "engine/graphics/GLTexture.h"

#include <GLES/gl.h>

#include <algorithm>

namespace bv {

namespace {

// 0.01 in 16.16.
constexpr GLfixed kAlphaReference = 655;

}  // namespace

AnimationEngine::AnimationEngine()
    : m_bDepthTest(true),
      m_bAlphaTest(true),
      m_onScreenRect(Fixed(-1000), Fixed(-1000), Fixed(32000), Fixed(32000)),
      m_pWalk(nullptr)
{
}

AnimationEngine::~AnimationEngine() = default;

void AnimationEngine::AddAnimation(Animation* animation)
{
    // Only the whole part of the new depth counts: the arithmetic shift floors it, so 2.75 keys as
    // 2.0 and -0.5 as -1.0. The animation goes before the first entry deeper than the key, so a
    // 2.75 lands ahead of an existing 2.5; the next Sort restores exact order.
    const Fixed key = Fixed::FromRaw(s32(u32(animation->GetDepth().raw >> 16) << 16));
    List::iterator it = m_animations.begin();
    while (it != m_animations.end() && !((*it)->GetDepth() > key))
        ++it;
    m_animations.insert(it, animation);
}

void AnimationEngine::RemoveAnimation(Animation* animation)
{
    List::iterator it = std::find(m_animations.begin(), m_animations.end(), animation);
    if (it == m_animations.end())
        return;
    for (Walk* w = m_pWalk; w != nullptr; w = w->outer) {
        if (w->cursor != it)
            continue;
        // A forward walk steps to the successor. A backward walk steps to the predecessor, or to
        // end() as a stop mark when the head is erased; moved tells the loop its cursor has
        // already stepped.
        if (w->forward)
            ++w->cursor;
        else
            w->cursor = (it == m_animations.begin()) ? m_animations.end() : std::prev(it);
        w->moved = true;
    }
    m_animations.erase(it);
}

bool AnimationEngine::HasAnimation(Animation* animation) const
{
    return std::find(m_animations.begin(), m_animations.end(), animation) != m_animations.end();
}

// std::list::sort is a stable merge sort that relinks nodes (no allocation).
// Lists are nearly always in order already: one pass proves it, and a stable
// sort of an ordered list changes nothing.
void AnimationEngine::Sort()
{
    const AnimationComparer before;
    List::const_iterator it = m_animations.begin();
    if (it == m_animations.end())
        return;
    for (List::const_iterator next = std::next(it); next != m_animations.end(); it = next++)
        if (before(*next, *it)) {
            m_animations.sort(before);
            return;
        }
}

void AnimationEngine::Update(u32 dt)
{
    Sort();
    Walk walk = {m_animations.begin(), true, false, m_pWalk};
    m_pWalk = &walk;
    while (walk.cursor != m_animations.end()) {
        walk.moved = false;
        (*walk.cursor)->Update(dt);
        // When the current entry was removed, the cursor already sits on the next one.
        if (!walk.moved)
            ++walk.cursor;
    }
    m_pWalk = walk.outer;
}

void AnimationEngine::Draw()
{
    if (m_bDepthTest) {
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (m_bAlphaTest) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFuncx(GL_GREATER, kAlphaReference);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    glColor4x(Fixed::kOne, Fixed::kOne, Fixed::kOne, Fixed::kOne);
    glDisable(GL_CULL_FACE);

    if (!m_animations.empty()) {
        // Back to front: the tail holds the largest depth.
        Walk walk = {std::prev(m_animations.end()), false, false, m_pWalk};
        m_pWalk = &walk;
        for (;;) {
            walk.moved = false;
            Animation* a = *walk.cursor;
            if (a->IsVisible()) {
                // Hidden animations are skipped; visible ones outside m_onScreenRect release
                // resources instead of drawing.
                if (!a->IsOnScreen(m_onScreenRect))
                    a->UnloadOffscreenResources();
                else
                    a->DrawBuffered(m_buffer);
            }
            // After a removal the cursor holds the predecessor, which is drawn without stepping
            // again; end() means the erased node was the head.
            if (walk.moved) {
                if (walk.cursor == m_animations.end())
                    break;
                continue;
            }
            // Re-read from the list: animations added in front of this one
            // during its call are still reached.
            if (walk.cursor == m_animations.begin())
                break;
            --walk.cursor;
        }
        m_pWalk = walk.outer;
    }

    m_buffer.Flush();
    GLTexture::UnBind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
}

Animation* AnimationEngine::FindAnimation(const Vector2& point, bool bounds)
{
    Sort();
    // The walk runs front to back after sorting, so the hit with the smallest depth wins.
    for (Animation* a : m_animations)
        if (bounds ? a->HitTestBounds(point) : a->HitTest(point))
            return a;
    return nullptr;
}

}  // namespace bv
