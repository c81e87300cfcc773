#pragma once
// Shows one frame of a sequence of a tile animation, unflipped and stopped,
// when it starts, and is done in that frame. The animation is borrowed.

#include "framework/SequencerItem.h"

namespace bv {
class TileAnimation;
}

namespace bvfw {

class HoldAnimSequenceSeqItem : public SequencerItem {
public:
    HoldAnimSequenceSeqItem(bv::TileAnimation* animation, bv::u32 sequenceHash, bv::s32 frame, bv::u32 id = 0);

    void Initialize() override;

private:
    bv::TileAnimation* m_pAnimation;
    bv::u32 m_sequenceHash;
    bv::s32 m_frame;
};

}  // namespace bvfw
