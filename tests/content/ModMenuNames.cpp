// What the mods menu loads by name: its background's anchor points for every
// row of the mod table, the mods' pictures, the icon states, the back button
// and every voice line of its record.

#include "common/DedidEreMenu.h"
#include "common/M4Dialogue.h"
#include "tests/support/ContentReferences.h"

#include <string>

BV_CONTENT_NAMES(ModMenu)
{
    for (const game::DedidEreMenu::ModRow& row : game::DedidEreMenu::kModTable) {
        const std::string name = row.name;
        refs.Point("M4_Background", "Idle", name).Point("M4_Background", "Idle", name + "Check");
        if (row.hasOffSwitch)
            refs.Point("M4_Background", "Idle", name + "Cross");
        refs.Sequence("M4_Mod", name).Rect("M4_Mod", name, "Hotspot0");
    }
    refs.Point("M4_Background", "Idle", "BackButton");
    for (const char* state : {"Locked", "LitY", "UnlitY", "LitX", "UnlitX"})
        refs.Sequence("M4_CheckCross", state);
    for (const char* state : {"Active", "Select", "Trigger", "Activate"})
        refs.Sequence("BackButton", state).Rect("BackButton", state, "Hotspot0");
    const game::M4Dialogue lines;
    for (const std::string& clip : lines.clips)
        if (!clip.empty())
            refs.Clip(clip);
    for (const char* sfx : {"h_OROM_HomeSfx_6", "h_OROM_DefaultClickSfx_6", "h_OROM_BackSfx_6",
                            "h_OROM_HintButtonSfx_6"})
        refs.Clip(sfx);
}
