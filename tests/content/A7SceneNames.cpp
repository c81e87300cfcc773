// The sand-tracing scene: its scenery, the eight outlines with their points
// and point sequences, the treasure, the sand loops and the voice lines.

#include "common/activity/a7/A7Scene.h"
#include "tests/support/ContentReferences.h"

#include <cstdio>
#include <string>

BV_CONTENT_NAMES(A7Scene)
{
    using game::A7Scene;

    refs.Sequence("A7_Background", "Idle");
    refs.Point("A7_StartHere", "Idle", "Origin");
    refs.Point("A7_Sand", "Idle", "Origin");
    refs.Sequence("A7_ScreenWipe", "FadeIn").Sequence("A7_ScreenWipe", "FadeOut");
    for (const char* seq : {"Idle", "Open", "CoinsAppear", "CoinsDrop"})
        refs.Sequence("A7_Rub", seq);
    for (int stage = 1; stage <= 14; ++stage)
        refs.Sequence("A7_Rub", "Stroke" + std::to_string(stage));
    refs.Sequence("BackButton", "Highlight");

    // Every outline needs two points; the numbers 4 and 5 pass over one and
    // need a point beyond it.
    for (int type = 0; type < game::kA7ShapeTypeCount; ++type) {
        const std::string set = A7Scene::NameFromType(game::A7ShapeType(type));
        const int points = type == game::A7Number4 ? 11 : type == game::A7Number5 ? 14 : 2;
        refs.Sequence(set, "Idle");
        for (int i = 1; i <= points; ++i) {
            char name[16];
            std::snprintf(name, sizeof(name), "N%03d", i);
            refs.Point(set, "Idle", name).Sequence(set, name);
        }
    }

    refs.Clip("SFX_SandDrawingLoop").Clip("SFX_SandSweptLoop").Clip("SFX_PixieDust").Clip("h_OROM_CorrectAnswerSfx_6");
    // Played without the extension, which the player adds: the same files as
    // the other scenes' "SFX_Bling.ogg" and kin.
    refs.Clip("SFX_Bling.ogg").Clip("SFX_TinklingDrop.ogg").Clip("SFX_ScreenTransition.ogg");
    refs.Clip("h_OROM_DefaultClickSfx_6");
    for (const char* clip : {"QTNA0115", "QTNA0116", "QTNA0166", "QTNA0167", "QTNA0168", "QTNA0169", "QTNA0170",
                             "QTNA0126", "QTNA0127", "QTNA0128", "QTNA0117", "QTNA0118", "QTNA0119", "QTQN0028",
                             "QTNA0113", "QTNA0121", "QTNA0122", "QTNA0123", "QTNA0124", "QTTL0015", "QTTV0029"})
        refs.Clip(clip);
}
