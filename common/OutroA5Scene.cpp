/*
 * Empties the script and queues the song, the background's lip-sync to "Idle", the save-record
 * mark and the completion, which then run in that order.
 */
#include "common/OutroA5Scene.h"

#include "common/GameSaveGame.h"
#include "engine/foundation/HashString.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/SyncAnimSeqItem.h"

#include <vector>

namespace game {

OutroA5Scene::OutroA5Scene() : GameNisScene(kAnimation) {}

OutroA5Scene::~OutroA5Scene() {}

void OutroA5Scene::Play()
{
    // Unlike the other outros, earlier script items are dropped and never play.
    ClearScript();
    SeqStreamingSound(kSong, true, 1);
    m_sequencer.AppendItem(new bvfw::SyncAnimSeqItem(m_pAnimation, std::vector<bv::u32>{bv::HashString("Idle")}));
    // s_pSaveGame is read when Play runs, not when the item fires.
    m_sequencer.AppendItem(new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<GameSaveGame, bool, &GameSaveGame::SetData_WatchedZirezEdeSongOnce>,
        GameSaveGame::s_pSaveGame, true));
    SeqComplete();
}

}  // namespace game
