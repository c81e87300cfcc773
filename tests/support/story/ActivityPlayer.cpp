/*
 * Maps each activity scene id from 12 to 20 to its player's factory; any other id yields null, so
 * callers must check the result.
 */
#include "tests/support/story/ActivityPlayer.h"

namespace bvtest {

std::unique_ptr<ActivityPlayer> MakeActivityPlayer(bv::u32 sceneId)
{
    switch (sceneId) {
    case 12: return MakeExplorationPlayer();
    case 13: return MakeRockHoppingPlayer();
    case 14: return MakeBubblePlayer();
    case 15: return MakeTangramPlayer();
    case 16: return MakeMapPuzzlePlayer();
    case 17: return MakeClueHuntPlayer();
    case 18: return MakeTreasureRoomPlayer();
    case 19: return MakeSandTracingPlayer();
    case 20: return MakeCountingPlayer();
    default: return nullptr;
    }
}

}  // namespace bvtest
