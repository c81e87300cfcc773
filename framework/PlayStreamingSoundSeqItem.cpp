#include "framework/PlayStreamingSoundSeqItem.h"

#include "engine/sound/SoundManager.h"

namespace bvfw {

PlayStreamingSoundSeqItem::PlayStreamingSoundSeqItem(const char* clipName, bv::u32 category, bv::u32 id, bool noWait,
                                                     bv::u32 priority)
    : SequencerItem(id), m_sound(clipName, true), m_category(category), m_bNoWait(noWait), m_priority(priority)
{
}

void PlayStreamingSoundSeqItem::Initialize()
{
    m_sound.SetPriority(m_priority);
    // No-wait hands the manager a copy, which outlives the item.
    bv::SoundManager::sm_pInstance->Play(&m_sound, m_category, m_bNoWait);
}

bool PlayStreamingSoundSeqItem::Update(bv::u32)
{
    return !m_bNoWait && m_sound.IsPlaying();
}

void PlayStreamingSoundSeqItem::Terminate()
{
    if (!m_bNoWait)
        m_sound.Stop();
}

}  // namespace bvfw
