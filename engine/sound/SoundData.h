#pragma once

namespace bv {

class Sound;

/// One entry of a category's list of playing sounds.
struct SoundData {
    Sound* sound;
    /// The sound is a copy the manager made: the category deletes it when it leaves the list.
    bool copy;
};

}  // namespace bv
