#pragma once
// The title's sound manager: the engine's manager configured once, at
// construction, with the title's thirteen categories (voice limits and
// priorities), a global limit of five voices, four sound rules and an empty
// resident group. Category 1 is the voice-over: while it plays, category 0 and
// the background music are ducked. Category 3 takes no sound at all. Made by
// the title at start-up as bv::SoundManager::sm_pInstance and destroyed
// through bv::SoundManager::Destroy. Game thread only.

#include "engine/sound/DuckMusicForNarratorSoundRule.h"
#include "engine/sound/OverrideAnyWithLowestVolumeSoundRule.h"
#include "engine/sound/OverrideSameWithLowestVolumeSoundRule.h"
#include "engine/sound/RestoreMusicAfterNarratorSoundRule.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"

namespace game {

class GameSoundManager : public bv::SoundManager {
public:
    /// Installs a GameSoundManager as the sound manager unless a manager
    /// exists (that one stays, as it is configured).
    static void Create();

    /// Detaches the rules first: they are members, not the base's to delete.
    ~GameSoundManager() override;

    /// Loads nothing: resident sounds are loaded by name when first played.
    void LoadResidentSFX();
    /// Detaches the four rules and empties the resident group.
    void UnloadResidentSFX();

private:
    GameSoundManager();

    bvfw::OverrideSameWithLowestVolumeSoundRule m_OverrideSameRule;
    bvfw::OverrideAnyWithLowestVolumeSoundRule m_OverrideAnyRule;
    bvfw::DuckMusicForNarratorSoundRule m_DuckMusicRule;
    bvfw::RestoreMusicAfterNarratorSoundRule m_RestoreMusicRule;
    bv::SoundGroup m_ResidentGroup;
};

}  // namespace game
