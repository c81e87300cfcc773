/*
 * Implements null-tolerant lookups from an agent record to its context pool, owning arena and
 * world scene, plus the finishing sequence every level factory shares.
 */
#include "framework/LevelAgentFactory.h"

#include "engine/agent/AgentContainer.h"
#include "engine/agent/AgentEntry.h"
#include "engine/agent/AgentStyle.h"
#include "engine/agent/Scene.h"
#include "framework/Arena.h"
#include "framework/WorldScene.h"

namespace bvfw {

bv::ContextPool* LevelAgentFactory::PoolOf(const bv::AgentEntry& record)
{
    return record.m_pScene != nullptr ? record.m_pScene->GetContextPool() : nullptr;
}

Arena* LevelAgentFactory::ArenaOf(const bv::AgentEntry& record)
{
    bv::Agent* owner = record.m_pContainer != nullptr ? record.m_pContainer->GetOwner() : nullptr;
    // The type test before static_cast makes an owner that is not an arena yield null.
    return owner != nullptr && owner->IsA(Arena::typeInfo) ? static_cast<Arena*>(owner) : nullptr;
}

WorldScene* LevelAgentFactory::WorldSceneOf(const bv::AgentEntry& record)
{
    bv::Scene* scene = record.m_pScene;
    return scene != nullptr && scene->IsA(WorldScene::typeInfo) ? static_cast<WorldScene*>(scene) : nullptr;
}

bv::Agent* LevelAgentFactory::Finish(bv::Agent* agent, const bv::AgentEntry& record, const bv::AgentStyle* style,
                                     const bv::AttributeList& attributes)
{
    // Parent first, then style, then the record's attributes, with Init last so that it sees every
    // applied value.
    agent->SetParent(ArenaOf(record));
    if (style != nullptr)
        style->Apply(agent);
    attributes.Apply(agent);
    agent->Init();
    return agent;
}

}  // namespace bvfw
