/*
 * Plays a named clip as a streamed voice through the global sound player and looks its file up in
 * the registered audio folders. Play restarts a sound that is already playing, passes the sound
 * itself as the end listener only when bound, and hands the returned id to Started. Load only
 * reports a clip it cannot find.
 */
#include "engine/sound/StreamingSound.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/sound/SoundPlayer.h"

namespace bv {

StreamingSound::StreamingSound() : Sound(true) {}

StreamingSound::StreamingSound(const std::string& name, bool bind) : Sound(bind)
{
    Load(name);
}

StreamingSound::StreamingSound(const StreamingSound& other) : Sound(other) {}

StreamingSound::~StreamingSound()
{
    ReleaseVoice();
}

Sound* StreamingSound::Copy()
{
    return new StreamingSound(*this);
}

bool StreamingSound::Play()
{
    if (m_bPlaying)
        Stop();
    SoundPlayer* player = SoundPlayer::m_pSoundPlayer;
    // With no player the id is 0, the value meaning no voice.
    const u32 id = player != nullptr
                       ? player->PlayStreaming(m_name, m_bBind ? this : nullptr, m_volume, m_priority, m_pan, m_bLoop)
                       : 0;
    // The name is copied first: a listener may delete the sound when told.
    const std::string name = m_name;
    if (!Started(id))
        return false;
    AutomationPrintf("Playing audio file: %s\n", name.c_str());
    return true;
}

void StreamingSound::Load(const std::string& name)
{
    Stop();
    m_name = name;
    const PathRegistry* registry = PathRegistry::sm_pInstance;
    std::string path;
    if (registry != nullptr) {
        const std::string& extension = registry->m_streamingSoundExtension;
        // The extension is added only when the name does not already contain it anywhere: with
        // ".ogg", "hit" becomes "hit.ogg" while "hit.ogg" is kept as it is.
        const std::string file = name.find(extension) == std::string::npos ? name + extension : name;
        // The found path is not stored; the player looks the name up again at every start.
        if (PathRegistry::FindFile(registry->m_audioPaths, file, path))
            return;
    }
    AutomationPrintf("Failed to find audio: %s\n", name.c_str());
}

}  // namespace bv
