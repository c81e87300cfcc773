#pragma once
// A tile animation's access to the tiles and pixels of the frame it shows,
// and the cursor with which it walks that frame's layers and tiles when it
// draws or hit-tests. Each bv::TileAnimation owns exactly one, made by
// bv::TileAnimData::GetNewFrameHolder for the data's storage kind.
//
// Cursor contract: after a successful LoadFrame (or ResetCursor), when the
// sequence has layers the cursor stands on the first layer table (layer
// index 0, tile index 0); without layers the cursor pointers are null and
// both indices -1. The caller steps through the tiles itself and moves to
// the next layer with NextLayer; a walk ends when the layer index reaches
// the sequence's layers per frame.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Types.h"
#include "engine/graphics/AnimFile.h"

namespace bv {

class GLTexture;
class TileAnimData;

class TileAnimFrame : public NoCopy {
public:
    explicit TileAnimFrame(TileAnimData* data);
    ~TileAnimFrame() override;

    /// Makes the frame current; false when it cannot be used (nothing is
    /// drawn for it).
    virtual bool LoadFrame(u16 sequence, u16 frame) = 0;
    virtual void UploadTextures() = 0;
    /// The texture to draw the frame with.
    virtual GLTexture* GetTexture() = 0;
    virtual void UnloadOffscreenResources() {}
    virtual Fixed GetTileUSize() const { return m_tileUSize; }
    virtual Fixed GetTileVSize() const { return m_tileVSize; }

    /// Puts the cursor on the first layer of the loaded frame (see the
    /// contract above); clears it when nothing is loaded.
    void ResetCursor();
    /// Moves the cursor to the next layer table; past the last one the layer
    /// index equals the layers per frame and the pointers are null.
    void NextLayer();
    /// Clears the cursor: null pointers, both indices -1.
    void ClearCursor();

    /// The sequence entry of the frame last loaded; null before the first load
    /// and after a failed one.
    const AnimFile::SequenceEntry* GetSequenceEntry() const { return m_pSequenceEntry; }
    const AnimFile::FrameEntry* GetFrameEntry() const { return m_pFrameEntry; }
    const TexFile::FrameLayer* GetCursorLayer() const { return m_pCursorLayer; }
    /// Key and tile count of the cursor layer.
    u32 GetCursorLayerKey() const;
    u32 GetCursorTileCount() const;
    /// Position (animation pixels) and texture coordinates (16.16) of tile i
    /// of the cursor layer.
    void GetTilePosition(u32 i, s16& x, s16& y) const
    {
        const u8* p = m_pCursorPositions + 4u * size_t(i);
        x = s16(AnimFile::Load16(p));
        y = s16(AnimFile::Load16(p + 2));
    }
    void GetTileCoordinates(u32 i, Fixed& u, Fixed& v) const
    {
        const u8* p = m_pCursorCoordinates + 8u * size_t(i);
        u = Fixed::FromRaw(s32(AnimFile::Load32(p)));
        v = Fixed::FromRaw(s32(AnimFile::Load32(p + 4)));
    }
    s16 GetCursorLayerIndex() const { return m_cursorLayerIndex; }
    s16 m_cursorTileIndex;

protected:
    /// Points the cursor at the layer table at p.
    void SetCursorLayer(const u8* p);

    TileAnimData* m_pData;
    /// Start of the current frame block (its first layer table).
    const u8* m_pFrameBlock;
    const TexFile::FrameLayer* m_pCursorLayer;
    const AnimFile::SequenceEntry* m_pSequenceEntry;
    const u8* m_pCursorPositions;
    const u8* m_pCursorCoordinates;
    const AnimFile::FrameEntry* m_pFrameEntry;
    s16 m_cursorLayerIndex;
    Fixed m_tileUSize;
    Fixed m_tileVSize;
};

}  // namespace bv
