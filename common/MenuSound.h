#pragma once
// A menu's one-off sound: played at once on a copy the sound manager owns,
// so nothing of the caller's has to outlive it. Nothing without a manager.

#include "engine/foundation/Types.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

#include <string>

namespace game {

inline void PlaySoundNow(const std::string& clip, bv::u32 category)
{
    if (bv::SoundManager::sm_pInstance == nullptr)
        return;
    bv::StreamingSound sound(clip, true);
    bv::SoundManager::sm_pInstance->Play(&sound, category, true);
}

}  // namespace game
