/*
 * Asks the scene manager, if there is one, to end the scene with the stored reason.
 */
#include "common/DoneSceneSeqItem.h"

#include "framework/SceneManager.h"

namespace game {

void DoneSceneSeqItem::Initialize()
{
    if (bvfw::SceneManager::sm_pInstance != nullptr)
        bvfw::SceneManager::sm_pInstance->DoneScene(m_eReason);
}

}  // namespace game
