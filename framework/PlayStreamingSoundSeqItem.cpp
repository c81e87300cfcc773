#include "framework/PlayStreamingSoundSeqItem.h"

namespace bvfw {

PlayStreamingSoundSeqItem::PlayStreamingSoundSeqItem(const char* clipName, bv::u32 category, bv::u32 id, bool noWait, bv::u32 priority)
    : SoundSeqItem(nullptr, category, id, noWait), m_sound(clipName, true), m_priority(priority)
{
    // Only now is the member a sound the base may point at.
    m_pSound = &m_sound;
}

void PlayStreamingSoundSeqItem::Initialize()
{
    m_sound.SetPriority(m_priority);
    // No-wait hands the manager a copy, which outlives the item.
    PlayInCategory(m_bNoWait);
}

}  // namespace bvfw
