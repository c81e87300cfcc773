#pragma once
// Records of the tile-animation control file ".anim", exactly as stored:
// little-endian, 32-bit offsets from the file start, no magic.
//
//   Header            36 bytes at offset 0
//   layer table       layer count x LayerEntry (8 bytes)
//   sequence table    sequence count x SequenceEntry (16 bytes)
//   per sequence, in table order:
//     frame table     F x FrameEntry (12 bytes)
//     point series    P x {u32 name hash, F x (i16 x, i16 y)}
//     rect series     R x {u32 name hash, F x (i16 left, top, right, bottom)}
//     callback series C x {u32 name hash, F x u32 value}
//
// Every record size is a multiple of 4, so records inside a loaded image sit
// on 4-byte boundaries; their fields are still read through memcpy-based
// loads, since blocks of the texture file may start anywhere.

#include "engine/foundation/Types.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "file records are read in host order");

namespace bv {

/// Pixel formats of tile-animation textures (stored value of header 0x22).
enum TADTexFormat : u8 {
    eTAD_RGBA8_A = 1,
    eTAD_RGBA8_B = 3,
    eTAD_RGBA8_C = 4,
    eTAD_RGBA8_D = 5,
    eTAD_RGBA5551 = 20,
    eTAD_RGBA4444 = 21,
    eTAD_RGBA8_E = 22,
    eTAD_RGBA5551_Zlib = 40,
    eTAD_RGBA4444_Zlib = 41,
    eTAD_LA8_Zlib = 42,
};

/// A point series record: the name hash, then one (x, y) pair of i16 per frame.
struct PointSeries {
    u32 nameHash;
};
/// A rectangle series record: the name hash, then (left, top, right, bottom) i16 per frame.
struct RectSeries {
    u32 nameHash;
};
/// A callback series record: the name hash, then one u32 value per frame.
struct CallbackSeries {
    u32 nameHash;
};

namespace AnimFile {

/// Storage kinds (header 0x23).
constexpr u8 kStorageStreamed = 0;
constexpr u8 kStorageResident = 2;

/// The value of both coordinates of a point absent on a frame, and of all
/// four of an absent rectangle.
constexpr s16 NIL_POINT_ENTRY = -32768;
constexpr s16 NIL_RECT_ENTRY = -32768;

struct Header {
    u32 unused0;
    /// Inflated size of the whole texture file (resident storage, zlib format).
    u32 inflatedTexSize;
    /// Largest stored (packed) frame block of the texture file.
    u32 maxStoredFrameSize;
    /// Largest inflated frame block.
    u32 maxInflatedFrameSize;
    u32 sequenceCount;
    /// Pixels inside the (inflated) texture file, resident storage.
    u32 pixelOffset;
    u16 layerCount;
    u16 textureWidth;
    u16 textureHeight;
    /// Only the low 8 bits of the two tile sizes are used.
    u16 tileWidth;
    u16 tileHeight;
    u8 pixelFormat;
    u8 storage;
};
static_assert(sizeof(Header) == 36, "stored layout");

struct LayerEntry {
    /// Hash of the layer name.
    u32 key;
    /// 16.16.
    s32 defaultDepth;
};
static_assert(sizeof(LayerEntry) == 8, "stored layout");

struct SequenceEntry {
    u32 nameHash;
    u32 unused4;
    /// Sizes use all 32 bits; frame numbers are 16-bit.
    u32 frameCount;
    u8 layersPerFrame;
    u8 pointSeriesCount;
    u8 rectSeriesCount;
    u8 callbackSeriesCount;
};
static_assert(sizeof(SequenceEntry) == 16, "stored layout");

struct FrameEntry {
    /// Frame block in the texture file.
    u32 offset;
    u32 storedSize;
    /// The frame's own texture size (streamed storage).
    u16 width;
    u16 height;
};
static_assert(sizeof(FrameEntry) == 12, "stored layout");

/// Where one sequence's four arrays start in the control image; computed at
/// load, never stored.
struct SequenceData {
    const FrameEntry* frames;
    const PointSeries* points;
    const RectSeries* rects;
    const CallbackSeries* callbacks;
};

inline u16 Load16(const void* p)
{
    u16 v;
    std::memcpy(&v, p, 2);
    return v;
}
inline u32 Load32(const void* p)
{
    u32 v;
    std::memcpy(&v, p, 4);
    return v;
}

/// Bytes of one series record of F frames.
constexpr u64 PointSeriesSize(u64 frames) { return 4u + 4u * frames; }
constexpr u64 RectSeriesSize(u64 frames) { return 4u + 8u * frames; }
constexpr u64 CallbackSeriesSize(u64 frames) { return 4u + 4u * frames; }

/// The (x, y) of frame f of a point series.
inline void ReadPoint(const PointSeries* s, u32 f, s16& x, s16& y)
{
    const u8* p = reinterpret_cast<const u8*>(s) + 4u + 4u * size_t(f);
    x = s16(Load16(p));
    y = s16(Load16(p + 2));
}
/// The (left, top, right, bottom) of frame f of a rectangle series.
inline void ReadRect(const RectSeries* s, u32 f, s16 out[4])
{
    const u8* p = reinterpret_cast<const u8*>(s) + 4u + 8u * size_t(f);
    for (int i = 0; i < 4; ++i)
        out[i] = s16(Load16(p + 2 * i));
}
/// The value of frame f of a callback series.
inline u32 ReadCallback(const CallbackSeries* s, u32 f)
{
    return Load32(reinterpret_cast<const u8*>(s) + 4u + 4u * size_t(f));
}

}  // namespace AnimFile

namespace TexFile {

/// One layer table of a frame block: u32 layer key, u32 tile count N, N tile
/// positions (i16 x, i16 y), N texture coordinates (16.16 u, v). Blocks may
/// start at any byte: read the fields with AnimFile::Load16 / Load32.
struct FrameLayer {
    u8 bytes[8];
};
static_assert(sizeof(FrameLayer) == 8, "the fixed part of a layer table");

constexpr u32 kLayerHeaderSize = 8;
constexpr u32 kTileSize = 12;

inline u32 LayerKey(const FrameLayer* l) { return AnimFile::Load32(l->bytes); }
inline u32 TileCount(const FrameLayer* l) { return AnimFile::Load32(l->bytes + 4); }
/// Bytes of a layer table of n tiles.
constexpr u64 LayerSize(u64 tiles) { return kLayerHeaderSize + kTileSize * tiles; }

}  // namespace TexFile

}  // namespace bv
