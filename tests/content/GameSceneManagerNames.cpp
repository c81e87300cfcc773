// The music the title's scene manager plays: every clip of its music table,
// the music mod's clip and the beach screen's ambience.

#include "common/GameSceneData.h"
#include "tests/support/ContentReferences.h"

#include <cstring>
#include <string>

BV_CONTENT_NAMES(GameSceneManager)
{
    for (const game::SceneData& row : game::GameSceneData::GameData) {
        if (std::strcmp(row.music, game::GameSceneData::kNoMusic) == 0)
            continue;
        // The player appends ".ogg" to a name that lacks it.
        std::string name = row.music;
        const std::string ogg = ".ogg";
        if (name.size() > ogg.size() && name.compare(name.size() - ogg.size(), ogg.size(), ogg) == 0)
            name.resize(name.size() - ogg.size());
        refs.Clip(name);
    }
    refs.Clip("MUS_Menu_MOD");
    refs.Clip("SFX_BeachBgAmbLoop");
}
