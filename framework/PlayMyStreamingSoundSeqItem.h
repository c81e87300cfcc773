#pragma once
// Plays a clip through a streaming sound that the builder owns: when the
// item starts it reloads the sound with its own clip name and hands the sound
// itself (never a copy) to the sound manager, at the sound's own priority. So
// one sound object can speak a whole script of lines.
// Waiting (no-wait clear): runs while the sound plays and stops it when
// terminated early. No-wait: done at once; the sound is left playing.
// WARNING: the sound must outlive the item; the item never deletes it.

#include "framework/SoundSeqItem.h"

#include <string>

namespace bv {
class StreamingSound;
}

namespace bvfw {

class PlayMyStreamingSoundSeqItem : public SoundSeqItem {
public:
    PlayMyStreamingSoundSeqItem(bv::StreamingSound* sound, bv::u32 category, const std::string& clipName, bv::u32 id,
                                bool noWait);

    void Initialize() override;

private:
    /// The same sound as m_pSound, as a streaming sound.
    bv::StreamingSound* m_pStreamingSound;
    std::string m_clipName;
};

}  // namespace bvfw
