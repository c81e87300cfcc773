#pragma once
// The treasure room's voice-over clip names, built once: the locked line,
// the lines the room keeps but never plays, the name line of each of the 31
// collectibles (in "en-gb" the soccer ball and the football exchange their
// lines), the number lines 0 to 99 and the hundreds 1 to 9. The name-line
// list points at the record's own strings, so a record is never copied or
// moved. Read only after construction.

#include "engine/foundation/Types.h"

#include <string>
#include <vector>

namespace game {

class A6Dialogue {
public:
    static constexpr bv::u32 kNameCount = 31;
    static constexpr bv::u32 kNumberCount = 100;
    static constexpr bv::u32 kHundredCount = 10;

    /// Reads the platform locale.
    A6Dialogue();
    ~A6Dialogue();
    A6Dialogue(const A6Dialogue&) = delete;
    A6Dialogue& operator=(const A6Dialogue&) = delete;

    /// The line of a doubloon count: "QTNA0228b" for 0, else the number line
    /// of the count mod 100, empty when that is 0.
    const std::string& DoubloonLine(bv::u32 count) const;
    /// The hundreds line h (1 to 9); empty for any other.
    const std::string& HundredLine(bv::u32 h) const;
    /// The name line of a collectible (0 to 30); empty for any other.
    const std::string& NameLine(bv::u32 index) const;

    std::string m_LockedLine;
    /// Kept with the room's lines; the room plays none of them.
    std::string m_FurtherLines[5];
    /// By catalogue index, as built (the locale's exchange applied).
    std::string m_NameClips[kNameCount];
    /// Entry 0 is "QTNA0228b"; n is "QTNA0" followed by 228 + n.
    std::string m_NumberLines[kNumberCount];
    /// Entry h (1 to 9) is "QTNA0" followed by 327 + 2h; entry 0 is empty.
    std::string m_HundredLines[kHundredCount];
    /// Entry i is the name line of collectible i.
    std::vector<const std::string*> m_NameLineList;
};

}  // namespace game
