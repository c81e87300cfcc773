// Activities whose players are not written yet: the walk passes them by.

#include "tests/support/story/ActivityPlayer.h"

namespace bvtest {

std::unique_ptr<ActivityPlayer> MakeMapPuzzlePlayer() { return nullptr; }
std::unique_ptr<ActivityPlayer> MakeClueHuntPlayer() { return nullptr; }
std::unique_ptr<ActivityPlayer> MakeTreasureRoomPlayer() { return nullptr; }
std::unique_ptr<ActivityPlayer> MakeSandTracingPlayer() { return nullptr; }
std::unique_ptr<ActivityPlayer> MakeCountingPlayer() { return nullptr; }

}  // namespace bvtest
