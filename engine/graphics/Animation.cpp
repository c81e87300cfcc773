#include "engine/graphics/Animation.h"

#include "engine/graphics/RenderBuffer2D.h"

namespace bv {

void Animation::DrawBuffered(RenderBuffer2D& buffer)
{
    // What is batched so far lies behind this animation: it reaches the screen first.
    buffer.Flush();
    Draw();
}

}  // namespace bv
