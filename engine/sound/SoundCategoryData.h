#pragma once
// One sound category of the sound manager: its voice limit, its priority, the
// sounds it plays in the order started, and the rules attached to it. While a
// sound is listed, the category listens to it and drops it (deleting a copy)
// when it announces stopped, start failed or finished, after the category's
// post-play rules ran for it. Owned by the manager.

#include "engine/foundation/EventListener.h"
#include "engine/foundation/Types.h"
#include "engine/sound/SoundData.h"

#include <list>

namespace bv {

class Sound;
class SoundRule;

class SoundCategoryData : public EventListener<Sound> {
public:
    SoundCategoryData(u32 id, u32 maximum) : m_id(id), m_maximum(maximum), m_priority(50) {}
    SoundCategoryData(const SoundCategoryData&) = delete;
    SoundCategoryData& operator=(const SoundCategoryData&) = delete;

    void OnEventOccurred(Sound* sound, const EventData* data) override;

    /// The sound's entry, or m_sounds.end().
    std::list<SoundData>::iterator FindSound(Sound* sound);
    /// Listens to the sound, then appends the entry.
    void Add(SoundData& data);
    /// Stops listening, deletes a copy, erases the entry; nothing for a sound
    /// not listed.
    void Remove(Sound* sound);
    /// Stops the listed sounds, first to last; each leaves the list (a copy
    /// is deleted). Returns how many were stopped.
    u32 StopAll();
    /// The listed sound with the smallest volume strictly below volume (the
    /// earliest of equals), or null; with like, only sounds of its type and
    /// name count.
    Sound* QuietestBelow(u32 volume, Sound* like = nullptr);

    u32 m_id;
    u32 m_maximum;
    std::list<SoundData> m_sounds;
    /// Not owned while the manager lives.
    std::list<SoundRule*> m_rules;
    /// Larger is more important.
    u32 m_priority;
};

}  // namespace bv
