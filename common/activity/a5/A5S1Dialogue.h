#pragma once
// The map puzzle's voice-over clip names. The scene and its question manager
// each build one and read the strings and the praise list directly, never
// changing the strings. The praise list points at the record's own strings,
// so a record is never copied or moved.

#include "engine/foundation/RandomExhaustiveList.h"
#include "engine/foundation/Types.h"

#include <string>

namespace game {

class A5S1Dialogue {
public:
    typedef bv::RandomExhaustiveList<const std::string*> LineList;

    static constexpr bv::u32 kMapCount = 3;
    static constexpr bv::u32 kPraiseCount = 3;

    A5S1Dialogue();
    ~A5S1Dialogue();
    A5S1Dialogue(const A5S1Dialogue&) = delete;
    A5S1Dialogue& operator=(const A5S1Dialogue&) = delete;
    A5S1Dialogue(A5S1Dialogue&&) = delete;
    A5S1Dialogue& operator=(A5S1Dialogue&&) = delete;

    std::string m_StylusPrompt;
    std::string m_IntroFirst;
    /// After the first line and a second's pause.
    std::string m_IntroSecond;
    /// The closing line by map, 1 to 3.
    std::string m_MapDone[kMapCount];
    /// After the map's closing line.
    std::string m_RoundDone;
    std::string m_FirstWrongAnswer;
    std::string m_SecondWrongAnswer;
    std::string m_HighlightFirst;
    std::string m_HighlightSecond;
    /// The first hint after a placement, and the idle reminder.
    std::string m_Instruction;
    std::string m_Praise[kPraiseCount];
    /// Over m_Praise in its order, unshuffled: the cursor on the first line.
    LineList m_PraiseList;
};

}  // namespace game
