#pragma once
// PlayStreamingSoundSeqItem for a clip held in memory: the item owns a bound
// bv::MemorySound of the clip (a resident sound group's, else name + ".wav"
// from the audio folders), loaded when the item is built. Waiting and no-wait
// behave as for the streamed item. Parameters in the streamed item's order.

#include "engine/sound/MemorySound.h"
#include "framework/SoundSeqItem.h"

namespace bvfw {

class PlayMemorySoundSeqItem : public SoundSeqItem {
public:
    PlayMemorySoundSeqItem(const char* clipName, bv::u32 category, bv::u32 id, bool noWait, bv::u32 priority);

    void Initialize() override;

private:
    bv::MemorySound m_sound;
    bv::u32 m_priority;
};

}  // namespace bvfw
