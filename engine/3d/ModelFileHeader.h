#pragma once
// The 84-byte header at the start of a mesh model file (".mmd"), exactly as
// stored: little-endian 32-bit fields, offsets from the file start (0 = none).
// Read in place from the loaded image; offsets are resolved beside the image.

#include "engine/foundation/Types.h"

#include <cstddef>

namespace bv {

struct ModelFileHeader {
    char magic[8];  ///< "BV3DMESH"; not checked
    u32 unused8;
    u32 materialCount;
    u32 materialOffset;
    /// One u32 content hash per material; not read at run time.
    u32 materialHashOffset;
    u32 meshCount;
    u32 meshOffset;
    u32 sequenceCount;
    u32 sequenceOffset;
    u32 keyFrameCount;
    u32 keyFrameOffset;
    /// The size of one cache slot; no key frame's data may be larger.
    u32 maxKeyFrameDataSize;
    u32 unused52;
    u32 unused56;
    u32 unused60;
    u32 unused64;
    /// Bytes after the header that stay resident when the file is streamed.
    u32 staticSize;
    /// An offset the engine does not read.
    u32 imageOffset;
    u32 unused76;
    /// Marked offsets below this lie in the static part; key-frame data that
    /// may be streamed starts here.
    u32 streamedDataStart;
};
static_assert(sizeof(ModelFileHeader) == 84, "stored layout");
static_assert(offsetof(ModelFileHeader, maxKeyFrameDataSize) == 48, "stored layout");
static_assert(offsetof(ModelFileHeader, streamedDataStart) == 80, "stored layout");

}  // namespace bv
