/*
 * Sets every clip name at construction; the fourteen shape names are built from their index rather
 * than listed.
 */
#include "common/activity/a4/A4Dialogue.h"

namespace game {

A4Dialogue::A4Dialogue()
    : m_sTaviUnused{"QTTV0042", "QTTV0043", "QTTV0044", "QTTV0045"},
      m_sPraise{"QTTV0047", "QTTV0048", "QTTV0049", "QTTV0050"},
      m_sLastPuzzle("QTTV0046"),
      m_sGrawLine1("QTGW0017"),
      m_sGrawLine2("QTGW0018"),
      m_sFirstInstruction("QTNA0191"),
      m_sUnused("QTNA0192"),
      m_sMissReminder("QTNA0193"),
      m_sFirstWrong("QTNA0194"),
      m_sSecondWrongFits("QTNA0195"),
      m_sSecondWrongDistractor("QTNA0196"),
      m_sShowPiece("QTNA0197"),
      m_sShowArea("QTNA0198"),
      m_sHint("QTNA0199")
{
    for (bv::u32 i = 0; i < kShapeCount; ++i)
        m_sShapes[i] = "QTNA02" + std::to_string(i / 10) + std::to_string(i % 10);
}

}  // namespace game
