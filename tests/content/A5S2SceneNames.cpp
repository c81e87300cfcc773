// What the clue hunt loads: the map backgrounds with their points, the crew
// member and the villain, the pop-up, the X, the doubloon, the highlight, the
// prompt, the wipe, and the clips the scene and its manager play by name.

#include "common/activity/a5/A5S2Scene.h"
#include "common/activity/a5/A5S2Sfx.h"
#include "tests/support/ContentReferences.h"

BV_CONTENT_NAMES(A5S2Scene)
{
    for (const char* background : {"A5S2_Background", "A5S2_Background2", "A5S2_Background3"}) {
        refs.Sequence(background, "Idle");
        for (const char* point : {"Point_0", "Point_1", "Point_2", "Point_3", "PixieDustCluePoint", "PixieDust_Stand",
                                  "XPoint_0", "XPoint_1", "XPoint_2", "XPoint_3", "XPoint_Tree", "Character_1_Start",
                                  "GrawAppear"})
            refs.Point(background, "Idle", point);
    }
    for (const char* seq : {"Idle", "WalkRight", "WalkLeft", "FirstClue0", "FirstClue1", "SecondClue", "ThirdClue",
                            "TolloTalk", "QuinTalk", "Doubloons", "LookUp", "EndNIS"})
        refs.Sequence("A5S2_Character", seq).Point("A5S2_Character", seq, "Origin");
    refs.Point("A5S2_Character", "Idle", "DoubloonAppear").Rect("A5S2_Character", "Idle", "Collision");
    for (const char* map : {"BG0_", "BG1_", "BG2_"})
        for (const char* part : {"GrawOut", "GrawTalk", "GrawIn"})
            refs.Sequence("A5S2_Character", std::string(map) + part);
    for (const char* name : game::s_pTreasureOverlayNames)
        refs.Sequence("A5_TreasureForPopUp", name).Point("A5_TreasureForPopUp", name, "Origin");
    refs.Sequence("A5S2_X", "Idle").Sequence("A5S2_X", "Highlight").Rect("A5S2_X", "Idle", "_bounds");
    refs.Sequence("A5S2_Doubloon", "Idle");
    refs.Sequence("A1_Highlight", "Idle").Point("A1_Highlight", "Idle", "Origin");
    refs.Sequence("Stylus", "Show");
    refs.Sequence("M6_ScreenWipe", "Idle").Sequence("M6_ScreenWipe", "FadeOut");

    const game::A5S2Sfx sfx;
    for (const std::string* clip : {&sfx.m_sQuinFlies, &sfx.m_sPixieDust, &sfx.m_sTreasureOverlay})
        refs.Clip(*clip);
    // Other scenes play these with ".ogg", the name of the same file (the
    // sound services add it where it is missing).
    for (const std::string* clip : {&sfx.m_sScreenTransition, &sfx.m_sShimmer, &sfx.m_sTinklingDrop})
        refs.Clip(*clip + ".ogg");
    for (const char* clip : {"h_OROM_CorrectAnswerSfx_6", "L_OROM_MenuSelectSfx_6", "h_OROM_DeadClickSfx_6",
                             "PEL_WrongAnswerSfx", "h_OROM_HintButtonSfx_6"})
        refs.Clip(clip);
}
