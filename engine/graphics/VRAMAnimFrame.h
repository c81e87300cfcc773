#pragma once
// Frame holder for resident storage: the frame blocks and the texture are
// the data's, loaded whole at construction, so a frame load only points the
// cursor into the data's texture image.

#include "engine/graphics/TileAnimFrame.h"

namespace bv {

class VRAMAnimFrame : public TileAnimFrame {
public:
    /// Tile sizes in texture coordinates: (tile size - 0.25) / texture size,
    /// 0 when the texture has no width or height.
    explicit VRAMAnimFrame(TileAnimData* data);

    /// False when the frame does not exist or the data has no usable texture
    /// image (a refused or missing texture file).
    bool LoadFrame(u16 sequence, u16 frame) override;
    void UploadTextures() override {}
    GLTexture* GetTexture() override;
};

}  // namespace bv
