#pragma once
// Plays a sequence of a tile animation from a start frame when it starts;
// with no-wait it is done at once, else when the animation reports its
// sequence ended. The animation is borrowed and must outlive the item.
// WARNING: waiting on a looping sequence never ends by itself; the builder
// removes the item or empties the sequencer.

#include "framework/SequencerItem.h"

namespace bv {
class TileAnimation;
}

namespace bvfw {

class PlayAnimSequenceSeqItem : public SequencerItem {
public:
    /// A negative start frame counts from the end and plays backwards.
    PlayAnimSequenceSeqItem(bv::TileAnimation* animation, bv::u32 sequenceHash, bv::u32 id, bv::s32 startFrame,
                            bool noWait);

    void Initialize() override;
    bool Update(bv::u32 ms) override;

private:
    bv::TileAnimation* m_pAnimation;
    bv::u32 m_sequenceHash;
    bv::s32 m_startFrame;
    bool m_bNoWait;
};

}  // namespace bvfw
