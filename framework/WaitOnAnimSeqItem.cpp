/*
 * A sequencer item that keeps running as long as its borrowed tile animation has not ended.
 */
#include "framework/WaitOnAnimSeqItem.h"

#include "engine/graphics/TileAnimation.h"

namespace bvfw {

WaitOnAnimSeqItem::WaitOnAnimSeqItem(bv::TileAnimation* animation, bv::u32 id)
    : SequencerItem(id), m_pAnimation(animation)
{
}

bool WaitOnAnimSeqItem::Update(bv::u32)
{
    // The pointer is used without a check, so the animation must not be null.
    return !m_pAnimation->IsAnimEnded();
}

}  // namespace bvfw
