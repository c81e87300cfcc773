/*
 * Fills the EX3 sound-effect record with clip names and seven one-entry lists built from their
 * addresses, plus tables that enumerate both in declaration order.
 */
#include "common/activity/a1/EX3Sfx.h"

namespace game {

// m_sMonkeyChatter and m_sMonkeyChatter_2 hold the same file name. m_BarrelList3 takes the address
// of the first, so list entries compared by pointer tell the two apart, while compared by value
// they do not.
EX3Sfx::EX3Sfx()
    : m_sQTTV0022("QTTV0022"),
      m_sClamCastanets("SFX_ClamCastanets.ogg"),
      m_sClamLaa("SFX_ClamLaa.ogg"),
      m_sMonkeyChatter("SFX_MonkeyChatter.ogg"),
      m_sShellSquirt("SFX_ShellSquirt.ogg"),
      m_sShellUp("SFX_ShellUp.ogg"),
      m_sShellDown("SFX_ShellDown.ogg"),
      m_sBarrelRustle("SFX_BarrelRustle.ogg"),
      m_sMonkeyChatter_2("SFX_MonkeyChatter.ogg"),
      m_sScreenTransition("SFX_ScreenTransition.ogg"),
      m_sDefaultClick("h_OROM_DefaultClickSfx_6.ogg"),
      m_QTTV0022List{&m_sQTTV0022},
      m_ClamList1{&m_sClamCastanets},
      m_ClamList2{&m_sClamLaa},
      m_BarrelList3{&m_sMonkeyChatter},
      m_TriangleShellList1{&m_sShellSquirt},
      m_ScreenTransitionList{&m_sScreenTransition},
      m_ClickList{&m_sDefaultClick}
{
}

// Eleven entries, one for each name member.
const EX3Sfx::NameMember EX3Sfx::sm_Names[kNumNames] = {
    &EX3Sfx::m_sQTTV0022,
    &EX3Sfx::m_sClamCastanets,
    &EX3Sfx::m_sClamLaa,
    &EX3Sfx::m_sMonkeyChatter,
    &EX3Sfx::m_sShellSquirt,
    &EX3Sfx::m_sShellUp,
    &EX3Sfx::m_sShellDown,
    &EX3Sfx::m_sBarrelRustle,
    &EX3Sfx::m_sMonkeyChatter_2,
    &EX3Sfx::m_sScreenTransition,
    &EX3Sfx::m_sDefaultClick,
};

// Each of these seven lists holds exactly one entry.
const EX3Sfx::ListMember EX3Sfx::sm_Lists[kNumLists] = {
    &EX3Sfx::m_QTTV0022List,
    &EX3Sfx::m_ClamList1,
    &EX3Sfx::m_ClamList2,
    &EX3Sfx::m_BarrelList3,
    &EX3Sfx::m_TriangleShellList1,
    &EX3Sfx::m_ScreenTransitionList,
    &EX3Sfx::m_ClickList,
};

}  // namespace game
