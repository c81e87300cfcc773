/*
 * Keeps a category's list of playing sounds in step with their announcements. Add subscribes
 * before listing. A stopped, start-failed or finished announcement runs the manager's post-play
 * rules, then Remove, which unsubscribes, erases the entry and deletes copies. StopAll and
 * QuietestBelow walk the list, oldest first, for the manager's limits.
 */
#include "engine/sound/SoundCategoryData.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

namespace bv {

void SoundCategoryData::OnEventOccurred(Sound* sound, const EventData* data)
{
    if (data->type != Sound::kStopped && data->type != Sound::kStartFailed && data->type != Sound::kFinished)
        return;
    // The rules run while the sound is still listed and alive.
    if (SoundManager* manager = SoundManager::sm_pInstance)
        manager->ExecutePostPlayRules(sound, this);
    Remove(sound);
}

std::list<SoundData>::iterator SoundCategoryData::FindSound(Sound* sound)
{
    for (std::list<SoundData>::iterator it = m_sounds.begin(); it != m_sounds.end(); ++it)
        if (it->sound == sound)
            return it;
    return m_sounds.end();
}

void SoundCategoryData::Add(SoundData& data)
{
    data.sound->AddListener(this);
    m_sounds.push_back(data);
}

void SoundCategoryData::Remove(Sound* sound)
{
    std::list<SoundData>::iterator it = FindSound(sound);
    if (it == m_sounds.end())
        return;
    // Unsubscribes before a possible delete. The copy flag is read before erase destroys the
    // entry.
    sound->RemoveListener(this);
    const bool copy = it->copy;
    m_sounds.erase(it);
    if (copy)
        delete sound;
}

u32 SoundCategoryData::StopAll()
{
    u32 stopped = 0;
    while (!m_sounds.empty()) {
        Sound* first = m_sounds.front().sound;
        // Stopping a playing listed sound announces stopped, which removes it inside Stop, so the
        // front changes.
        first->Stop();
        ++stopped;
        // A listed sound that is not playing announces nothing; drop it here
        // so the loop ends.
        if (!m_sounds.empty() && m_sounds.front().sound == first)
            Remove(first);
    }
    return stopped;
}

Sound* SoundCategoryData::QuietestBelow(u32 volume, Sound* like)
{
    Sound* quietest = nullptr;
    for (const SoundData& listed : m_sounds) {
        Sound* s = listed.sound;
        if (like != nullptr && (s->GetType() != like->GetType() || s->GetName() != like->GetName()))
            continue;
        // The strict < keeps the earliest of equal volumes.
        if (s->GetVolume() < volume && (quietest == nullptr || s->GetVolume() < quietest->GetVolume()))
            quietest = s;
    }
    return quietest;
}

}  // namespace bv
