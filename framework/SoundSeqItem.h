#pragma once
// What the four sound items share: a sound played through the sound manager
// (bv::SoundManager::sm_pInstance, which must exist when the item starts) in
// a category. Waiting (no-wait clear), the item runs while the sound plays
// and stops it when terminated; with no-wait it is done in its first frame
// and leaves the sound alone. Subclasses start the sound in Initialize.

#include "framework/SequencerItem.h"

namespace bv {
class Sound;
}

namespace bvfw {

class SoundSeqItem : public SequencerItem {
public:
    bool Update(bv::u32 ms) override;
    void Terminate() override;

protected:
    /// The sound is borrowed; a subclass that embeds its sound passes null
    /// and sets m_pSound once the member is constructed.
    SoundSeqItem(bv::Sound* sound, bv::u32 category, bv::u32 id, bool noWait);
    /// copy: the manager plays a copy that its category owns and deletes.
    void PlayInCategory(bool copy);

    bv::Sound* m_pSound;
    bv::u32 m_category;
    bool m_bNoWait;
};

}  // namespace bvfw
