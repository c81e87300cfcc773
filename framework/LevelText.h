#pragma once
// Reading helpers shared by the world's level-element readers. Level text is
// outside input: counts are checked against what is left of the text before
// room is reserved, values are read wide and range-checked, and long words
// are read whole (so the stream stays in step) but kept to their first 31
// characters.

#include "engine/foundation/Types.h"

#include <sstream>
#include <string>

namespace bvfw {

/// The longest word a level element keeps.
constexpr size_t kLevelWordLength = 31;

/// One word; false when none could be read. A longer word is cut to
/// kLevelWordLength with one diagnostic line naming what.
bool ReadLevelWord(std::istream& in, std::string& word, const char* what);
/// A 32-bit value written signed or unsigned ("long" or "unsigned" in the
/// level text), kept as its 32 bits; false (stream failed) when it does not
/// fit in 32 bits.
bool ReadLevelValue(std::istream& in, bv::u32& value);
/// A signed 32-bit number; false (stream failed) when it does not fit.
bool ReadLevelInt(std::istream& in, bv::s32& value);
/// Whether count records of numbersEach numbers can still follow: every
/// number takes at least one character and one separator.
bool LevelCountFits(std::istringstream& in, bv::u64 count, bv::u64 numbersEach);

}  // namespace bvfw
