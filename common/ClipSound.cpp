/*
 * Plays a named streaming clip at kPriority, either at once through the sound manager or as an
 * item appended to the caller's sequencer.
 */
#include "common/ClipSound.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/Sequencer.h"

namespace game {

void ClipSound::PlayNow(const char* clip, bv::u32 category)
{
    if (bv::SoundManager::sm_pInstance == nullptr)
        return;
    // The sound is a local object that ends when PlayNow returns.
    bv::StreamingSound sound(clip, true);
    sound.SetPriority(kPriority);
    bv::SoundManager::sm_pInstance->Play(&sound, category, true);
}

void ClipSound::Queue(bvfw::Sequencer& sequencer, const char* clip, bv::u32 category, bool noWait)
{
    sequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(clip, category, 0, noWait, kPriority));
}

}  // namespace game
