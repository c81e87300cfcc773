#include "common/DoneSceneSeqItem.h"

#include "framework/SceneManager.h"

namespace game {

DoneSceneSeqItem::DoneSceneSeqItem(bvfw::ExitReason::eExitReason reason) : SequencerItem(kId), m_reason(reason) {}

void DoneSceneSeqItem::Initialize()
{
    bvfw::SceneManager::sm_pInstance->DoneScene(m_reason);
}

}  // namespace game
