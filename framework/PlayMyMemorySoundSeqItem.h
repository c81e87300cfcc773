#pragma once
// Plays an in-memory sound that the builder owns, as it is loaded, through
// the sound manager (the sound itself, never a copy, at its own priority).
// Waiting (no-wait clear): runs while the sound plays and stops it when
// terminated early. No-wait: done at once; the sound is left playing.
// WARNING: the sound must outlive the item; the item never deletes it.

#include "framework/SoundSeqItem.h"

namespace bv {
class MemorySound;
}

namespace bvfw {

class PlayMyMemorySoundSeqItem : public SoundSeqItem {
public:
    PlayMyMemorySoundSeqItem(bv::MemorySound* sound, bv::u32 category, bv::u32 id, bool noWait);

    void Initialize() override;
};

}  // namespace bvfw
