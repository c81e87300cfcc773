// The clue objects' sequences, walked from the spot's clue tables.

#include "common/activity/a5/A5S2TreasureSpot.h"
#include "tests/support/ContentReferences.h"

BV_CONTENT_NAMES(A5S2TreasureSpot)
{
    using game::A5S2TreasureSpot;
    // For each clue name the lambda references an _Idle and a _Hover sequence, each with an Origin
    // point and a Collision rectangle.
    auto add = [&refs](const char* name) {
        for (const char* suffix : {"_Idle", "_Hover"}) {
            const std::string seq = std::string(name) + suffix;
            refs.Sequence("A5S2_Clues", seq).Point("A5S2_Clues", seq, "Origin").Rect("A5S2_Clues", seq, "Collision");
        }
    };
    // The same helper runs over each of the three maps' clue tables.
    for (const char* name : A5S2TreasureSpot::m_ShipwreckBeachClueAssetNames)
        add(name);
    for (const char* name : A5S2TreasureSpot::m_VellmoorJungleClueAssetNames)
        add(name);
    for (const char* name : A5S2TreasureSpot::m_VellcrestClueAssetNames)
        add(name);
}
