/*
 * Implements the level-text readers; each number is read into a wider type, so an out-of-range
 * value fails the stream instead of wrapping.
 */
#include "framework/LevelText.h"

#include "engine/foundation/AutomationPrintf.h"

#include <cstdint>

namespace bvfw {

bool ReadLevelWord(std::istream& in, std::string& word, const char* what)
{
    if (!(in >> word))
        return false;
    if (word.size() > kLevelWordLength) {
        bv::AutomationPrintf("LEVEL: %s of %llu characters cut to %u", what, static_cast<unsigned long long>(word.size()),
                             unsigned(kLevelWordLength));
        word.resize(kLevelWordLength);
    }
    return true;
}

bool ReadLevelValue(std::istream& in, bv::u32& value)
{
    long long wide = 0;
    if (!(in >> wide))
        return false;
    // Negative values keep their two's-complement bits: -1 is stored as 0xFFFFFFFF.
    if (wide < INT32_MIN || wide > static_cast<long long>(UINT32_MAX)) {
        in.setstate(std::ios::failbit);
        return false;
    }
    value = bv::u32(static_cast<unsigned long long>(wide));
    return true;
}

bool ReadLevelInt(std::istream& in, bv::s32& value)
{
    long long wide = 0;
    if (!(in >> wide))
        return false;
    if (wide < INT32_MIN || wide > INT32_MAX) {
        in.setstate(std::ios::failbit);
        return false;
    }
    value = bv::s32(wide);
    return true;
}

bool LevelCountFits(std::istringstream& in, bv::u64 count, bv::u64 numbersEach)
{
    // A negative count of characters left counts as no room. Example: 3 records of 2 numbers need
    // 12 <= left + 1, i.e. 11 characters such as "1 2 3 4 5 6", since the last number needs no
    // separator.
    const std::streamsize left = in.rdbuf()->in_avail();
    // count < 2^32 and numbersEach is small: the product cannot wrap.
    return left >= 0 && count * numbersEach * 2 <= bv::u64(left) + 1;
}

}  // namespace bvfw
