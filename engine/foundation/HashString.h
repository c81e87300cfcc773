#pragma once
// The djb2 name hash: start 5381, then hash × 33 + byte for every byte read as
// unsigned, wrapping in 32 bits. Names of sequences, points, actions, clips and
// resources are compared by it, often against constants written into the code,
// so it is fixed bit for bit.

#include "engine/foundation/Types.h"

namespace bv {

constexpr u32 kHashStart = 5381u;

constexpr u32 HashAppend(u32 hash, char c)
{
    return hash * 33u + u32(static_cast<unsigned char>(c));
}

constexpr u32 HashAppend(u32 hash, const char* text)
{
    while (*text != '\0')
        hash = HashAppend(hash, *text++);
    return hash;
}

/// Hash of a NUL-terminated text. constexpr, so fixed names can be hashed at
/// compile time and checked against the constants the code uses.
constexpr u32 HashString(const char* text)
{
    return HashAppend(kHashStart, text);
}

u32 HashBufferAppend(u32 hash, const unsigned char* data, u32 length);
u32 HashBuffer(const unsigned char* data, u32 length);

}  // namespace bv
