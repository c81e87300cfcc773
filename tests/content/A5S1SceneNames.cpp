// The map puzzle: its clip record, the backgrounds with their start and
// target points and highlights, the pieces of every map and level, the wipe,
// the stylus prompt and the sounds the board and the question flow play.

#include "common/activity/a5/A5S1Dialogue.h"
#include "common/activity/a5/A5S1PuzzleMap.h"
#include "tests/support/ContentReferences.h"

#include <string>

BV_CONTENT_NAMES(A5S1Scene)
{
    const game::A5S1Dialogue d;
    for (const std::string* s : {&d.m_StylusPrompt, &d.m_IntroFirst, &d.m_IntroSecond, &d.m_RoundDone,
                                 &d.m_FirstWrongAnswer, &d.m_SecondWrongAnswer, &d.m_HighlightFirst,
                                 &d.m_HighlightSecond, &d.m_Instruction})
        refs.Clip(*s);
    for (const std::string& s : d.m_MapDone)
        refs.Clip(s);
    for (const std::string* s : d.m_PraiseList.items)
        refs.Clip(*s);
    for (const char* clip : {"h_OROM_DefaultClickSfx_6", "h_OROM_DeadClickSfx_6", "h_OROM_CorrectAnswerSfx_6",
                             "PEL_WrongAnswerSfx"})
        refs.Clip(clip);
    // The wipe's sound is played without its extension; the player adds it, so
    // the file is the one listed with it.
    refs.Clip("SFX_ScreenTransition.ogg");

    for (int map = 1; map <= 3; ++map) {
        const std::string background = "A5S1_Background" + std::to_string(map);
        const std::string pieces = "A5S1_BPObjects_" + std::to_string(map);
        for (unsigned short level = 1; level <= 3; ++level) {
            const std::string name = "Level_" + std::to_string(level);
            const unsigned n = game::A5S1PuzzleMap::PieceCount(level);
            for (unsigned i = 0; i < n; ++i) {
                const std::string index = std::to_string(i);
                refs.Point(background, name, "StartPoint_" + index);
                refs.Point(background, name, name + "_Point_" + index);
                const std::string part = name + "_Part_" + index;
                refs.Sequence(background, part + "_Highlight");
                for (const std::string& seq : {part, part + "_Highlight"})
                    refs.Point(pieces, seq, "Origin").Rect(pieces, seq, "Collision");
            }
        }
    }
    refs.Sequence("M6_ScreenWipe", "Idle").Sequence("M6_ScreenWipe", "FadeOut");
    refs.Point("Stylus", "Show", "Origin");
}
