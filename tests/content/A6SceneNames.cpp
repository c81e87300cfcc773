// The treasure room: its pages with their arrow rectangles, every
// collectible's three pictures with its hot spot and sparkle point, the
// pop-up of each, the arrows, the prompt's highlight, the sparkle, and every
// clip its dialogue names, walked from the scene's catalogue and the record.

#include "common/activity/a6/A6Dialogue.h"
#include "common/activity/a6/A6Scene.h"
#include "tests/support/ContentReferences.h"

#include <string>

BV_CONTENT_NAMES(A6Scene)
{
    using game::A6Scene;
    for (bv::u32 page = 0; page < A6Scene::kPageCount; ++page) {
        const std::string idle = "Idle_" + std::to_string(page);
        refs.Point("A6_Background", idle, "Origin")
            .Rect("A6_Background", idle, "LeftButton")
            .Rect("A6_Background", idle, "RightButton");
    }
    for (const A6Scene::CatalogueRow& row : A6Scene::s_Catalogue) {
        const std::string name = row.name;
        for (const char* suffix : {"", "_Locked", "_Selected"})
            refs.Point("A6_Object", name + suffix, "Origin")
                .Point("A6_Object", name + suffix, "TreasureHighlight")
                .Rect("A6_Object", name + suffix, "Hotspot0");
        refs.Point("A5_TreasureForPopUp", name, "Origin");
    }
    for (const char* seq : {"Idle", "Left", "Right"})
        refs.Point("A6_Arrows", seq, "Origin");
    refs.Point("A1_Highlight", "EX2_TeamTreasureHunt_Open", "OriginZero");
    refs.Point("A3_PixieDust", "Idle", "Origin");
    refs.Clip("MUS_TreasureRoom").Clip("QTNA0221").Clip("QTNA0222").Clip("QTNA1105").Clip("h_OROM_MenuSelectSfx_6");
}

BV_CONTENT_NAMES(A6Dialogue)
{
    const game::A6Dialogue d;
    refs.Clip(d.m_LockedLine);
    for (const std::string& s : d.m_FurtherLines)
        refs.Clip(s);
    for (const std::string* s : d.m_NameLineList)
        refs.Clip(*s);
    for (const std::string& s : d.m_NumberLines)
        refs.Clip(s);
    for (bv::u32 h = 1; h < game::A6Dialogue::kHundredCount; ++h)
        refs.Clip(d.HundredLine(h));
}
