#pragma once
// The abstract 2D drawable: a position whose z is the depth, a visible flag,
// an update once per frame and a draw, either immediate or into the sprite
// batch of the animation engine that lists it. Owned by whoever creates it;
// engines only point at it. Game thread only.

#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class RenderBuffer2D;

class Animation : public NoCopy {
public:
    /// At (0, 0, 0), visible.
    Animation() : m_position(), m_visible(true) {}
    ~Animation() override {}

    /// Frame time in milliseconds.
    virtual void Update(u32 milliseconds) = 0;
    /// Immediate drawing.
    virtual void Draw() = 0;
    /// Flushes what the batch holds so far, then Draw.
    virtual void DrawBuffered(RenderBuffer2D& buffer);
    virtual void UnloadOffscreenResources() {}
    virtual bool IsOnScreen(const Rectangle&) const { return true; }
    virtual bool HitTest(const Vector2&) const { return false; }
    virtual bool HitTestBounds(const Vector2&) const { return false; }

    void SetVisible(bool visible) { m_visible = visible; }

    /// x and y, and z used as the depth (larger is further back).
    Vector3 m_position;
    bool m_visible;
};

}  // namespace bv
