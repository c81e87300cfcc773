#pragma once
// Moves a character's mouth in step with a spoken line: shows each sequence
// of a list of name hashes on one tile animation for as long as that
// sequence lasts at the frame time read from bv::TileAnimation::DefaultFPS
// when the player was built, picking the frame that matches the time spent
// in it. Driven once per frame through Update (by bvfw::SyncAnimSeqItem).
// The animation is borrowed and must outlive the playing.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Types.h"

#include <vector>

namespace bv {
class TileAnimation;
}

namespace bvfw {

class SyncAnimPlayer : public bv::NoCopy {
public:
    SyncAnimPlayer();
    ~SyncAnimPlayer() override;

    /// Copies the list and starts at its first entry; playing only with an
    /// animation. Nothing is shown before the next Update.
    void Play(bv::TileAnimation* animation, const std::vector<bv::u32>& hashes);
    /// Back to the start, not playing; list and animation stay.
    void Stop();
    void Update(bv::u32 ms);
    bool IsPlaying() const { return m_bPlaying; }

    /// Frames of the current entry's sequence (an unknown hash: sequence 0);
    /// 0 past the end of the list.
    bv::u32 GetSequenceFrameCount();
    /// The current entry's length in whole ms (fraction dropped).
    bv::u32 GetSequenceDuration();
    /// 16.16 ms per frame.
    bv::Fixed GetFrameTime() const { return m_frameTime; }

private:
    bv::u32 m_elapsed;
    bv::u32 m_index;
    std::vector<bv::u32> m_hashes;
    bv::TileAnimation* m_pAnimation;
    bv::Fixed m_frameTime;
    bool m_bPlaying;
};

}  // namespace bvfw
