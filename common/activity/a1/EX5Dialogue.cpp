/*
 * Fills the EX5 dialogue record: each of the thirteen clip names goes into exactly one list. The
 * static tables enumerate the names and the lists in declaration order.
 */
#include "common/activity/a1/EX5Dialogue.h"

namespace game {

// Every list except m_WaterCannonList1 holds one line. That list holds four, in the order
// QTGW0007, QTGW0018, QTGW0025, QTGW0024, so an index picks by this order rather than by number:
// index 2 is QTGW0025.
EX5Dialogue::EX5Dialogue()
    : m_sQTTV0031("QTTV0031"),
      m_sQTTV0032("QTTV0032"),
      m_sQTQN0029("QTQN0029"),
      m_sQTQN0030("QTQN0030"),
      m_sQTTL0016("QTTL0016"),
      m_sQTTL0017("QTTL0017"),
      m_sQTTV0033("QTTV0033"),
      m_sQTGW0007("QTGW0007"),
      m_sQTGW0018("QTGW0018"),
      m_sQTGW0025("QTGW0025"),
      m_sQTGW0024("QTGW0024"),
      m_sQTTL0018("QTTL0018"),
      m_sQTGW0009("QTGW0009"),
      m_TaviList1{&m_sQTTV0031},
      m_TaviList2{&m_sQTTV0032},
      m_QuinList1{&m_sQTQN0029},
      m_QuinList2{&m_sQTQN0030},
      m_TolloList1{&m_sQTTL0016},
      m_TolloList2{&m_sQTTL0017},
      m_QTTV0033List{&m_sQTTV0033},
      m_WaterCannonList1{&m_sQTGW0007, &m_sQTGW0018, &m_sQTGW0025, &m_sQTGW0024},
      m_MopList1{&m_sQTTL0018},
      m_PortholeList1{&m_sQTGW0009}
{
}

// Thirteen entries, one for each string member, filling kNumNames.
const EX5Dialogue::NameMember EX5Dialogue::sm_Names[kNumNames] = {
    &EX5Dialogue::m_sQTTV0031,
    &EX5Dialogue::m_sQTTV0032,
    &EX5Dialogue::m_sQTQN0029,
    &EX5Dialogue::m_sQTQN0030,
    &EX5Dialogue::m_sQTTL0016,
    &EX5Dialogue::m_sQTTL0017,
    &EX5Dialogue::m_sQTTV0033,
    &EX5Dialogue::m_sQTGW0007,
    &EX5Dialogue::m_sQTGW0018,
    &EX5Dialogue::m_sQTGW0025,
    &EX5Dialogue::m_sQTGW0024,
    &EX5Dialogue::m_sQTTL0018,
    &EX5Dialogue::m_sQTGW0009,
};

// Ten entries, one per list, so walking sm_Lists reaches every name exactly once.
const EX5Dialogue::ListMember EX5Dialogue::sm_Lists[kNumLists] = {
    &EX5Dialogue::m_TaviList1,
    &EX5Dialogue::m_TaviList2,
    &EX5Dialogue::m_QuinList1,
    &EX5Dialogue::m_QuinList2,
    &EX5Dialogue::m_TolloList1,
    &EX5Dialogue::m_TolloList2,
    &EX5Dialogue::m_QTTV0033List,
    &EX5Dialogue::m_WaterCannonList1,
    &EX5Dialogue::m_MopList1,
    &EX5Dialogue::m_PortholeList1,
};

}  // namespace game
