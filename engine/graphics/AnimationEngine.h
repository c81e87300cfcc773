#pragma once
// The drawables of one scene layer: a list of borrowed bv::Animation
// pointers kept in ascending depth order, updated once per frame, drawn back
// to front through one shared sprite batch, with those outside the on-screen
// rectangle skipped (and told to unload what they hold off screen), and
// searched front to back for the animation under a point. Among equal depths
// the animation added first is drawn last (on top) and found first.
//
// Owns nothing but its list nodes: animations are neither deleted nor told
// when the engine goes. An animation must be removed from every engine that
// lists it before it is destroyed.
//
// Animations may be added and removed while Update and Draw walk the list,
// also from inside the walked animation's own call: the walk goes on with
// the animation it would have reached next.

#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/RenderBuffer2D.h"

#include <list>

namespace bv {

class Animation;

class AnimationEngine {
public:
    /// Empty list; both tests on; the on-screen rectangle
    /// (-1000, -1000, 32000, 32000).
    AnimationEngine();
    /// Frees the list nodes only.
    virtual ~AnimationEngine();
    AnimationEngine(const AnimationEngine&) = delete;
    AnimationEngine& operator=(const AnimationEngine&) = delete;

    void Init() {}
    /// Inserts before the first listed animation deeper than the new one's
    /// whole depth (fraction cut toward minus infinity), else at the tail.
    /// Adding an animation twice lists it twice.
    void AddAnimation(Animation* animation);
    /// Removes the first entry holding the pointer; nothing when unlisted.
    void RemoveAnimation(Animation* animation);
    bool HasAnimation(Animation* animation) const;
    /// Sorts (stable, ascending depth), then updates every animation front to back.
    void Update(u32 dt);
    /// Sets the depth and alpha tests, draws the visible animations back to
    /// front (off-screen ones unload instead), flushes the batch and leaves
    /// the depth and alpha tests off and no texture bound.
    void Draw();
    /// The first animation, front to back after a sort, whose HitTestBounds
    /// (bounds) or HitTest (otherwise) takes the point; visibility is not
    /// looked at. Null when none.
    Animation* FindAnimation(const Vector2& point, bool bounds);

    /// Owners set these between frames; the engine never changes them.
    bool m_bDepthTest;
    bool m_bAlphaTest;
    Rectangle m_onScreenRect;

    RenderBuffer2D& GetRenderBuffer() { return m_buffer; }
    u32 GetAnimationCount() const { return u32(m_animations.size()); }

private:
    typedef std::list<Animation*> List;

    /// A walk in progress: removing its cursor's animation moves the cursor
    /// on to the animation the walk reaches next. Walks nest (an animation
    /// may draw the engine that lists it), so they form a chain.
    struct Walk {
        List::iterator cursor;
        bool forward;
        bool moved;
        Walk* outer;
    };

    void Sort();

    List m_animations;
    Walk* m_pWalk;
    RenderBuffer2D m_buffer;
};

}  // namespace bv
