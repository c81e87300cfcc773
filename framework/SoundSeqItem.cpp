#include "framework/SoundSeqItem.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

namespace bvfw {

SoundSeqItem::SoundSeqItem(bv::Sound* sound, bv::u32 category, bv::u32 id, bool noWait)
    : SequencerItem(id), m_pSound(sound), m_category(category), m_bNoWait(noWait)
{
}

void SoundSeqItem::PlayInCategory(bool copy)
{
    // A refused or failed start leaves the sound not playing: a waiting item
    // then ends in this frame.
    bv::SoundManager::sm_pInstance->Play(m_pSound, m_category, copy);
}

bool SoundSeqItem::Update(bv::u32)
{
    return !m_bNoWait && m_pSound->IsPlaying();
}

void SoundSeqItem::Terminate()
{
    if (!m_bNoWait)
        m_pSound->Stop();
}

}  // namespace bvfw
