#pragma once
// The counting activity's voice-over clip names, built once by the
// constructor and never changed. The speaker is in the prefix: "QTNA" the
// narrator, "QTTV" the hero, "QTQN" the heroine, "QTTL" the third crew
// member. The scene and every round record hold a copy each.

#include "engine/foundation/Types.h"

#include <string>

namespace game {

class A8Dialogue {
public:
    /// Entries in each numbered list.
    static constexpr bv::u32 kLineCount = 10;

    A8Dialogue();
    ~A8Dialogue();

    std::string m_sOutroIntro;             // "QTTV0001"
    std::string m_sOutroIntroAllTreasure;  // "QTTV0002"
    std::string m_sHeroIntroEnd;           // "QTTV0004"
    std::string m_sRockHoppingIntro;       // "QTQN0001"
    std::string m_sGemIntro;               // "QTQN0016"
    std::string m_sGemIntroUnused;         // "QTQN0017"
    std::string m_sHeroineIntroEnd;        // "QTQN0002"
    std::string m_sBubbleIntro;            // "QTTL0001"
    std::string m_sCrewIntroUnused;        // "QTTL0002"
    std::string m_sDubloonIntro;           // "QTTL0007"
    std::string m_sCrewIntroEnd;           // "QTTL0003"
    std::string m_sTangramIntro;           // "QTTV0003"
    std::string m_sDubloonReminder;        // "QTNA0100"
    std::string m_sBackReminder;           // "QTNA0113"
    std::string m_sGemReminder;            // "QTNA0112"

    /// Entry i says the number i + 1.
    std::string m_HeroCount[kLineCount];
    /// Entry i says a total of i + 2.
    std::string m_HeroTotal[kLineCount];
    std::string m_CrewCount[kLineCount];
    /// Never filled, never read.
    std::string m_Unused[kLineCount];
    std::string m_HeroineCount[kLineCount];
    std::string m_HeroineTotal[kLineCount];
};

}  // namespace game
