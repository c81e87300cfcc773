// The rock-hopping scene: its scenery and the background's placement points,
// every rock face the field can show, the crossing characters' and the
// parrot's moves, the frog and the steam, the villain, the intro close-ups
// and the scene's own sounds.

#include "common/activity/a2/A2Character.h"
#include "common/activity/a2/A2Frog.h"
#include "common/activity/a2/A2Map.h"
#include "tests/support/ContentReferences.h"

#include <string>

BV_CONTENT_NAMES(A2Scene)
{
    using game::A2Map;
    namespace AP = game::AssetPrefixes;

    refs.Sequence("A2_Background", "Idle");
    // Rock points are numbered from 0 up to kRockCount minus one, so with a count of 3 the names
    // are Rock0, Rock1 and Rock2; changing the constant changes which points the background must
    // have.
    for (int i = 0; i < A2Map::kRockCount; ++i)
        refs.Point("A2_Background", "Idle", "Rock" + std::to_string(i));
    for (const char* point :
         {"InvisibleRock", "StartingLandRock", "CharStart", "CharAppear", "Origin", "GrawAppear"})
        refs.Point("A2_Background", "Idle", point);
    refs.Sequence("A2_Ambients", "A1_BG3_Idle");

    refs.Sequence("A2_Rock", "Flip").Sequence("A2_Rock", "Wobble");
    // The idle face is named by the eIdle prefix alone, while every prefix whose value lies below
    // eIdle gets a Black and a Green variant; with eIdle equal to 2, prefixes 0 and 1 give four
    // names, so this relies on the face prefixes coming before eIdle.
    refs.Sequence("A2_Rock", A2Map::GetAssetPrefix(AP::eIdle));
    for (int i = 0; i < AP::eIdle; ++i)
        for (const char* face : {"Black", "Green"})
            refs.Sequence("A2_Rock", std::string(A2Map::GetAssetPrefix(AP::EAssetPrefixes(i))) + face);

    // Each character's names are its prefix plus the move, so "Quin_" and "Idle" give "Quin_Idle";
    // only the Feet point inside each is referenced.
    for (const char* who : {"Quin_", "Tavi_", "Tollo_"}) {
        for (const char* move : {"Idle", "Exit", "On", "Off", "Enter", "IdleTalk", "Frog"})
            refs.Point("A2_Character", std::string(who) + move, "Feet");
        // Hop names come from the character class's own table, so a direction added there is
        // checked here as well.
        for (const char* hop : game::A2Character::m_pJumpDirStrings)
            refs.Point("A2_Character", std::string(who) + hop, "Feet");
    }
    // Only Quin has these extra moves, and they are referenced as whole sequences, not by a point.
    for (const char* move : {"LeanBack", "Point", "Idle8Talk", "TwoArms"})
        refs.Sequence("A2_Character", std::string("Quin_") + move);
    refs.Sequence("A2_Character", "Idle").Sequence("A2_Character", "Swoop").Sequence("A2_Character", "Exit");

    refs.Sequence("A2_Obstacles", "Steam").Sequence("A2_Obstacles", "Frog_Idle").Sequence("A2_Obstacles", "Frog_JumpOff");
    // Frog hops are read from the frog's own table and are referenced as sequences in the obstacle
    // set.
    for (const char* hop : game::A2Frog::m_pJumpDirStrings)
        refs.Sequence("A2_Obstacles", hop);
    refs.Sequence("A2_Graw", "Ending").Sequence("A1_Highlight", "Idle").Sequence("Stylus", "Show");
    refs.Sequence("A2_CUBackground", "Idle").Sequence("A2_Intro", "Idle").Sequence("A2_Intro", "Idle2");

    // These effect names are used exactly as written, with no extension.
    refs.Clip("SFX_LavaAmbientLoop").Clip("h_OROM_DefaultClickSfx_6").Clip("h_OROM_CorrectAnswerSfx_6");
    refs.Clip("PEL_WrongAnswerSfx");
}
