/*
 * Builds every voice-over clip name of the counting activity once: the single lines come from the
 * initializer list, and one loop fills five numbered lists, each entry a speaker prefix followed
 * by a running number.
 */
#include "common/activity/a8/A8Dialogue.h"

#include <sstream>

namespace game {

namespace {

// Appends the number in decimal with no padding, so ("QTTV00", 73) gives "QTTV0073".
std::string Numbered(const char* prefix, bv::u32 number)
{
    std::ostringstream name;
    name << prefix << number;
    return name.str();
}

}  // namespace

A8Dialogue::A8Dialogue()
    : m_sOutroIntro("QTTV0001"),
      m_sOutroIntroAllTreasure("QTTV0002"),
      m_sHeroIntroEnd("QTTV0004"),
      m_sRockHoppingIntro("QTQN0001"),
      m_sGemIntro("QTQN0016"),
      m_sGemIntroUnused("QTQN0017"),
      m_sHeroineIntroEnd("QTQN0002"),
      m_sBubbleIntro("QTTL0001"),
      m_sCrewIntroUnused("QTTL0002"),
      m_sDubloonIntro("QTTL0007"),
      m_sCrewIntroEnd("QTTL0003"),
      m_sTangramIntro("QTTV0003"),
      m_sDubloonReminder("QTNA0100"),
      m_sBackReminder("QTNA0113"),
      m_sGemReminder("QTNA0112")
{
    // The prefixes carry the zeros that keep every name four digits long.
    for (bv::u32 i = 0; i < kLineCount; ++i) {
        m_HeroCount[i] = Numbered("QTTV00", 73 + i);
        // With i = 4 the name is "QTTV000" + 9, giving "QTTV0009"; with i = 5 the shorter prefix
        // gives "QTTV0010".
        m_HeroTotal[i] = Numbered(i < 5 ? "QTTV000" : "QTTV00", 5 + i);
        m_CrewCount[i] = Numbered("QTTL00", 89 + i);
        m_HeroineCount[i] = Numbered("QTQN00", 68 + i);
        // The prefix changes at i = 7, where 3 + i first has two digits: i = 6 gives "QTQN0009"
        // and i = 7 gives "QTQN0010".
        m_HeroineTotal[i] = Numbered(i < 7 ? "QTQN000" : "QTQN00", 3 + i);
    }
}

A8Dialogue::~A8Dialogue() = default;

}  // namespace game
