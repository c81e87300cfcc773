#pragma once
// A clip the platform streams from an Ogg file in the audio folders
// (name + ".ogg"). The name is looked up again by the player at every start,
// which may also find it among the platform's shared sounds.

#include "engine/sound/Sound.h"

#include <string>

namespace bv {

class StreamingSound : public Sound {
public:
    /// Bound, no clip.
    StreamingSound();
    StreamingSound(const std::string& name, bool bind);
    StreamingSound(const StreamingSound& other);
    ~StreamingSound() override;

    Sound* Copy() override;
    bool Play() override;
    /// Stops the sound and names a new clip; a clip not in the audio folders
    /// is reported with one line, and the name kept.
    virtual void Load(const std::string& name);
};

}  // namespace bv
