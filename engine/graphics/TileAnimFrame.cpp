/*
 * Implements the layer cursor that every frame holder shares; loading frames and supplying
 * textures are pure virtual in the header. The cursor reads m_pFrameBlock and m_pSequenceEntry,
 * which start null, so ResetCursor only clears the cursor until both are set and the sequence has
 * layers. From there NextLayer steps from one layer table to the next by the size of the table
 * just read, until the layer index reaches the sequence's layers per frame.
 */
#include "engine/graphics/TileAnimFrame.h"

namespace bv {

TileAnimFrame::TileAnimFrame(TileAnimData* data)
    : m_cursorTileIndex(-1),
      m_pData(data),
      m_pFrameBlock(nullptr),
      m_pCursorLayer(nullptr),
      m_pSequenceEntry(nullptr),
      m_pCursorPositions(nullptr),
      m_pCursorCoordinates(nullptr),
      m_pFrameEntry(nullptr),
      m_cursorLayerIndex(-1)
{
}

TileAnimFrame::~TileAnimFrame() = default;

void TileAnimFrame::ClearCursor()
{
    m_pCursorLayer = nullptr;
    m_pCursorPositions = nullptr;
    m_pCursorCoordinates = nullptr;
    m_cursorLayerIndex = -1;
    m_cursorTileIndex = -1;
}

void TileAnimFrame::SetCursorLayer(const u8* p)
{
    m_pCursorLayer = reinterpret_cast<const TexFile::FrameLayer*>(p);
    // A layer table is a header of kLayerHeaderSize bytes, then 4 bytes of position per tile, then
    // 8 bytes of texture coordinates per tile.
    m_pCursorPositions = p + TexFile::kLayerHeaderSize;
    // The coordinates follow the positions directly: with 3 tiles they start 12 bytes after the
    // positions.
    m_pCursorCoordinates = m_pCursorPositions + 4u * size_t(TexFile::TileCount(m_pCursorLayer));
    m_cursorTileIndex = 0;
}

void TileAnimFrame::ResetCursor()
{
    // Without a block, a sequence entry or any layers, the cursor is cleared, so callers' layer
    // loops stop before their first pass.
    if (m_pSequenceEntry == nullptr || m_pFrameBlock == nullptr || m_pSequenceEntry->layersPerFrame == 0) {
        ClearCursor();
        return;
    }
    SetCursorLayer(m_pFrameBlock);
    m_cursorLayerIndex = 0;
}

void TileAnimFrame::NextLayer()
{
    if (m_pCursorLayer == nullptr)
        return;
    ++m_cursorLayerIndex;
    // The index is left equal to layersPerFrame and the pointers go null, which ends both loop
    // conditions the callers test.
    if (m_cursorLayerIndex >= s16(m_pSequenceEntry->layersPerFrame)) {
        m_pCursorLayer = nullptr;
        m_pCursorPositions = nullptr;
        m_pCursorCoordinates = nullptr;
        m_cursorTileIndex = -1;
        return;
    }
    // Tables lie back to back, so the next one starts LayerSize(tile count) bytes after the
    // current one.
    const u8* next = reinterpret_cast<const u8*>(m_pCursorLayer) + TexFile::LayerSize(TexFile::TileCount(m_pCursorLayer));
    SetCursorLayer(next);
}

u32 TileAnimFrame::GetCursorLayerKey() const
{
    // With no cursor layer this returns 0, not a key read through null.
    return m_pCursorLayer != nullptr ? TexFile::LayerKey(m_pCursorLayer) : 0u;
}

u32 TileAnimFrame::GetCursorTileCount() const
{
    return m_pCursorLayer != nullptr ? TexFile::TileCount(m_pCursorLayer) : 0u;
}

}  // namespace bv
