#pragma once
// The title's scene tables. StoryMode is the flow of the story: every scene
// of the title, the nine activity scenes 12 to 20 first (the mode switch
// relies on that order). ActivityMode holds the other rows of those nine
// scenes, used while the player picks activities from the activity picker.
// GameData is the music table.

#include "common/SceneData.h"
#include "engine/foundation/Types.h"
#include "framework/SceneData.h"

namespace game {

struct GameSceneData {
    /// The one text every row without music of its own points at.
    static const char* const kNoMusic;

    static constexpr bv::u32 kStoryCount = 30;
    static const bvfw::SceneData StoryMode[kStoryCount];
    static constexpr bv::u32 kActivityCount = 9;
    static const bvfw::SceneData ActivityMode[kActivityCount];
    static constexpr bv::u32 kMusicCount = 23;
    static const SceneData GameData[kMusicCount];
};

}  // namespace game
