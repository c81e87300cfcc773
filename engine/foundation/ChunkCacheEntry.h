#pragma once
// One cache slot of a bv::StreamedFile.

#include "engine/foundation/Types.h"

namespace bv {

struct ChunkCacheEntry {
    /// The chunk the slot holds; 0xFFFFFFFF when it holds none.
    u32 chunkIndex;
    /// The cached chunk's unpacked size.
    u32 size;
    /// The slot's bytes, inside the file's slot block.
    u8* data;
    /// Users of the cached chunk; 0 = the slot may be taken for another chunk.
    u32 refCount;
};

}  // namespace bv
