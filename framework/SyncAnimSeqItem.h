#pragma once
// Lip sync as a step of a script: runs a bvfw::SyncAnimPlayer over a tile
// animation (borrowed) and the item's own copy of a list of mouth-sequence
// name hashes, and is done once the player has shown every entry. Queue it
// right behind the no-wait item that starts the line's sound. An empty list
// or a null animation ends it in its first frame, the animation untouched.

#include "framework/SequencerItem.h"
#include "framework/SyncAnimPlayer.h"

#include <vector>

namespace bv {
class TileAnimation;
}

namespace bvfw {

class SyncAnimSeqItem : public SequencerItem {
public:
    /// Starts the player at once; it shows nothing before the item runs.
    SyncAnimSeqItem(bv::TileAnimation* animation, const std::vector<bv::u32>& hashes, bv::u32 id = 0);

    bool Update(bv::u32 ms) override;

private:
    SyncAnimPlayer m_player;
    bv::TileAnimation* m_pAnimation;
    std::vector<bv::u32> m_hashes;
};

}  // namespace bvfw
