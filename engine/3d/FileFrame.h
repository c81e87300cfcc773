#pragma once
// One key-frame cache slot of a streamed bv::ModelFile. Lives only in memory.

#include "engine/foundation/Types.h"

namespace bv {

struct FileFrame {
    /// File offset of the key-frame data the slot holds; 0 when it holds
    /// none (no key frame's data starts inside the header).
    u32 fileOffset;
    /// Bytes of that data.
    u32 size;
    /// The slot's bytes, inside the file's slot block.
    u8* data;
    /// Users of the held key frame; 0 = the slot may be taken.
    s32 users;
};

}  // namespace bv
