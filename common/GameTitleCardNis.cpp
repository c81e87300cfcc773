/*
 * Queues the card's script: the Idle animation, the clip in category 10, a one-second wait, then
 * completion.
 */
#include "common/GameTitleCardNis.h"

#include "engine/foundation/HashString.h"

namespace game {

GameTitleCardNis::GameTitleCardNis() : GameNisScene(kAnimation) {}

GameTitleCardNis::~GameTitleCardNis() {}

void GameTitleCardNis::Play()
{
    ClearScript();
    SeqAnim(m_pAnimation, bv::HashString("Idle"), true);
    SeqStreamingSound("QTNA0005", false, 10);
    SeqWait(1000);
    SeqComplete();
}

}  // namespace game
