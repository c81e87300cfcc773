/*
 * Fills the map puzzle's clip names and builds the praise list over the record's own three praise
 * strings, left unshuffled.
 */
#include "common/activity/a5/A5S1Dialogue.h"

namespace game {

A5S1Dialogue::A5S1Dialogue()
    : m_StylusPrompt("QTNA0228"),
      m_IntroFirst("QTTV0051"),
      m_IntroSecond("QTTV0044"),
      m_MapDone{"QTTL0039", "QTTL0040", "QTTL0041"},
      m_RoundDone("QTTV0052"),
      m_FirstWrongAnswer("QTNA0194"),
      m_SecondWrongAnswer("QTNA0215"),
      m_HighlightFirst("QTNA0216"),
      m_HighlightSecond("QTNA0198"),
      m_Instruction("QTNA0217"),
      m_Praise{"QTQN0049", "QTQN0050", "QTQN0051"}
{
    // The praise comes in the listed order.
    m_PraiseList.shuffle = false;
    // The list holds addresses of these members, so it is valid only while this record lives.
    for (const std::string& line : m_Praise)
        m_PraiseList.Add(&line);
    m_PraiseList.Finalize();
}

A5S1Dialogue::~A5S1Dialogue() = default;

}  // namespace game
