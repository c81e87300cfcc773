#pragma once
// Reads whole files into memory for the texture, font, animation, level and
// model readers. No instances and no state. A loaded buffer is a byte array
// owned by the caller until it is handed back to UnloadFile; nothing is cached.

#include "engine/foundation/Types.h"

#include <string>

namespace bv {

class Loader {
public:
    Loader() = delete;

    /// The whole file in a new buffer of exactly its size (an empty file gives
    /// a 0-byte buffer, not null), and that size through size when size is not
    /// null. Null, with size left as it was, when the file cannot be opened,
    /// measured or read in full.
    [[nodiscard]] static u8* LoadFile(const std::string& path, u32* size);
    /// Frees a buffer from LoadFile; null is allowed.
    static void UnloadFile(void* buffer);
    /// The file's size in bytes; 0 when it cannot be opened or measured.
    static u32 GetFileSize(const std::string& path);
};

}  // namespace bv
