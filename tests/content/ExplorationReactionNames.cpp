// What the exploration's taps, reactions, sound cues, idle routines and hints
// load beyond the screens themselves: the reactions' sequences on the objects
// and the crew, the portals' pressed looks, the bottle's opening, the
// coconut game's coconuts and crab, the entrances, the parrots' reminders,
// the highlight's layout points and the clips the code names.

#include "common/activity/a1/ExplorationObjectRow.h"
#include "tests/support/ContentReferences.h"

#include <cstring>
#include <string>

namespace {

typedef game::ExplorationObjectRow Row;

// Objects whose reactions never play their state sequences.
bool OwnReactionOnly(const char* name)
{
    // A plain list matched by exact strcmp, so only these whole names are excluded, not names that
    // merely start with them.
    static const char* const kNames[] = {"EX1_Quin", "EX2_Croc",  "EX3_Tavi",     "EX3_Quin",       "EX3_Tollo",
                                         "EX3_TTH",  "EX3_Clam",  "EX4_Graw",     "EX4_SmallShell", "EX4_Starfish",
                                         "EX4_ConchShell", "EX3_TriangleShell"};
    for (const char* n : kNames)
        if (std::strcmp(n, name) == 0)
            return true;
    return false;
}

}  // namespace

// Walks the same screen rows as the screen check, adding the names the reactions and hints ask for
// on top of each row's own sequence.
BV_CONTENT_NAMES(ExplorationReactions)
{
    // Same screen order as Row::sm_Screens, so layouts[s] is the layout animation for screen s.
    const char* layouts[Row::kNumScreens] = {"A1_Clickables", "A1_Clickables_EX2", "A1_Clickables_EX3",
                                             "A1_Clickables_EX4_Characters", "A1_Clickables_EX5_Group1"};
    for (size_t s = 0; s < Row::kNumScreens; ++s)
        for (size_t i = 0; i < Row::sm_ScreenSizes[s]; ++i) {
            const Row& r = Row::sm_Screens[s][i];
            const std::string name = r.name;
            // Only animated rows get a layout point, numbered state sequences and the Kivvet idle
            // sequence.
            if (r.list == Row::eAnimated) {
                // The hint rings every object that is not a character.
                if (r.type != 3)
                    refs.Point(layouts[s], "A1_Layout", name);
                // States are numbered from 1 up to the row's value: a value of 3 adds name_1,
                // name_2 and name_3, and a value of 0 or less adds none. Rows of type 5 and the
                // names in OwnReactionOnly are skipped.
                if (r.type != 5 && !OwnReactionOnly(r.name))
                    for (int state = 1; state <= r.value; ++state)
                        refs.Sequence(r.data, name + "_" + std::to_string(state));
                // Compares the six characters from index 4, that is after a four-character prefix
                // such as "EX1_". "Inactive" is then appended with no underscore.
                if (name.compare(4, 6, "Kivvet") == 0)
                    refs.Sequence(r.data, name + "Inactive");
            }
            // The middle screen's activity portals light up when taken.
            if (r.list == Row::ePortal && s == 2 && r.value != 3 && r.value != 6)
                refs.Sequence(r.data, name + "_pressed");
        }
    // EX3_TriangleShell is on the own-reaction list, so the loop adds none of its states, yet this
    // one state sequence is still checked.
    refs.Sequence("A1_Clickables_EX3", "EX3_TriangleShell_1");

    // Portals.
    refs.Sequence("A1_Clickables_EX1_Group3", "EX_1_TreasureRoom_PixieDust")
        .Sequence("A1_Clickables_EX3_TreasureChest", "EX3_CrabTreasureChest")
        .Sequence("A1_Clickables_EX3_TreasureChest", "EX3_TreasureChest")
        .Point("A1_Highlight", "EX2_TeamTreasureHunt", "OriginZero")
        .Sequence("A1_Highlight", "EX2_TeamTreasureHunt_Open")
        .Point("A1_Highlight", "EX2_TeamTreasureHunt_Open", "OriginZero")
        .Point("A1_Clickables", "A1_Layout", "Origin")
        .Sequence("A1_Clickables_EX4_Characters", "EX4_NumberMystery_highlight")
        .Sequence("M6_ScreenWipe", "FadeOut");

    // The coconut game.
    refs.Sequence("A1_Clickables_EX4_Coconuts", "EX4_Coconuts_Shake")
        .Sequence("A1_Clickables_EX4_Coconuts", "EX4_CrabMove")
        .Sequence("A1_Clickables_EX4_Coconuts", "EX4_CrabReturn");
    // Six coconuts, each with a plain and a _Slice sequence and an Origin point on the slice
    // animation.
    for (int n = 1; n <= 6; ++n) {
        const std::string coconut = "EX4_Coconuts_" + std::to_string(n);
        refs.Sequence("A1_Clickables_EX4_Coconuts_Slice", coconut)
            .Point("A1_Clickables_EX4_Coconuts_Slice", coconut, "Origin")
            .Sequence("A1_Clickables_EX4_Coconuts_Slice", coconut + "_Slice");
    }

    // The crew's parts in the reactions, the entrances and the idles.
    refs.Sequence("A1_Clickables_EX1_Quin", "EX1_QuinBarrel")
        .Sequence("A1_Clickables_EX1_Quin", "EX1_QuinTwoArms")
        .Sequence("A1_Clickables_EX1_Quin", "EX1_QuinIdleTalk")
        .Sequence("A1_Clickables_EX1_Quin", "EX1_QuinPoint")
        .Sequence("A1_Clickables_EX1_Quin", "EX1_QuinLeanBack")
        .Sequence("A1_Clickables_EX1_Quin", "EX1_QuinLeanFwd")
        .Sequence("A1_Clickables_EX1_Tollo", "EX1_TolloBarrel")
        .Sequence("A1_Clickables_EX1_Tollo", "EX1_TolloFruitBasket")
        .Sequence("A1_Clickables_EX1_Tavi", "EX1_TaviBasketBallHoop_2")
        .Sequence("A1_Clickables_EX1_Tavi", "EX1_TaviDrawing_2")
        .Sequence("A1_Clickables_EX1_Group1", "EX1_KivvetEnter")
        .Sequence("A1_Clickables_EX4_Characters", "EX4_KivvetEnter")
        .Sequence("A1_Clickables_EX4_Characters", "EX4_Graw_2")
        .Sequence("A1_Clickables_EX5_Tavi", "EX5_TaviEnter")
        .Sequence("A1_Clickables_EX5_Quin", "EX5_QuinEnter")
        .Sequence("A1_Clickables_EX5_Tollo", "EX5_TolloEnter")
        .Sequence("A1_Clickables_EX5_Group3", "EX5_Bell_1")
        .Sequence("A1_Clickables_EX2_Monkey", "EX2_Monkey_2")
        .Sequence("A1_Clickables_EX2_Monkey", "EX2_Monkey_idle")
        .Sequence("A1_Clickables_EX3", "EX3_TTH_pressed");

    // The highlight's other points.
    for (const char* point : {"DiraDeza", "RiduVariv", "ZimbleValley", "EX3_Clam", "EX3_Barrel"})
        refs.Point("A1_Clickables_EX3", "A1_Layout", point);
    // The fifth screen's layout carries this one extra point.
    refs.Point("A1_Clickables_EX5_Group1", "A1_Layout", "EX5_WaterCannon");

    // The sound services add ".ogg" to streamed names that lack it.
    for (const char* clip :
         {"h_OROM_CorrectAnswerSfx_6", "h_OROM_MenuSelectSfx_6", "h_OROM_MenuSelectSfx_6.ogg",
          "h_OROM_DefaultClickSfx_6", "h_OROM_HintButtonSfx_6", "QTTV0022", "SFX_BottleCork.ogg",
          "SFX_ChestSpinUp.ogg", "QTNA1035", "SFX_ScreenTransition.ogg", "SFX_CoconutSlice.ogg", "QTTV0029",
          "SFX_TinklingDrop.ogg", "SFX_MonkeyTreeShake.ogg", "SFX_DrawerOpen.ogg", "SFX_Drawer2Open.ogg",
          "SFX_QuinBook", "SFX_BarrelRustle.ogg", "SFX_NestUp", "SFX_BeachballOff.ogg", "SFX_SeagullUp.ogg",
          "SFX_SeagullSquawk.ogg", "SFX_MopSwab.ogg", "SFX_BoatWobble.ogg", "SFX_VessaBellClick.ogg",
          "SFX_KivvetTwoPoints.ogg", "SFX_Hoop1.ogg", "SFX_Hoop2.ogg", "QTTV0025", "QTGW0009", "SFX_KivvetEnter.ogg",
          "SFX_KivvetInactive.ogg", "SFX_KivvetSmallLoop.ogg", "SFX_KivvetFigure8.ogg", "SFX_KivvetSignDown.ogg",
          "QTNA1010", "QTNA0108", "QTNA0109", "QTNA0110", "QTNA0114", "QTNA1055",
          // Lip-synced lines and sounds of the reactions.
          "QTQN0018", "QTQN0019", "QTQN0024", "QTQN0013", "QTQN0014", "QTQN0015", "QTQN0026", "QTQN0027",
          "QTTV0020", "QTTV0021", "QTTV0031", "QTTL0005", "QTTL0006", "QTTL0018", "QTGW0003", "QTGW0004",
          "QTGW0005", "SFX_CoconutsUp", "SFX_CoconutsDown", "SFX_WumzelCroc", "SFX_ShellUp", "SFX_ClamCastanets",
          "SFX_ClamLaa", "SFX_SmallCrabScuttle", "SFX_StarfishCartwheel", "SFX_StarfishUp", "SFX_StarfishDown",
          "SFX_Conch", "SFX_ConchJazz", "SFX_ConchHonks", "SFX_PortholeSquirt", "SFX_GuitarRiff_01",
          "SFX_GuitarRiff_02", "SFX_GuitarRiff_03", "SFX_AccordianRiff_01", "SFX_AccordianRiff_02",
          "SFX_AccordianRiff_03", "SFX_MarimbaRiff_01", "SFX_MarimbaRiff_02", "SFX_MarimbaRiff_03",
          "SFX_CanariesRiff_01", "SFX_CanariesRiff_02", "SFX_CanariesRiff_03", "SFX_BeeSword",
          "SFX_BeeCrossbones", "SFX_BeeShip",
          // The cues' names (the bongo loop is an in-memory WAV).
          "SFX_BongoLoop", "SFX_DrawerClose", "SFX_WaterCannon", "QTGW0007", "QTGW0018", "QTGW0025", "QTGW0024",
          "QTQN0021", "QTQN0022"})
        refs.Clip(clip);
}
