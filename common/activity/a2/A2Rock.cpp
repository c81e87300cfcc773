/*
 * Makes and frees the rock's tile animation: Load builds it from the scene's "A2_Rock" data and
 * adds it to the scene's world engine, Unload removes and deletes it, and the destructor unloads.
 */
#include "common/activity/a2/A2Rock.h"

#include "common/activity/a2/A2Scene.h"
#include "engine/agent/AnimationContext.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

A2Rock::A2Rock() : m_iNumber(-1), m_bFrog(false), m_pScene(nullptr), m_pTileAnim(nullptr) {}

A2Rock::~A2Rock() { Unload(); }

void A2Rock::Load(A2Scene* scene)
{
    // Unloading first lets Load run again without leaving the previous animation in the engine.
    Unload();
    m_pScene = scene;
    bv::AnimationContext* context = scene->GetAnimationContext();
    m_pTileAnim = new bv::TileAnimation(context->m_pAnimDataMap->GetAnimData("A2_Rock"));
    context->m_pEngine->AddAnimation(m_pTileAnim);
}

void A2Rock::Unload()
{
    if (m_pTileAnim != nullptr) {
        m_pScene->GetAnimationContext()->m_pEngine->RemoveAnimation(m_pTileAnim);
        delete m_pTileAnim;
        m_pTileAnim = nullptr;
    }
    // Cleared only after the removal above, which still needs the scene.
    m_pScene = nullptr;
}

}  // namespace game
