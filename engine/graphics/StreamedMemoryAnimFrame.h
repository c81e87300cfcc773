#pragma once
// Frame holder for streamed storage whose whole texture file is held in
// memory by the data: raw blocks are used where they lie in the image (no
// copy), zlib blocks are inflated from the image into the frame buffer.

#include "engine/graphics/CartAnimFrame.h"

namespace bv {

class StreamedMemoryAnimFrame : public CartAnimFrame {
public:
    explicit StreamedMemoryAnimFrame(TileAnimData* data) : CartAnimFrame(data) {}

    /// False when the stored size is above the header's bound, the block lies
    /// past the end of the image, or inflating fails.
    bool LoadToBuffer(u16 sequence, u16 frame) override;
};

}  // namespace bv
