/*
 * Gives the abstract scene its do-nothing defaults: the lifecycle hooks are empty, the two flags
 * are plain setters and getters, and every context getter returns null.
 */
#include "engine/agent/Scene.h"

namespace bv {

Scene::Scene() : m_bPaused(false), m_bInputLocked(false) {}

Scene::~Scene() {}

void Scene::Update(u32) {}

void Scene::Enter() {}

void Scene::Leave() {}

void Scene::Play() {}

void Scene::Pause()
{
    m_bPaused = true;
}

void Scene::Resume()
{
    m_bPaused = false;
}

bool Scene::IsPaused()
{
    return m_bPaused;
}

void Scene::LockInput()
{
    m_bInputLocked = true;
}

void Scene::UnlockInput()
{
    m_bInputLocked = false;
}

bool Scene::IsInputLocked()
{
    return m_bInputLocked;
}

AgentContext* Scene::GetAgentContext()
{
    return nullptr;
}

AnimationContext* Scene::GetAnimationContext()
{
    return nullptr;
}

PhysicsContext* Scene::GetPhysicsContext()
{
    return nullptr;
}

// With a null pool, RefPointFactory builds nothing for this scene.
ContextPool* Scene::GetContextPool()
{
    return nullptr;
}

}  // namespace bv
