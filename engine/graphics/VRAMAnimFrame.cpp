/*
 * Points a TileAnimFrame at frames whose blocks and texture the TileAnimData already holds. The
 * constructor derives tile sizes in texture coordinates, LoadFrame looks up the frame's entries
 * and resets the cursor, and GetTexture returns the data's own texture.
 */
#include "engine/graphics/VRAMAnimFrame.h"

#include "engine/graphics/TileAnimData.h"

namespace bv {

VRAMAnimFrame::VRAMAnimFrame(TileAnimData* data) : TileAnimFrame(data)
{
    const AnimFile::Header& h = data->GetHeader();
    if (h.textureWidth != 0 && h.textureHeight != 0) {
        // Only the low 8 bits of the tile size count: a 32-pixel tile in a 256-pixel texture gives
        // (32 - 0.25) / 256, about 0.124.
        m_tileUSize = (Fixed(u32(h.tileWidth & 0xFFu)) - Fixed(0.25)) / Fixed(u32(h.textureWidth));
        m_tileVSize = (Fixed(u32(h.tileHeight & 0xFFu)) - Fixed(0.25)) / Fixed(u32(h.textureHeight));
    }
}

bool VRAMAnimFrame::LoadFrame(u16 sequence, u16 frame)
{
    const TexFile::FrameLayer* block = m_pData->GetFrameLayer(sequence, frame);
    if (block == nullptr) {
        // All three pointers and the cursor are cleared, so a missing frame leaves nothing of the
        // previous one.
        m_pSequenceEntry = nullptr;
        m_pFrameEntry = nullptr;
        m_pFrameBlock = nullptr;
        ClearCursor();
        return false;
    }
    m_pSequenceEntry = m_pData->GetSequenceEntry(sequence);
    m_pFrameEntry = m_pData->GetFrameEntry(sequence, frame);
    m_pFrameBlock = reinterpret_cast<const u8*>(block);
    ResetCursor();
    return m_pData->IsVRAMReady();
}

GLTexture* VRAMAnimFrame::GetTexture() { return &m_pData->GetTexture(); }

}  // namespace bv
