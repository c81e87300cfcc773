/*
 * Fills the EX1 sound-effect record: the constructor gives each name member its clip file name and
 * builds each list from the addresses of those members. The two static tables enumerate every name
 * and list member, so code can walk a record without naming fields. An entry is applied as
 * record.*sm_Names[i]; the tables hold member pointers rather than addresses, so one table serves
 * any instance.
 */
#include "common/activity/a1/EX1Sfx.h"

namespace game {

// Members are initialized in declaration order, so the lists are built before m_sNestUp and
// m_sNestDown. m_SpareList is not initialized here and stays empty. m_BasketList1 alone holds
// three entries, in highlight, juggle, smile order.
EX1Sfx::EX1Sfx()
    : m_sHoop1("SFX_Hoop1.ogg"),
      m_sHoop2("SFX_Hoop2.ogg"),
      m_sFruitHighlight("SFX_FruitHighlight.ogg"),
      m_sFruitJuggle("SFX_FruitJuggle.ogg"),
      m_sFruitSmile("SFX_FruitSmile.ogg"),
      m_sSillySfx01("SFX_SillySfx01.ogg"),
      m_sSillySfx02("SFX_SillySfx02.ogg"),
      m_sSillySfx03("SFX_SillySfx03.ogg"),
      m_sSillySfx04("SFX_SillySfx04.ogg"),
      m_sSillySfx05("SFX_SillySfx05.ogg"),
      m_sVessaHappyBell("SFX_VessaHappyBell.ogg"),
      m_sDefaultClick("h_OROM_DefaultClickSfx_6.ogg"),
      m_sDrawerOpen("SFX_DrawerOpen.ogg"),
      m_sDrawerClose("SFX_DrawerClose.ogg"),
      m_sDrawer2Open("SFX_Drawer2Open.ogg"),
      m_sDrawer2Close("SFX_Drawer2Close.ogg"),
      m_sQuinBook("SFX_QuinBook"),
      m_HoopList1{&m_sHoop1},
      m_Hoop2List{&m_sHoop2},
      m_BasketList1{&m_sFruitHighlight, &m_sFruitJuggle, &m_sFruitSmile},
      m_SillySfx01List{&m_sSillySfx01},
      m_SillySfx02List{&m_sSillySfx02},
      m_SillySfx03List{&m_sSillySfx03},
      m_SillySfx04List{&m_sSillySfx04},
      m_SillySfx05List{&m_sSillySfx05},
      m_PictureList1{&m_sVessaHappyBell},
      m_ClickList{&m_sDefaultClick},
      m_sNestUp("SFX_NestUp"),
      m_sNestDown("SFX_NestDown")
{
}

// The order follows member declaration, which puts the two nest names last, after the lists; its
// 19 entries fill all kNumNames slots.
const EX1Sfx::NameMember EX1Sfx::sm_Names[kNumNames] = {
    &EX1Sfx::m_sHoop1,
    &EX1Sfx::m_sHoop2,
    &EX1Sfx::m_sFruitHighlight,
    &EX1Sfx::m_sFruitJuggle,
    &EX1Sfx::m_sFruitSmile,
    &EX1Sfx::m_sSillySfx01,
    &EX1Sfx::m_sSillySfx02,
    &EX1Sfx::m_sSillySfx03,
    &EX1Sfx::m_sSillySfx04,
    &EX1Sfx::m_sSillySfx05,
    &EX1Sfx::m_sVessaHappyBell,
    &EX1Sfx::m_sDefaultClick,
    &EX1Sfx::m_sDrawerOpen,
    &EX1Sfx::m_sDrawerClose,
    &EX1Sfx::m_sDrawer2Open,
    &EX1Sfx::m_sDrawer2Close,
    &EX1Sfx::m_sQuinBook,
    &EX1Sfx::m_sNestUp,
    &EX1Sfx::m_sNestDown,
};

// m_SpareList comes first because it is declared first, and it holds no entries.
const EX1Sfx::ListMember EX1Sfx::sm_Lists[kNumLists] = {
    &EX1Sfx::m_SpareList,
    &EX1Sfx::m_HoopList1,
    &EX1Sfx::m_Hoop2List,
    &EX1Sfx::m_BasketList1,
    &EX1Sfx::m_SillySfx01List,
    &EX1Sfx::m_SillySfx02List,
    &EX1Sfx::m_SillySfx03List,
    &EX1Sfx::m_SillySfx04List,
    &EX1Sfx::m_SillySfx05List,
    &EX1Sfx::m_PictureList1,
    &EX1Sfx::m_ClickList,
};

}  // namespace game
