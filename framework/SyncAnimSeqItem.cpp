/*
 * Each Update advances the player started at construction; the item is done once the player stops
 * playing.
 */
#include "framework/SyncAnimSeqItem.h"

namespace bvfw {

SyncAnimSeqItem::SyncAnimSeqItem(bv::TileAnimation* animation, const std::vector<bv::u32>& hashes, bv::u32 id)
    : SequencerItem(id), m_pAnimation(animation), m_hashes(hashes)
{
    m_player.Play(m_pAnimation, m_hashes);
}

bool SyncAnimSeqItem::Update(bv::u32 ms)
{
    m_player.Update(ms);
    return m_player.IsPlaying();
}

}  // namespace bvfw
