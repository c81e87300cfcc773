// The counting activity: the treasure background with its object points,
// every look of a gem or doubloon, and every clip the scene and its question
// flow can play (the count and total lines a round can reach, the sparkles,
// the drop, the reminders, the music, the wrong-answer pair).

#include "common/activity/a8/A8Dialogue.h"
#include "common/activity/a8/TreasureObject.h"
#include "tests/support/ContentReferences.h"

#include <string>

BV_CONTENT_NAMES(A8Scene)
{
    refs.Sequence("A8_Background", "Idle").Point("A8_Background", "Idle", "Origin");
    for (int i = 0; i < 10; ++i)
        refs.Point("A8_Background", "Idle", "Object" + std::to_string(i));
    for (int kind = 0; kind <= 5; ++kind) {
        const std::string name = game::TreasureObject::GetAnimNameFromType(game::A8Types::A8Type(kind));
        for (const char* suffix : {"", "_Selected", "_Drop"})
            refs.Point("A8_Object", name + suffix, "Origin");
    }

    const game::A8Dialogue d;
    for (const std::string* clip :
         {&d.m_sOutroIntro, &d.m_sOutroIntroAllTreasure, &d.m_sHeroIntroEnd, &d.m_sRockHoppingIntro, &d.m_sGemIntro,
          &d.m_sHeroineIntroEnd, &d.m_sBubbleIntro, &d.m_sDubloonIntro, &d.m_sCrewIntroEnd, &d.m_sTangramIntro,
          &d.m_sDubloonReminder, &d.m_sBackReminder, &d.m_sGemReminder})
        refs.Clip(*clip);
    // Counts up to 10; totals 2 to 10 (the eleventh entry is never reached).
    for (bv::u32 i = 0; i < game::A8Dialogue::kLineCount; ++i) {
        refs.Clip(d.m_HeroCount[i]).Clip(d.m_CrewCount[i]).Clip(d.m_HeroineCount[i]);
        if (i + 1 < game::A8Dialogue::kLineCount)
            refs.Clip(d.m_HeroTotal[i]).Clip(d.m_HeroineTotal[i]);
    }
    for (int digit = 1; digit <= 9; ++digit)
        refs.Clip("SFX_CountTwinkle0" + std::to_string(digit));
    refs.Clip("SFX_TinklingDrop").Clip("MUS_Exploring").Clip("PEL_WrongAnswerSfx").Clip("TODOVO");
}
