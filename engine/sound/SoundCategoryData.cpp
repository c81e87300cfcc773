#include "engine/sound/SoundCategoryData.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

namespace bv {

void SoundCategoryData::OnEventOccurred(Sound* sound, const EventData* data)
{
    if (data->type != Sound::kStopped && data->type != Sound::kStartFailed && data->type != Sound::kFinished)
        return;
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
    sound->RemoveListener(this);
    const bool copy = it->copy;
    m_sounds.erase(it);
    if (copy)
        delete sound;
}

}  // namespace bv
