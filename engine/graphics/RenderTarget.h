#pragma once
// 2D drawing into a texture on hardware without frame-buffer objects: the
// pass draws to the frame buffer as usual, reports each drawn area, and on
// UnBind the drawn rectangle of the frame buffer is copied into the texture.
// The texture belongs to the caller and should cover the 320 x 240 screen
// (a 512 x 256 texture comes back texel for texel). The target itself is
// owned by its user (the paint canvas around each painting pass, the screen
// transition). Game thread only.
//
// Calling order: Bind, drawing with Invalidate for each drawn area, UnBind.

#include "engine/foundation/Rectangle.h"
#include "engine/platform/RenderTarget_pf.h"

namespace bv {

class GLTexture;

class RenderTarget : public RenderTarget_pf {
public:
    static constexpr int32_t kScreenWidth = 320;
    static constexpr int32_t kScreenHeight = 240;

    RenderTarget() : m_pTarget(nullptr) {}
    ~RenderTarget() override {}

    /// Opens a pass: empties the dirty rectangle and draws the texture's
    /// current contents over the screen so drawing continues on top of them.
    void Bind(GLTexture* texture, bool depthTest);
    /// Grows the dirty rectangle by area, kept within the screen.
    void Invalidate(const Rectangle& area);
    /// Copies the dirty rectangle (in up to four power-of-two pieces) into
    /// the texture and closes the pass; nothing is copied when it is empty.
    void UnBind();

    /// The texture of the open pass; null when none is open.
    GLTexture* GetTarget() const { return m_pTarget; }

private:
    GLTexture* m_pTarget;
};

}  // namespace bv
