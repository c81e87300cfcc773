/*
 * Holds the borrowed tile animation on one frame of a sequence when the item starts.
 */
#include "framework/HoldAnimSequenceSeqItem.h"

#include "engine/graphics/TileAnimation.h"

namespace bvfw {

// The animation pointer is stored as given; Initialize dereferences it, so it must be non-null by
// then.
HoldAnimSequenceSeqItem::HoldAnimSequenceSeqItem(bv::TileAnimation* animation, bv::u32 sequenceHash, bv::s32 frame,
                                                 bv::u32 id)
    : SequencerItem(id), m_pAnimation(animation), m_sequenceHash(sequenceHash), m_frame(frame)
{
}

void HoldAnimSequenceSeqItem::Initialize()
{
    m_pAnimation->Hold(m_sequenceHash, m_frame, false, false);
}

}  // namespace bvfw
