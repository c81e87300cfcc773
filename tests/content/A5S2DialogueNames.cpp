// Every clip the clue hunt's voice-over record names, walked from the record.

#include "common/activity/a5/A5S2Dialogue.h"
#include "tests/support/ContentReferences.h"

BV_CONTENT_NAMES(A5S2Dialogue)
{
    // A default-built record is read, so the clips checked are the ones it sets up when
    // constructed.
    const game::A5S2Dialogue d;
    // The single fields are listed by hand, so a new one must be added here.
    for (const std::string* s :
         {&d.m_StylusPrompt, &d.m_FirstClueBefore, &d.m_FirstClueAfter, &d.m_SecondClueBefore, &d.m_ThirdClueBefore,
          &d.m_StarfishExtra, &d.m_FirstWrongAnswer, &d.m_SecondWrongAnswer, &d.m_ThirdWrongAnswer, &d.m_FirstHintEnd,
          &d.m_XSpotShown, &d.m_AllBaseTreasuresWon, &d.m_SoccerBallGb})
        refs.Clip(*s);
    for (const std::string& s : d.m_Villain)
        refs.Clip(s);
    for (const std::string& s : d.m_Reward)
        refs.Clip(s);
    for (const std::string& s : d.m_AllTreasuresWon)
        refs.Clip(s);
    for (const std::string& s : d.m_RoundEnd)
        refs.Clip(s);
    for (const std::string& s : d.m_AnimEvent)
        refs.Clip(s);
    // The look-alike lines are two levels deep; every entry of every row is referenced.
    for (const auto& row : d.m_LookAlike)
        for (const std::string& s : row)
            refs.Clip(s);
    // A line list holds pointers to strings, so each is dereferenced before it is referenced.
    for (const game::A5S2Dialogue::LineList* list :
         {&d.m_PraiseList, &d.m_ShipwreckBeachLines, &d.m_VellmoorJungleLines, &d.m_VellcrestLines, &d.m_TreasureNames})
        for (const std::string* s : list->items)
            refs.Clip(*s);
}
