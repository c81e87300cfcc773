/*
 * Gives the EX2 dialogue record its two clip names and one single-entry list, plus the tables that
 * enumerate them.
 */
#include "common/activity/a1/EX2Dialogue.h"

namespace game {

EX2Dialogue::EX2Dialogue()
    : m_sQTTV0023("QTTV0023"),
      m_sQTTL0009("QTTL0009"),
      m_QTTL0009List{&m_sQTTL0009}
{
}

const EX2Dialogue::NameMember EX2Dialogue::sm_Names[kNumNames] = {
    &EX2Dialogue::m_sQTTV0023,
    &EX2Dialogue::m_sQTTL0009,
};

const EX2Dialogue::ListMember EX2Dialogue::sm_Lists[kNumLists] = {
    &EX2Dialogue::m_QTTL0009List,
};

}  // namespace game
