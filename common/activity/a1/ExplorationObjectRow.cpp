/*
 * Holds the object rows of the five exploration screens as one constant array per screen,
 * published through ExplorationObjectRow::sm_Screens with each array's length in sm_ScreenSizes. A
 * loader reaches screen i's rows as sm_Screens[i][0] up to sm_Screens[i][sm_ScreenSizes[i] - 1].
 * The header makes that order both creation order and list order, so moving a row changes both.
 * Each ListRef is a record plus an index into that record's list enumeration. The comment above a
 * row names, slot by slot, the list each reference reaches. Nothing here is written at run time.
 */
#include "common/activity/a1/ExplorationObjectRow.h"

namespace game {

namespace {

// Short alias that keeps each row readable. Rows that give fewer than three ListRefs leave the
// remaining slots value-initialized to {eNavigation, 0}. That is the same value as a real
// reference to navigation list 0 (EX1_Kivvet's first slot), so only the row's list kind tells them
// apart. EX1 is screen 0, so its only arrow is EX1_Next.
typedef ExplorationObjectRow Row;

// Above each row, the list members its references stand for.

const Row kEX1[] = {
    // m_ArrowList
    {"EX1_Next", Row::eArrow, 1, -1, "A1_Clickables",
     {{Row::eNavigation, 12}}, Row::eNoHandle, false},
    // m_TreasureRoomList
    {"EX1_TreasureRoom", Row::ePortal, 2, 4, "A1_Clickables_EX1_Group3",
     {{Row::eNavigation, 8}}, Row::eTreasureRoom, false},
    // m_EX1KivvetList; m_ClickList; m_ClickList
    {"EX1_Kivvet", Row::eAnimated, 3, 1, "A1_Clickables_EX1_Group1",
     {{Row::eNavigation, 0}, {Row::eSfx, 10}, {Row::eSfx, 10}}, Row::eKivvet, false},
    // m_BookList1; m_ClickList; m_ClickList
    {"EX1_Book", Row::eAnimated, 4, 1, "A1_Clickables_EX1_Group3",
     {{Row::eDialogue, 17}, {Row::eSfx, 10}, {Row::eSfx, 10}}, Row::eNoHandle, false},
    // m_BasketList1; m_BasketList2; m_BasketList3
    {"EX1_Basket", Row::eAnimated, 4, 3, "A1_Clickables_EX1_Group2",
     {{Row::eSfx, 3}, {Row::eDialogue, 13}, {Row::eDialogue, 14}}, Row::eNoHandle, false},
    // m_TaviList1; m_TaviList2; m_ClickList
    {"EX1_Tavi", Row::eAnimated, 3, 2, "A1_Clickables_EX1_Tavi",
     {{Row::eDialogue, 0}, {Row::eDialogue, 1}, {Row::eSfx, 10}}, Row::eTavi, false},
    // m_HoopList1; m_HoopList2; m_ClickList
    {"EX1_Hoop", Row::eAnimated, 4, 2, "A1_Clickables_EX1_Group1",
     {{Row::eSfx, 1}, {Row::eDialogue, 8}, {Row::eSfx, 10}}, Row::eNoHandle, false},
    // m_QuinList1; m_QuinList2; m_ClickList
    {"EX1_Quin", Row::eAnimated, 3, 2, "A1_Clickables_EX1_Quin",
     {{Row::eDialogue, 2}, {Row::eDialogue, 3}, {Row::eSfx, 10}}, Row::eQuin, false},
    // m_TolloList1; m_TolloList2; m_TolloList3
    {"EX1_Tollo", Row::eAnimated, 3, 3, "A1_Clickables_EX1_Tollo",
     {{Row::eDialogue, 5}, {Row::eDialogue, 6}, {Row::eDialogue, 7}}, Row::eTollo, false},
    // m_BarrelList1; m_BarrelList2; m_BarrelList3
    {"EX1_Barrel", Row::eAnimated, 4, 3, "A1_Clickables_EX1_Group2",
     {{Row::eDialogue, 9}, {Row::eDialogue, 10}, {Row::eDialogue, 11}}, Row::eNoHandle, false},
    // m_ClickList; m_ClickList; m_ClickList
    {"EX1_Jewels", Row::eAnimated, 4, 5, "A1_Clickables_EX1_Group3",
     {{Row::eSfx, 10}, {Row::eSfx, 10}, {Row::eSfx, 10}}, Row::eNoHandle, false},
    // m_PictureList1; m_PictureList2; m_ClickList
    {"EX1_Picture", Row::eAnimated, 4, 2, "A1_Clickables_EX1_Group3",
     {{Row::eSfx, 9}, {Row::eDialogue, 16}, {Row::eSfx, 10}}, Row::eNoHandle, false},
};

// On every screen, eSfx and eDialogue reach that screen's own record, so one list can sit at
// different indexes. m_ClickList is {eSfx, 10} in EX1, 21 here, 6 in EX3, 16 in EX4 and 7 in EX5.
// m_ArrowList is {eNavigation, 12} on all five screens because the navigation record is shared.
// EX2_TeamTreasureHunt appears unchanged in EX2 to EX5 with bottle set. The header says it is made
// only on the bottle's screen, so each of these screens carries the row and load time decides.
const Row kEX2[] = {
    // m_ArrowList
    {"EX2_Next", Row::eArrow, 1, -1, "A1_Clickables",
     {{Row::eNavigation, 12}}, Row::eNoHandle, false},
    // m_ArrowList
    {"EX2_Prev", Row::eArrow, 1, -1, "A1_Clickables",
     {{Row::eNavigation, 12}}, Row::eNoHandle, false},
    // m_TreasureHuntList
    {"EX2_TeamTreasureHunt", Row::ePortal, 2, 3, "A1_Highlight",
     {{Row::eNavigation, 9}}, Row::eNoHandle, true},
    // m_EX2KivvetList; m_ClickList; m_ClickList
    {"EX2_Kivvet", Row::eAnimated, 3, 1, "A1_Clickables_EX2",
     {{Row::eNavigation, 1}, {Row::eSfx, 21}, {Row::eSfx, 21}}, Row::eKivvet, false},
    // m_MonkeyList1; m_MonkeyList2; m_ClickList
    {"EX2_Monkey", Row::eAnimated, 5, 1, "A1_Clickables_EX2_Monkey",
     {{Row::eSfx, 1}, {Row::eSfx, 2}, {Row::eSfx, 21}}, Row::eNoHandle, false},
    // m_GuitarList1; m_GuitarList2; m_GuitarList3
    {"EX2_Guitar", Row::eAnimated, 5, 3, "A1_Clickables_EX2_Guitar",
     {{Row::eSfx, 3}, {Row::eSfx, 4}, {Row::eSfx, 5}}, Row::eNoHandle, false},
    // m_MarimbaList1; m_MarimbaList2; m_MarimbaList3
    {"EX2_Marimba", Row::eAnimated, 5, 3, "A1_Clickables_EX2_Marimba",
     {{Row::eSfx, 12}, {Row::eSfx, 13}, {Row::eSfx, 14}}, Row::eNoHandle, false},
    // m_AccordianList1; m_AccordianList2; m_AccordianList3
    {"EX2_Accordian", Row::eAnimated, 5, 3, "A1_Clickables_EX2_Accordian",
     {{Row::eSfx, 6}, {Row::eSfx, 7}, {Row::eSfx, 8}}, Row::eNoHandle, false},
    // m_CoconutsList1; m_CoconutsList2; m_ClickList
    {"EX2_Coconuts", Row::eAnimated, 5, 2, "A1_Clickables_EX2",
     {{Row::eSfx, 9}, {Row::eSfx, 10}, {Row::eSfx, 21}}, Row::eNoHandle, false},
    // m_CrocList1; m_ClickList; m_ClickList
    {"EX2_Croc", Row::eAnimated, 4, 1, "A1_Clickables_EX2",
     {{Row::eSfx, 11}, {Row::eSfx, 21}, {Row::eSfx, 21}}, Row::eNoHandle, false},
    // m_CanariesList1; m_CanariesList2; m_CanariesList3
    {"EX2_Canaries", Row::eAnimated, 4, 3, "A1_Clickables_EX2",
     {{Row::eSfx, 15}, {Row::eSfx, 16}, {Row::eSfx, 17}}, Row::eNoHandle, false},
    // m_BeehiveList1; m_BeehiveList2; m_BeehiveList3
    {"EX2_Beehive", Row::eAnimated, 4, 3, "A1_Clickables_EX2_Bees",
     {{Row::eSfx, 18}, {Row::eSfx, 19}, {Row::eSfx, 20}}, Row::eNoHandle, false},
};

// Portal rows hold their target in value: 0 for EX3_DiraDeza, 1 for EX3_ZimbleValley, 2 for
// EX3_RiduVariv, 3 for the treasure hunt, 4 for EX3_TreasureRoom and 6 for EX3_TreasureChest,
// while EX4_NumberMystery uses 5. Their navigation lists are 6, 7, 5, 9, 8 and 11, so target and
// list index are separate numbers. EX3_Crab is the only row using eEX4Sfx: {eEX4Sfx, 1} reaches
// the m_CrabList1 that EX4_Crab reaches as {eSfx, 1} from screen 4's own record.
const Row kEX3[] = {
    // m_ArrowList
    {"EX3_Next", Row::eArrow, 1, -1, "A1_Clickables",
     {{Row::eNavigation, 12}}, Row::eNoHandle, false},
    // m_ArrowList
    {"EX3_Prev", Row::eArrow, 1, -1, "A1_Clickables",
     {{Row::eNavigation, 12}}, Row::eNoHandle, false},
    // m_TriangleShellList1; m_TriangleShellList2; m_ClickList
    {"EX3_TriangleShell", Row::eAnimated, 4, 2, "A1_Clickables_EX3",
     {{Row::eSfx, 4}, {Row::eDialogue, 14}, {Row::eSfx, 6}}, Row::eNoHandle, false},
    // m_TreasureHuntList
    {"EX2_TeamTreasureHunt", Row::ePortal, 2, 3, "A1_Highlight",
     {{Row::eNavigation, 9}}, Row::eNoHandle, true},
    // m_DiraDezaList
    {"EX3_DiraDeza", Row::ePortal, 2, 0, "A1_Clickables_EX3",
     {{Row::eNavigation, 6}}, Row::eNoHandle, false},
    // m_ZimbleValleyList
    {"EX3_ZimbleValley", Row::ePortal, 2, 1, "A1_Clickables_EX3",
     {{Row::eNavigation, 7}}, Row::eNoHandle, false},
    // m_RiduVarivList
    {"EX3_RiduVariv", Row::ePortal, 2, 2, "A1_Clickables_EX3",
     {{Row::eNavigation, 5}}, Row::eNoHandle, false},
    // m_TreasureRoomList
    {"EX3_TreasureRoom", Row::ePortal, 2, 4, "A1_Clickables_EX3",
     {{Row::eNavigation, 8}}, Row::eNoHandle, false},
    // m_TreasureChestList
    {"EX3_TreasureChest", Row::ePortal, 2, 6, "A1_Clickables_EX3_TreasureChest",
     {{Row::eNavigation, 11}}, Row::eNoHandle, false},
    // m_EX3KivvetList; m_ClickList; m_ClickList
    {"EX3_Kivvet", Row::eAnimated, 3, 1, "A1_Clickables_EX3_Kivvet",
     {{Row::eNavigation, 2}, {Row::eSfx, 6}, {Row::eSfx, 6}}, Row::eKivvet, false},
    // m_QuinList1; m_QuinList2; m_ClickList
    {"EX3_Quin", Row::eAnimated, 3, 2, "A1_Clickables_EX3_Quin",
     {{Row::eDialogue, 3}, {Row::eDialogue, 4}, {Row::eSfx, 6}}, Row::eQuin, false},
    // m_TaviList1; m_TaviList2; m_ClickList
    {"EX3_Tavi", Row::eAnimated, 3, 2, "A1_Clickables_EX3_Tavi",
     {{Row::eDialogue, 1}, {Row::eDialogue, 2}, {Row::eSfx, 6}}, Row::eTavi, false},
    // m_TolloList1; m_TolloList2; m_ClickList
    {"EX3_Tollo", Row::eAnimated, 3, 2, "A1_Clickables_EX3_Tollo",
     {{Row::eDialogue, 5}, {Row::eDialogue, 6}, {Row::eSfx, 6}}, Row::eTollo, false},
    // m_TTHSignList; m_ClickList; m_ClickList
    {"EX3_TTH", Row::eAnimated, 4, 1, "A1_Clickables_EX3",
     {{Row::eNavigation, 14}, {Row::eSfx, 6}, {Row::eSfx, 6}}, Row::eTTHSign, false},
    // m_ClamList1; m_ClamList2; m_ClickList
    {"EX3_Clam", Row::eAnimated, 4, 2, "A1_Clickables_EX3",
     {{Row::eSfx, 1}, {Row::eSfx, 2}, {Row::eSfx, 6}}, Row::eNoHandle, false},
    // m_BarrelList1; m_BarrelList2; m_BarrelList3
    {"EX3_Barrel", Row::eAnimated, 4, 3, "A1_Clickables_EX3_Barrel",
     {{Row::eDialogue, 12}, {Row::eDialogue, 13}, {Row::eSfx, 3}}, Row::eNoHandle, false},
    // m_CrabList1 of EX4Sfx; m_ClickList; m_ClickList
    {"EX3_Crab", Row::eAnimated, 4, 1, "A1_Clickables_EX3_TreasureChest",
     {{Row::eEX4Sfx, 1}, {Row::eSfx, 6}, {Row::eSfx, 6}}, Row::eCrab, false},
};

// For animated rows, value counts states, not distinct lists. EX4_Coconuts has three states yet
// all three references are m_ClickList ({eSfx, 16}). EX4_BeachBall has one state, with its own
// list first and two click lists after it. EX_4_Coins is the only eDoubloon row on any screen, and
// its name is matched as written. Every animated and doubloon row fills all three slots, so each
// slot names a real list.
const Row kEX4[] = {
    // m_ArrowList
    {"EX4_Next", Row::eArrow, 1, -1, "A1_Clickables",
     {{Row::eNavigation, 12}}, Row::eNoHandle, false},
    // m_ArrowList
    {"EX4_Prev", Row::eArrow, 1, -1, "A1_Clickables",
     {{Row::eNavigation, 12}}, Row::eNoHandle, false},
    // m_NumberMysteryList
    {"EX4_NumberMystery", Row::ePortal, 2, 5, "A1_Clickables_EX4_Characters",
     {{Row::eNavigation, 10}}, Row::eNoHandle, false},
    // m_EX4KivvetList; m_ClickList; m_ClickList
    {"EX4_Kivvet", Row::eAnimated, 3, 1, "A1_Clickables_EX4_Characters",
     {{Row::eNavigation, 3}, {Row::eSfx, 16}, {Row::eSfx, 16}}, Row::eKivvet, false},
    // m_TreasureHuntList
    {"EX2_TeamTreasureHunt", Row::ePortal, 2, 3, "A1_Highlight",
     {{Row::eNavigation, 9}}, Row::eNoHandle, true},
    // m_StarfishList1; m_StarfishList2; m_ClickList
    {"EX4_Starfish", Row::eAnimated, 4, 2, "A1_Clickables_EX4_Group2",
     {{Row::eSfx, 11}, {Row::eDialogue, 5}, {Row::eSfx, 16}}, Row::eNoHandle, false},
    // m_StonesList1; m_StonesList2; m_ClickList
    {"EX4_Stones", Row::eAnimated, 4, 2, "A1_Clickables_EX4_Group3",
     {{Row::eSfx, 5}, {Row::eSfx, 6}, {Row::eSfx, 16}}, Row::eNoHandle, false},
    // m_BeachBallList1; m_ClickList; m_ClickList
    {"EX4_BeachBall", Row::eAnimated, 4, 1, "A1_Clickables_EX4_Group2",
     {{Row::eSfx, 10}, {Row::eSfx, 16}, {Row::eSfx, 16}}, Row::eNoHandle, false},
    // m_GrawList1; m_GrawList2; m_ClickList
    {"EX4_Graw", Row::eAnimated, 3, 2, "A1_Clickables_EX4_Characters",
     {{Row::eDialogue, 0}, {Row::eDialogue, 1}, {Row::eSfx, 16}}, Row::eNoHandle, false},
    // m_ConchShellList1; m_ConchShellList2; m_ConchShellList3
    {"EX4_ConchShell", Row::eAnimated, 4, 3, "A1_Clickables_EX4_Group3",
     {{Row::eSfx, 12}, {Row::eSfx, 13}, {Row::eSfx, 14}}, Row::eNoHandle, false},
    // m_CrabList1; m_ClickList; m_ClickList
    {"EX4_Crab", Row::eAnimated, 4, 1, "A1_Clickables_EX4_Coconuts",
     {{Row::eSfx, 1}, {Row::eSfx, 16}, {Row::eSfx, 16}}, Row::eCrab, false},
    // m_ClickList; m_ClickList; m_ClickList
    {"EX4_Coconuts", Row::eAnimated, 4, 3, "A1_Clickables_EX4_Coconuts",
     {{Row::eSfx, 16}, {Row::eSfx, 16}, {Row::eSfx, 16}}, Row::eNoHandle, false},
    // m_SandcastleList1; m_SandcastleList2; m_SandcastleList3
    {"EX4_Sandcastle", Row::eAnimated, 4, 3, "A1_Clickables_EX4_Group1",
     {{Row::eSfx, 2}, {Row::eSfx, 3}, {Row::eSfx, 4}}, Row::eNoHandle, false},
    // m_MountainList1; m_MountainList2; m_MountainList3
    {"EX4_Mountain", Row::eAnimated, 4, 3, "A1_Clickables_EX4_Group1",
     {{Row::eSfx, 7}, {Row::eSfx, 8}, {Row::eSfx, 9}}, Row::eNoHandle, false},
    // m_SmallShellList1; m_ClickList; m_ClickList
    {"EX4_SmallShell", Row::eAnimated, 4, 1, "A1_Clickables_EX4_Group3",
     {{Row::eSfx, 15}, {Row::eSfx, 16}, {Row::eSfx, 16}}, Row::eNoHandle, false},
    // m_ClickList; m_ClickList; m_ClickList
    {"EX_4_Coins", Row::eDoubloon, 4, 1, "A1_Clickables",
     {{Row::eSfx, 16}, {Row::eSfx, 16}, {Row::eSfx, 16}}, Row::eNoHandle, false},
};

// EX5 is screen 4, the last, so its only arrow is EX5_Prev. EX5_WaterCannon declares three states
// but has one list of its own, {eDialogue, 7}, then two click lists. Each screen's Kivvet row
// points its first slot at navigation lists 0 to 4 in screen order. A handle other than eNoHandle
// names the scene field that also keeps the animation. For example, EX1_TreasureRoom carries
// eTreasureRoom while EX3_TreasureRoom does not.
const Row kEX5[] = {
    // m_ArrowList
    {"EX5_Prev", Row::eArrow, 1, -1, "A1_Clickables",
     {{Row::eNavigation, 12}}, Row::eNoHandle, false},
    // m_PortholeList1; m_ClickList; m_ClickList
    {"EX5_Porthole", Row::eAnimated, 4, 1, "A1_Clickables_EX5_Group4",
     {{Row::eDialogue, 9}, {Row::eSfx, 7}, {Row::eSfx, 7}}, Row::eNoHandle, false},
    // m_TreasureHuntList
    {"EX2_TeamTreasureHunt", Row::ePortal, 2, 3, "A1_Highlight",
     {{Row::eNavigation, 9}}, Row::eNoHandle, true},
    // m_EX5KivvetList; m_ClickList; m_ClickList
    {"EX5_Kivvet", Row::eAnimated, 3, 1, "A1_Clickables_EX5_Kivvet",
     {{Row::eNavigation, 4}, {Row::eSfx, 7}, {Row::eSfx, 7}}, Row::eKivvet, false},
    // m_TaviList1; m_TaviList2; m_ClickList
    {"EX5_Tavi", Row::eAnimated, 3, 2, "A1_Clickables_EX5_Tavi",
     {{Row::eDialogue, 0}, {Row::eDialogue, 1}, {Row::eSfx, 7}}, Row::eTavi, false},
    // m_QuinList1; m_QuinList2; m_ClickList
    {"EX5_Quin", Row::eAnimated, 3, 2, "A1_Clickables_EX5_Quin",
     {{Row::eDialogue, 2}, {Row::eDialogue, 3}, {Row::eSfx, 7}}, Row::eQuin, false},
    // m_TolloList1; m_TolloList2; m_ClickList
    {"EX5_Tollo", Row::eAnimated, 3, 2, "A1_Clickables_EX5_Tollo",
     {{Row::eDialogue, 4}, {Row::eDialogue, 5}, {Row::eSfx, 7}}, Row::eTollo, false},
    // m_WaterCannonList1; m_ClickList; m_ClickList
    {"EX5_WaterCannon", Row::eAnimated, 4, 3, "A1_Clickables_EX5_Group1",
     {{Row::eDialogue, 7}, {Row::eSfx, 7}, {Row::eSfx, 7}}, Row::eNoHandle, false},
    // m_BellList1; m_ClickList; m_ClickList
    {"EX5_Bell", Row::eAnimated, 4, 1, "A1_Clickables_EX5_Group3",
     {{Row::eSfx, 0}, {Row::eSfx, 7}, {Row::eSfx, 7}}, Row::eBell, false},
    // m_SlideList1; m_ClickList; m_ClickList
    {"EX5_Slide", Row::eAnimated, 4, 1, "A1_Clickables_EX5_Group2",
     {{Row::eSfx, 1}, {Row::eSfx, 7}, {Row::eSfx, 7}}, Row::eNoHandle, false},
    // m_MopList1; m_ClickList; m_ClickList
    {"EX5_Mop", Row::eAnimated, 4, 1, "A1_Clickables_EX5_Group3",
     {{Row::eDialogue, 8}, {Row::eSfx, 7}, {Row::eSfx, 7}}, Row::eNoHandle, false},
    // m_ShipwheelList1; m_ShipwheelList2; m_ClickList
    {"EX5_Shipwheel", Row::eAnimated, 4, 2, "A1_Clickables_EX5_Group3",
     {{Row::eSfx, 2}, {Row::eSfx, 3}, {Row::eSfx, 7}}, Row::eNoHandle, false},
    // m_SeagullList1; m_SeagullList2; m_ClickList
    {"EX5_Seagull", Row::eAnimated, 4, 2, "A1_Clickables_EX5_Group2",
     {{Row::eSfx, 4}, {Row::eSfx, 5}, {Row::eSfx, 7}}, Row::eNoHandle, false},
    // m_SailList1; m_ClickList; m_ClickList
    {"EX5_Sail", Row::eAnimated, 4, 1, "A1_Clickables_EX5_Group3",
     {{Row::eSfx, 6}, {Row::eSfx, 7}, {Row::eSfx, 7}}, Row::eNoHandle, false},
};

}  // namespace

// Index i holds screen EX(i+1), matching the scene's 0-based screen number. The arrays decay to
// pointers here, so their lengths survive only in sm_ScreenSizes.
const ExplorationObjectRow* const ExplorationObjectRow::sm_Screens[kNumScreens] = {kEX1, kEX2, kEX3, kEX4, kEX5};
// Each length is computed at compile time from the array size, so adding or removing a row needs
// no count edit: EX1 gives 12, EX2 12, EX3 17, EX4 16 and EX5 14.
const std::size_t ExplorationObjectRow::sm_ScreenSizes[kNumScreens] = {
    sizeof(kEX1) / sizeof(Row), sizeof(kEX2) / sizeof(Row), sizeof(kEX3) / sizeof(Row), sizeof(kEX4) / sizeof(Row),
    sizeof(kEX5) / sizeof(Row)};

}  // namespace game
