/*
 * Ends the current scene from a sequencer step through the scene manager's instance.
 */
#include "common/activity/a7/MyDoneSceneSeqItem.h"

#include "framework/SceneManager.h"

namespace game {

void MyDoneSceneSeqItem::Initialize()
{
    if (bvfw::SceneManager::sm_pInstance != nullptr)
        bvfw::SceneManager::sm_pInstance->DoneScene(m_eReason);
}

}  // namespace game
