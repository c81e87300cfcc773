#include "framework/PlayMyMemorySoundSeqItem.h"

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundManager.h"

namespace bvfw {

PlayMyMemorySoundSeqItem::PlayMyMemorySoundSeqItem(bv::MemorySound* sound, bv::u32 category, bv::u32 id, bool noWait)
    : SequencerItem(id), m_pSound(sound), m_category(category), m_bNoWait(noWait)
{
}

void PlayMyMemorySoundSeqItem::Initialize()
{
    bv::SoundManager::sm_pInstance->Play(m_pSound, m_category, false);
}

bool PlayMyMemorySoundSeqItem::Update(bv::u32)
{
    return !m_bNoWait && m_pSound->IsPlaying();
}

void PlayMyMemorySoundSeqItem::Terminate()
{
    if (!m_bNoWait)
        m_pSound->Stop();
}

}  // namespace bvfw
