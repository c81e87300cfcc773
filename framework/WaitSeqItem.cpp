/*
 * A sequencer item that adds up frame times and stops once the total reaches its duration.
 */
#include "framework/WaitSeqItem.h"

namespace bvfw {

WaitSeqItem::WaitSeqItem(bv::u32 durationMs, bv::u32 id) : SequencerItem(id), m_elapsed(0), m_duration(durationMs) {}

void WaitSeqItem::Initialize()
{
    // Starting again from zero lets the same item run again.
    m_elapsed = 0;
}

bool WaitSeqItem::Update(bv::u32 ms)
{
    m_elapsed += ms;
    // Example: duration 100 with 40 ms frames gives totals 40 and 80, which keep running, then
    // 120, which ends the item.
    return m_elapsed < m_duration;
}

}  // namespace bvfw
