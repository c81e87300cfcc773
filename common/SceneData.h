#pragma once
// One row of the title's music table: what plays while a scene runs and the
// name under which the platform's activity log knows the scene. Rows are
// compiled in and never written.

#include "engine/foundation/Types.h"

namespace game {

struct SceneData {
    bv::u32 sceneId;
    /// A clip name, or GameSceneData::kNoMusic: no music of the scene's own.
    const char* music;
    /// Start the music from its beginning even when the same clip plays.
    bool restartMusic;
    /// The activity's name in the activity log; empty for scenes not logged.
    const char* logName;
};

}  // namespace game
