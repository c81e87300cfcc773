/*
 * Runtime form of the same hash over a byte buffer; HashBuffer starts it from kHashStart.
 */
#include "engine/foundation/HashString.h"

namespace bv {

u32 HashBufferAppend(u32 hash, const unsigned char* data, u32 length)
{
    for (u32 i = 0; i < length; ++i)
        hash = hash * 33u + data[i];
    return hash;
}

u32 HashBuffer(const unsigned char* data, u32 length)
{
    return HashBufferAppend(kHashStart, data, length);
}

}  // namespace bv
