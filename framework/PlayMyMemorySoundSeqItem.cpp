/*
 * Plays the builder's in-memory sound through the base; false asks for the sound itself, not a
 * copy.
 */
#include "framework/PlayMyMemorySoundSeqItem.h"

#include "engine/sound/MemorySound.h"

namespace bvfw {

PlayMyMemorySoundSeqItem::PlayMyMemorySoundSeqItem(bv::MemorySound* sound, bv::u32 category, bv::u32 id, bool noWait)
    : SoundSeqItem(sound, category, id, noWait)
{
}

void PlayMyMemorySoundSeqItem::Initialize()
{
    PlayInCategory(false);
}

}  // namespace bvfw
