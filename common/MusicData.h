#pragma once
// A piece of replacement music the mods menu could play through its own
// streaming sound (DedidEreMenu::PlayMusic). Nothing builds one yet.

#include "engine/foundation/Types.h"

namespace game {

struct MusicData {
    /// The name whose hash the save record keeps while the music is on.
    const char* name;
    /// The download package that brings the music.
    const char* downloadId;
    /// The clip, looked up in the audio folders.
    const char* clip;
};

}  // namespace game
