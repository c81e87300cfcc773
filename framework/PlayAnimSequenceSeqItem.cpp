/*
 * Starts the sequence when the sequencer initialises the item, and reports the item running until
 * the animation ends.
 */
#include "framework/PlayAnimSequenceSeqItem.h"

#include "engine/graphics/TileAnimation.h"

namespace bvfw {

PlayAnimSequenceSeqItem::PlayAnimSequenceSeqItem(bv::TileAnimation* animation, bv::u32 sequenceHash, bv::u32 id,
                                                 bv::s32 startFrame, bool noWait)
    : SequencerItem(id), m_pAnimation(animation), m_sequenceHash(sequenceHash), m_startFrame(startFrame),
      m_bNoWait(noWait)
{
}

void PlayAnimSequenceSeqItem::Initialize()
{
    m_pAnimation->Play(m_sequenceHash, m_startFrame);
}

bool PlayAnimSequenceSeqItem::Update(bv::u32)
{
    // True keeps the item running; with no-wait it returns false on its first update.
    return !m_bNoWait && !m_pAnimation->IsAnimEnded();
}

}  // namespace bvfw
