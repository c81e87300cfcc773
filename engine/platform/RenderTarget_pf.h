#pragma once
// Platform half of bv::RenderTarget: the rectangle of the frame buffer that
// the open pass has drawn over, in screen pixels (16.16). Empty when left
// equals right or top equals bottom.

#include "engine/foundation/Rectangle.h"

namespace bv {

class RenderTarget_pf {
public:
    virtual ~RenderTarget_pf() {}

    const Rectangle& GetDirtyRect() const { return m_dirty; }

protected:
    RenderTarget_pf() : m_dirty() {}

    Rectangle m_dirty;
};

}  // namespace bv
