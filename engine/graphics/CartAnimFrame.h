#pragma once
// Frame holder for streamed storage: reads (and for zlib formats inflates)
// one frame block at a time from the data's open texture file into its own
// 16-byte aligned buffer, and uploads that frame's pixels into its own
// texture, so only frames on screen take memory. A block is read only when
// the shown frame entry's stored offset changes, and uploaded only when the
// frame entry changes, or again after UnloadOffscreenResources.
//
// Refusals (LoadFrame returns false and nothing is drawn for the frame): a
// stored size above the header's bound or the buffer's capacity, a short
// read, a failed inflate, layer tables or pixels past the end of the block.
// Each is reported once through the data, which remembers the frame entry:
// later loads of that frame fail without reading. A refused load leaves the
// holder empty, never half-written: the next load of another frame reads its
// block again.

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/TileAnimFrame.h"

#include <memory>

namespace bv {

class CartAnimFrame : public TileAnimFrame {
public:
    /// Allocates the frame and packed buffers from the header's bounds and,
    /// unless the data's texture is shared, names the own texture.
    explicit CartAnimFrame(TileAnimData* data);
    /// Frees the own texture and the buffers.
    ~CartAnimFrame() override;

    bool LoadFrame(u16 sequence, u16 frame) override;
    /// Uploads the loaded frame's pixels: in place when the texture already
    /// has the frame's size, else as a new image. Nothing for a frame of
    /// width or height 0.
    void UploadTextures() override;
    GLTexture* GetTexture() override { return m_pTexture; }
    /// Forgets the loaded frame entry and frees the own texture.
    void UnloadOffscreenResources() override;

    /// Brings the frame's block into the frame buffer (sets the loaded block
    /// and the inflated size); false on a refusal.
    virtual bool LoadToBuffer(u16 sequence, u16 frame);

    /// Capacity of the frame buffer: header 0x0C, 0 when it was refused.
    u32 GetFrameBufferCapacity() const { return m_frameBufferCapacity; }

protected:
    /// zlib's uncompress without its heap: the inflater's state lives in a
    /// fixed arena, so showing a new frame allocates nothing. Null exactly
    /// when the stream inflates completely into capacity bytes; otherwise
    /// what is wrong with the block.
    static const char* Inflate(u8* out, u32 capacity, const u8* in, u32 size, u32& inflated);
    /// Forgets everything loaded: the holder is empty.
    void MakeEmpty();

    bool m_bUsesDataTexture;
    std::unique_ptr<u8[]> m_frameBufferAllocation;
    /// The first 16-byte boundary inside the allocation.
    u8* m_pFrameBuffer;
    u32 m_frameBufferCapacity;
    /// Where the last loaded block is: the frame buffer, or (texture file in
    /// memory, raw pixels) the block inside the image.
    const u8* m_pLoadedBlock;
    u32 m_inflatedSize;
    std::unique_ptr<u8[]> m_packedBuffer;
    u32 m_packedCapacity;
    GLTexture* m_pTexture;
    GLTexture m_ownTexture;
    const u8* m_pPixels;
};

}  // namespace bv
