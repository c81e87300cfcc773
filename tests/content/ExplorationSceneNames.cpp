// What the exploration scene itself loads: the five backgrounds and their
// ambient sequences, the wipe, the highlight ring and bottle, the arrows,
// the number display, the bottle's points and the welcome's clips. The
// screens' clickables and clip tables are checked from their own records.

#include "common/activity/a1/ExplorationScene.h"
#include "tests/support/ContentReferences.h"

#include <string>

BV_CONTENT_NAMES(ExplorationScene)
{
    for (int i = 0; i < 5; ++i) {
        const std::string bg = game::ExplorationScene::ms_ExplorationBGs[i];
        refs.Sequence(bg, "Idle").Point(bg, "Idle", "Origin");
        refs.Sequence("A1_Ambients", bg + "_Idle").Point("A1_Ambients", bg + "_Idle", "Origin");
    }
    refs.Sequence("M6_ScreenWipe", "Idle");
    refs.Sequence("A1_Highlight", "EX2_TeamTreasureHunt").Point("A1_Highlight", "EX2_TeamTreasureHunt", "Origin");
    const char* kArrows[] = {"EX1_Next", "EX2_Prev", "EX2_Next", "EX3_Prev", "EX3_Next",
                             "EX4_Prev", "EX4_Next", "EX5_Prev"};
    for (const char* arrow : kArrows)
        refs.Sequence("A1_Clickables", arrow)
            .Sequence("A1_Clickables", std::string(arrow) + "_Off")
            .Point("A1_Clickables", arrow, "Origin")
            .Rect("A1_Clickables", arrow, "Hotspot0");
    refs.Sequence("A1_Clickables", "EX3_Highlight").Point("A1_Clickables", "EX3_Highlight", "HighlightOrigin");
    refs.Sequence("A1_Clickables", "EX4_Idle").Point("A1_Clickables", "EX4_Idle", "Origin");
    for (int n = 1; n <= 6; ++n)
        refs.Sequence("A1_Clickables", "EX4_Num" + std::to_string(n));
    refs.Sequence("A1_Clickables", "EX_4_Coins").Sequence("A1_Clickables", "Dubloon_Selected");
    // Never played: read from whatever sequence comes first, so every one has them.
    for (int n = 1; n <= 4; ++n)
        refs.Point("A1_Clickables", "EX3_Highlight", "Bottle" + std::to_string(n))
            .Point("A1_Clickables", "EX1_Next", "Bottle" + std::to_string(n));
    refs.Point("A1_Clickables", "EX1_Next", "HighlightOrigin");
    // The welcome's "yo ho ho" poses on the three crew members.
    refs.Sequence("A1_Clickables_EX3_Quin", "EX3_QuinOneArm")
        .Sequence("A1_Clickables_EX3_Tollo", "EX3_TolloLeanFwd")
        .Sequence("A1_Clickables_EX3_Tavi", "EX3_TaviLookUp");
    for (const char* clip : {"QTTV0016", "QTTV0017", "QTTV0018", "QTUN0001", "SFX_VessaHappyBell", "QTTV0083",
                             "QTTV0085", "SFX_PixieDust", "QTNA0015", "QTNA1075", "h_OROM_MenuSelectSfx_6",
                             "h_OROM_DefaultClickSfx_6", "SFX_ScreenTransition.ogg"})
        refs.Clip(clip);  // the sound services add ".ogg" where it is missing
}
