// What the badge book and the tap-training lesson load by name.

#include "common/M3Dialogue.h"
#include "common/M6Dialogue.h"
#include "common/M6Sfx.h"
#include "tests/support/ContentReferences.h"

// Both background sequences are checked for the same nine points, so either look of the book can
// place the buttons and badges.
BV_CONTENT_NAMES(BadgeBook)
{
    refs.Sequence("M3_Background", "Idle").Sequence("M3_Background", "WithStar");
    for (const char* point : {"BackButton", "PageTurn", "PageTurnBack", "Tally", "Badge1", "Badge2", "Badge3",
                              "Badge4", "Badge5"})
        refs.Point("M3_Background", "Idle", point).Point("M3_Background", "WithStar", point);
    // The badge tally sequence is on its own animation, separate from the badges.
    refs.Sequence("M3_Badge", "Achieved").Sequence("M3_Badge", "Unachieved").Sequence("M3_BadgeTally", "Tally");
    // Three buttons times four states gives twelve sequences, each also needing a Hotspot0 rect.
    for (const char* button : {"BackButton", "M3_PageTurn", "M3_PageTurnBack"})
        for (const char* state : {"Active", "Select", "Trigger", "Activate"})
            refs.Sequence(button, state).Rect(button, state, "Hotspot0");
    // Every entry of m_sLines is checked as it stands, with no skip for empty names as in the mods
    // menu.
    const game::M3Dialogue d;
    for (const std::string& line : d.m_sLines)
        refs.Clip(line);
    refs.Clip(d.m_sFullBook);
    for (const char* sfx : {"h_OROM_BackSfx_6", "h_OROM_MenuSelectSfx_6", "h_OROM_DefaultClickSfx_6",
                            "h_OROM_HomeSfx_6", "h_OROM_HintButtonSfx_6"})
        refs.Clip(sfx);
}

// The tap training names its background, the tap target in two states with their hotspots, and the
// wipe.
BV_CONTENT_NAMES(TapTraining)
{
    refs.Sequence("M6_Background", "Idle").Sequence("M6_TapDubloon", "Active").Sequence("M6_TapDubloon", "Trigger");
    refs.Rect("M6_TapDubloon", "Active", "Hotspot0").Rect("M6_TapDubloon", "Trigger", "Hotspot0");
    refs.Sequence("M6_ScreenWipe", "Idle").Sequence("M6_ScreenWipe", "FadeOut");
    // Default-constructed records hold the clip names, so the clips checked are the ones the
    // records are built with.
    const game::M6Dialogue d;
    for (const std::string* line : {&d.m_sInstructions, &d.m_sReminder, &d.m_sMissedTap, &d.m_sCount1,
                                    &d.m_sCount2, &d.m_sCount3})
        refs.Clip(*line);
    const game::M6Sfx s;
    for (const std::string* clip : {&s.m_sScreenTransition, &s.m_sShimmer, &s.m_sTwinkle1, &s.m_sTwinkle2,
                                    &s.m_sTwinkle3})
        refs.Clip(*clip);
    refs.Clip("h_OROM_DefaultClickSfx_6").Clip("h_OROM_HintButtonSfx_6");
}
