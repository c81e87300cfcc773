/*
 * Keeps the builder's streaming sound and a clip name; when the item starts it reloads that clip
 * into the sound, then plays the sound itself.
 */
#include "framework/PlayMyStreamingSoundSeqItem.h"

#include "engine/sound/StreamingSound.h"

namespace bvfw {

PlayMyStreamingSoundSeqItem::PlayMyStreamingSoundSeqItem(bv::StreamingSound* sound, bv::u32 category,
                                                         const std::string& clipName, bv::u32 id, bool noWait)
    : SoundSeqItem(sound, category, id, noWait), m_pStreamingSound(sound), m_clipName(clipName)
{
}

void PlayMyStreamingSoundSeqItem::Initialize()
{
    // Loading first lets one sound object play a different line for each item.
    m_pStreamingSound->Load(m_clipName);
    PlayInCategory(false);
}

}  // namespace bvfw
