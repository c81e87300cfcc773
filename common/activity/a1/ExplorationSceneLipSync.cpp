// The exploration scene's lip sync: the table turned into the scene's map,
// and a clip queued with the mouth sequences that follow it.

#include "common/activity/a1/ExplorationScene.h"

#include "common/activity/a1/ExplorationLipSync.h"
#include "engine/foundation/HashString.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/SyncAnimSeqItem.h"

namespace game {

void ExplorationScene::InitLipSynchData()
{
    for (const ExplorationLipSync& entry : ExplorationLipSync::sm_Table) {
        std::vector<bv::u32> hashes;
        for (const char* sequence : entry.sequences)
            if (sequence != nullptr)
                hashes.push_back(bv::HashString(sequence));
        m_LipSyncMap[entry.clip] = hashes;
    }
}

void ExplorationScene::SeqLipSynch(bv::TileAnimation* animation, const std::string& clip)
{
    // Not waiting: the mouth item starts as soon as the sound has.
    m_Sequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(clip.c_str(), 1, 0, true, 100));
    // The subscript adds an empty entry for a clip the table lacks; its item
    // then ends at once and leaves the animation alone.
    m_Sequencer.AppendItem(new bvfw::SyncAnimSeqItem(animation, m_LipSyncMap[clip], 0));
}

}  // namespace game
