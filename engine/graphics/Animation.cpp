/*
 * Default batched draw: flush the shared batch, then draw immediately.
 */
#include "engine/graphics/Animation.h"

#include "engine/graphics/RenderBuffer2D.h"

namespace bv {

void Animation::DrawBuffered(RenderBuffer2D& buffer)
{
    buffer.Flush();
    Draw();
}

}  // namespace bv
