#pragma once

#include <cstddef>
#include <cstdint>

namespace bvfw {

/// One word of the curriculum word list, as kept in memory and, one after
/// another in list order, as the curriculum file "CYOData.bin" stores it
/// (little-endian, no header). Built zeroed, so unused text bytes are 0. A
/// text that fills its field has no terminator: read it with its field's
/// length as the bound.
struct CYOStoreData {
    /// At most 15 characters of the word.
    char word[15];
    /// At most 100 characters of the word's voice clip name.
    char audio[100];
    uint8_t padding;
    /// The word's position in the platform list.
    uint32_t index;
    /// Correct spellings so far; at most the completion parameter.
    uint32_t correctCount;
    /// The platform list's status when the records were built; 1 once mastered here.
    uint32_t status;
};

static_assert(sizeof(CYOStoreData) == 128, "stored layout");
static_assert(offsetof(CYOStoreData, audio) == 15, "stored layout");
static_assert(offsetof(CYOStoreData, padding) == 115, "stored layout");
static_assert(offsetof(CYOStoreData, index) == 116, "stored layout");
static_assert(offsetof(CYOStoreData, correctCount) == 120, "stored layout");
static_assert(offsetof(CYOStoreData, status) == 124, "stored layout");
// The records are written and read as they lie in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the curriculum file is little-endian");

}  // namespace bvfw
