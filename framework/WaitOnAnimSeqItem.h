#pragma once
// Runs until its tile animation reports its sequence ended. The animation is
// borrowed. WARNING: on a looping sequence it never ends by itself.

#include "framework/SequencerItem.h"

namespace bv {
class TileAnimation;
}

namespace bvfw {

class WaitOnAnimSeqItem : public SequencerItem {
public:
    explicit WaitOnAnimSeqItem(bv::TileAnimation* animation, bv::u32 id = 0);

    bool Update(bv::u32 ms) override;

private:
    bv::TileAnimation* m_pAnimation;
};

}  // namespace bvfw
