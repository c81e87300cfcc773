#pragma once
// Waits until the frame times since it started, the starting frame's
// included, add up to its duration. A duration of 0 ends in its first frame.

#include "framework/SequencerItem.h"

namespace bvfw {

class WaitSeqItem : public SequencerItem {
public:
    explicit WaitSeqItem(bv::u32 durationMs, bv::u32 id = 0);

    void Initialize() override;
    bool Update(bv::u32 ms) override;

private:
    bv::u32 m_elapsed;
    bv::u32 m_duration;
};

}  // namespace bvfw
