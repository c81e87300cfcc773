/*
 * Pins the engine's string hash: start at 5381, then multiply by 33 and add each byte as unsigned,
 * all in 32 bits. The static_asserts check the constant-expression form at compile time. The table
 * drives the run-time string, buffer and append forms against the same values. The remaining tests
 * cover high bytes, 32-bit wrap, continuing a hash by appending, empty input and embedded zeros.
 */
#include "engine/foundation/HashString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The constant form must agree with the values written into the code.
static_assert(bv::HashString("") == 5381u, "empty text is the start value");
// One step of the recurrence: 5381 × 33 + 97 = 177670.
static_assert(bv::HashString("a") == 177670u, "one letter");
static_assert(bv::HashString("CurrentSequence") == 0xB88B88E1u, "current-sequence name");
static_assert(bv::HashString("_bounds") == 0x8150602Fu, "bounds series name");
static_assert(bv::HashString("index") == 0x0FA9159Du, "");
static_assert(bv::HashString("enable") == 0xFB7573ACu, "");
static_assert(bv::HashString("id") == 0x00597832u, "");
static_assert(bv::HashString("run") == 0x0B88A75Au, "");
// Appending continues from an earlier hash, so hashing in pieces equals hashing the whole text.
static_assert(bv::HashAppend(bv::HashString("Current"), "Sequence") == bv::HashString("CurrentSequence"), "");
static_assert(bv::HashString("\xff") == 5381u * 33u + 255u, "bytes count as unsigned");

struct Known {
    const char* text;
    bv::u32 hash;
};

// Each entry must hash the same way through all three run-time forms. A change to the recurrence
// would break the constants written elsewhere.
const Known kKnown[] = {
    {"", 5381u},
    {"a", 177670u},
    {"CurrentSequence", 0xB88B88E1u},
    {"_bounds", 0x8150602Fu},
    {"index", 0x0FA9159Du},
    {"enable", 0xFB7573ACu},
    {"id", 0x00597832u},
    {"run", 0x0B88A75Au},
    // Names whose hashes other parts of the code write as constants.
    {"Collision", 0x5C651AB1u},
    {"Feet", 0x7C852D29u},
    {"SoundFX", 0x0451252Cu},
    {"StateMarkers", 0x3DBD58FBu},
    {"VolumeTrigger", 0x8F023BD1u},
    {"SpawnPoint", 0xCF4E0D38u},
    {"pathId", 0x143D743Fu},
    {"height", 0x01D688DEu},
};

// Cast for the buffer forms, which take unsigned bytes and an explicit length.
const unsigned char* Bytes(const char* s)
{
    return reinterpret_cast<const unsigned char*>(s);
}

TEST(HashString, RunTimeFormsMatchKnownConstants)
{
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.text);
        // Through a run-time pointer so the non-constant path is the one tested.
        const std::string text(k.text);
        EXPECT_EQ(bv::HashString(text.c_str()), k.hash);
        // HashBuffer takes its length from size(), so for these texts it hashes the same bytes as
        // the zero-terminated form.
        EXPECT_EQ(bv::HashBuffer(Bytes(text.c_str()), bv::u32(text.size())), k.hash);
        EXPECT_EQ(bv::HashAppend(bv::kHashStart, text.c_str()), k.hash);
    }
}

TEST(HashString, HighBytesCountAsUnsigned)
{
    // 5381 × 33 = 177573; a signed char would subtract instead of add.
    EXPECT_EQ(bv::HashString("\x80"), 177573u + 128u);
    EXPECT_EQ(bv::HashString("\xff"), 177573u + 255u);
    const unsigned char high[] = {0xC3, 0xA9};
    EXPECT_EQ(bv::HashBuffer(high, 2), bv::HashString("\xC3\xA9"));
    // HashAppend also takes a single char: 177573 + 255 = 177828, the same as the one-byte string
    // "\xff".
    EXPECT_EQ(bv::HashAppend(5381u, char(0xFF)), 177828u);
}

TEST(HashString, WrapsInThirtyTwoBits)
{
    // 64-bit oracle reduced mod 2^32 after each step.
    const std::string text(200, '\xFE');
    // The oracle masks to 32 bits after every step. 200 bytes of 0xFE overflow many times over.
    uint64_t h = 5381;
    for (unsigned char c : text)
        h = (h * 33 + c) & 0xFFFFFFFFu;
    EXPECT_EQ(bv::HashString(text.c_str()), bv::u32(h));
}

TEST(HashString, AppendingContinuesTheHash)
{
    const bv::u32 head = bv::HashString("Tavi");
    EXPECT_EQ(bv::HashAppend(head, "Idle"), bv::HashString("TaviIdle"));
    // Appending one char continues the hash just as appending a one-letter string would.
    EXPECT_EQ(bv::HashAppend(head, '_'), bv::HashString("Tavi_"));
    EXPECT_EQ(bv::HashBufferAppend(head, Bytes("Idle"), 4), bv::HashString("TaviIdle"));
}

TEST(HashString, EmptyInputsLeaveTheHashUnchanged)
{
    // A null buffer with length 0 is accepted and gives the start value.
    EXPECT_EQ(bv::HashBuffer(nullptr, 0), 5381u);
    // A length of 0 ignores the bytes, and an empty string appends nothing, whatever the starting
    // hash.
    EXPECT_EQ(bv::HashBufferAppend(0xDEADBEEFu, Bytes("xyz"), 0), 0xDEADBEEFu);
    EXPECT_EQ(bv::HashAppend(0xDEADBEEFu, ""), 0xDEADBEEFu);
}

TEST(HashString, BufferHashesEmbeddedZeros)
{
    const unsigned char withZero[] = {'a', 0, 'b'};
    // HashBuffer hashes past the zero byte, unlike the string form. With length 1 it stops at 'a'.
    EXPECT_NE(bv::HashBuffer(withZero, 3), bv::HashString("a"));
    EXPECT_EQ(bv::HashBuffer(withZero, 1), bv::HashString("a"));
}

}  // namespace
