#pragma once
// The abstract 2D drawable: a position whose z is the depth (larger is
// further back), a visible flag, an update once per frame and a draw, either
// immediate through OpenGL ES or into the shared sprite batch of the
// bv::AnimationEngine that lists it. Tile animations, text surfaces and
// rectangle animations derive from it. Owned by whoever made it; engines
// only list it, and it must be removed from every engine before deletion.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class RenderBuffer2D;

class Animation : public NoCopy {
public:
    Animation() : m_position(), m_bVisible(true) {}
    ~Animation() override {}

    /// dt: the frame time in milliseconds.
    virtual void Update(u32 dt) = 0;
    /// Immediate drawing.
    virtual void Draw() = 0;
    /// Flushes the batch (so everything batched so far reaches the screen
    /// first), then Draw().
    virtual void DrawBuffered(RenderBuffer2D& buffer);
    virtual void UnloadOffscreenResources() {}
    virtual bool IsOnScreen(const Rectangle&) const { return true; }
    virtual bool HitTest(const Vector2&) const { return false; }
    virtual bool HitTestBounds(const Vector2&) const { return false; }

    void SetVisible(bool visible) { m_bVisible = visible; }
    bool IsVisible() const { return m_bVisible; }
    /// (x, y, depth).
    const Vector3& GetPosition() const { return m_position; }
    Fixed GetDepth() const { return m_position.z; }

protected:
    /// x, y and the depth in z; (0, 0, 0) at construction.
    Vector3 m_position;
    bool m_bVisible;
};

}  // namespace bv
