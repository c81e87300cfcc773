#include "framework/PlayMyStreamingSoundSeqItem.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

namespace bvfw {

PlayMyStreamingSoundSeqItem::PlayMyStreamingSoundSeqItem(bv::StreamingSound* sound, bv::u32 category,
                                                         const std::string& clipName, bv::u32 id, bool noWait)
    : SequencerItem(id), m_pSound(sound), m_category(category), m_clipName(clipName), m_bNoWait(noWait)
{
}

void PlayMyStreamingSoundSeqItem::Initialize()
{
    m_pSound->Load(m_clipName);
    bv::SoundManager::sm_pInstance->Play(m_pSound, m_category, false);
}

bool PlayMyStreamingSoundSeqItem::Update(bv::u32)
{
    return !m_bNoWait && m_pSound->IsPlaying();
}

void PlayMyStreamingSoundSeqItem::Terminate()
{
    if (!m_bNoWait)
        m_pSound->Stop();
}

}  // namespace bvfw
