#pragma once
// Plays a streamed clip through the sound manager (bv::SoundManager::sm_pInstance,
// which must exist when the item starts) in a category at a priority. The
// item owns a bound sound of the clip, looked up in the audio folders when
// the item is built.
//
// Waiting (no-wait clear): plays its own sound and runs while it plays;
// terminated early it stops it. A refused or failed start ends the item in
// its first frame.
// No-wait: hands the manager a copy, which the category owns and deletes when
// it ends, so the clip plays on after the item and its sequencer are gone;
// the item is done in its first frame.

#include "engine/sound/StreamingSound.h"
#include "framework/SoundSeqItem.h"

namespace bvfw {

class PlayStreamingSoundSeqItem : public SoundSeqItem {
public:
    PlayStreamingSoundSeqItem(const char* clipName, bv::u32 category, bv::u32 id, bool noWait, bv::u32 priority);

    void Initialize() override;

private:
    bv::StreamingSound m_sound;
    bv::u32 m_priority;
};

}  // namespace bvfw
