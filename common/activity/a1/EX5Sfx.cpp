/*
 * Fills the EX5 sound-effect record with clip names, lists of their addresses, and tables that
 * enumerate both in declaration order.
 */
#include "common/activity/a1/EX5Sfx.h"

namespace game {

// m_sSpare1 and m_SeagullList2 are not initialized here, so the first is an empty name, which is
// never played, and the second is an empty list. m_sVessaHappyBell and the other names placed in
// no list are reached only as members or through sm_Names.
EX5Sfx::EX5Sfx()
    : m_sVessaHappyBell("SFX_VessaHappyBell.ogg"),
      m_sVessaBellClick("SFX_VessaBellClick.ogg"),
      m_sSealSlide("SFX_SealSlide.ogg"),
      m_sShipwheelScaleUp("SFX_ShipwheelScaleUp.ogg"),
      m_sShipwheelScaleDown("SFX_ShipwheelScaleDown.ogg"),
      m_sSeagullUp("SFX_SeagullUp.ogg"),
      m_sSeagullDive("SFX_SeagullDive.ogg"),
      m_sSeagullWaterUp("SFX_SeagullWaterUp.ogg"),
      m_sSeagullBack("SFX_SeagullBack.ogg"),
      m_sSeagullSquawk("SFX_SeagullSquawk.ogg"),
      m_sSailUpDown("SFX_SailUpDown.ogg"),
      m_sMopSwab("SFX_MopSwab.ogg"),
      m_sPortholeOpenClose("SFX_PortholeOpenClose.ogg"),
      m_sPortholeSquirt("SFX_PortholeSquirt.ogg"),
      m_sWaterCannon("SFX_WaterCannon.ogg"),
      m_sDefaultClick("h_OROM_DefaultClickSfx_6.ogg"),
      m_BellList1{&m_sVessaBellClick},
      m_SlideList1{&m_sSealSlide},
      m_ShipwheelList1{&m_sShipwheelScaleUp},
      m_ShipwheelList2{&m_sShipwheelScaleDown},
      m_SeagullList1{&m_sSeagullDive},
      m_SailList1{&m_sSailUpDown},
      m_ClickList{&m_sDefaultClick}
{
}

// m_sSpare1 leads the table because it is declared first, even though the constructor gives it no
// value.
const EX5Sfx::NameMember EX5Sfx::sm_Names[kNumNames] = {
    &EX5Sfx::m_sSpare1,
    &EX5Sfx::m_sVessaHappyBell,
    &EX5Sfx::m_sVessaBellClick,
    &EX5Sfx::m_sSealSlide,
    &EX5Sfx::m_sShipwheelScaleUp,
    &EX5Sfx::m_sShipwheelScaleDown,
    &EX5Sfx::m_sSeagullUp,
    &EX5Sfx::m_sSeagullDive,
    &EX5Sfx::m_sSeagullWaterUp,
    &EX5Sfx::m_sSeagullBack,
    &EX5Sfx::m_sSeagullSquawk,
    &EX5Sfx::m_sSailUpDown,
    &EX5Sfx::m_sMopSwab,
    &EX5Sfx::m_sPortholeOpenClose,
    &EX5Sfx::m_sPortholeSquirt,
    &EX5Sfx::m_sWaterCannon,
    &EX5Sfx::m_sDefaultClick,
};

// m_SeagullList2 is included though it is empty, so a walk over sm_Lists must handle a list with
// no entries.
const EX5Sfx::ListMember EX5Sfx::sm_Lists[kNumLists] = {
    &EX5Sfx::m_BellList1,
    &EX5Sfx::m_SlideList1,
    &EX5Sfx::m_ShipwheelList1,
    &EX5Sfx::m_ShipwheelList2,
    &EX5Sfx::m_SeagullList1,
    &EX5Sfx::m_SeagullList2,
    &EX5Sfx::m_SailList1,
    &EX5Sfx::m_ClickList,
};

}  // namespace game
