/*
 * Holds agents in a vector and defers changes made during an update pass. AddAgent, RemoveAgent
 * and DestroyAgent act directly unless m_bUpdating is set; while it is set, they fill queues that
 * ProcessQueues drains after the pass. The Do methods are the direct forms and keep the list, each
 * agent's parent and the container's listener subscription in step. m_destroyedThisPass records
 * the deletions made within one drain, so later destroy and add entries skip a freed pointer.
 */
#include "engine/agent/AgentContainer.h"

#include "engine/agent/Entity.h"
#include "engine/graphics/Animation.h"

#include <algorithm>

namespace bv {

namespace {

bool Holds(const std::vector<Agent*>& list, const Agent* a)
{
    return std::find(list.begin(), list.end(), a) != list.end();
}

}  // namespace

AgentContainer::AgentContainer(Agent* owner, u32 capacity) : m_pOwner(owner), m_bPaused(false), m_bUpdating(false)
{
    // Reserving up front lets the first capacity insertions into each vector proceed without
    // reallocating.
    m_agents.reserve(capacity);
    m_addQueue.reserve(capacity);
    m_destroyQueue.reserve(capacity);
    m_removeQueue.reserve(capacity);
    m_destroyedThisPass.reserve(capacity);
}

void AgentContainer::Update(u32 dt)
{
    if (!m_bPaused) {
        m_bUpdating = true;
        // The end is read again at every step; additions are queued anyway.
        for (size_t i = 0; i < m_agents.size(); ++i) {
            Agent* a = m_agents[i];
            // Disabled agents stay in place in the list and are only skipped.
            if (a->IsEnabled())
                a->Update(dt);
        }
        m_bUpdating = false;
    }
    ProcessQueues();
}

void AgentContainer::ProcessQueues()
{
    for (size_t i = 0; i < m_removeQueue.size(); ++i)
        DoRemoveAgent(m_removeQueue[i]);
    m_removeQueue.clear();
    m_destroyedThisPass.clear();
    for (size_t i = 0; i < m_destroyQueue.size(); ++i) {
        Agent* a = m_destroyQueue[i];
        // A second request for the same agent would delete it twice.
        if (Holds(m_destroyedThisPass, a))
            continue;
        m_destroyedThisPass.push_back(a);
        DoDestroyAgent(a);
    }
    m_destroyQueue.clear();
    for (size_t i = 0; i < m_addQueue.size(); ++i) {
        Agent* a = m_addQueue[i];
        // Example: a destroy queue of [A, A] and an add queue of [A] delete A once and never
        // re-add the freed pointer.
        if (!Holds(m_destroyedThisPass, a))
            DoAddAgent(a);
    }
    m_addQueue.clear();
    m_destroyedThisPass.clear();
}

void AgentContainer::AddAgent(Agent* a)
{
    if (m_bUpdating)
        m_addQueue.push_back(a);
    else
        DoAddAgent(a);
}

void AgentContainer::RemoveAgent(Agent* a)
{
    if (m_bUpdating)
        m_removeQueue.push_back(a);
    else
        DoRemoveAgent(a);
}

void AgentContainer::DestroyAgent(Agent* a)
{
    if (m_bUpdating)
        m_destroyQueue.push_back(a);
    else
        DoDestroyAgent(a);
}

void AgentContainer::DoAddAgent(Agent* a)
{
    // Duplicates are ignored, so an agent is updated at most once per pass and subscribed only
    // once.
    if (Holds(m_agents, a))
        return;
    m_agents.push_back(a);
    a->SetParent(m_pOwner);
    a->AddListener(this);
}

bool AgentContainer::ContainsAgent(Agent* a)
{
    return Holds(m_agents, a);
}

void AgentContainer::DoRemoveAgent(Agent* a)
{
    const auto it = std::find(m_agents.begin(), m_agents.end(), a);
    if (it == m_agents.end())
        return;
    m_agents.erase(it);
    a->SetParent(nullptr);
    a->RemoveListener(this);
}

void AgentContainer::DoDestroyAgent(Agent* a)
{
    // Removed first, so the list entry, parent link and subscription are gone before the agent is
    // freed. An agent not in the list is still deinitialised and deleted.
    DoRemoveAgent(a);
    a->Deinit();
    delete a;
}

Agent* AgentContainer::GetAgentById(u32 i)
{
    return i < m_agents.size() ? m_agents[i] : nullptr;
}

Agent* AgentContainer::GetAgentByName(u32 nameHash)
{
    return GetAgentByName(m_agents, nameHash);
}

Agent* AgentContainer::GetAgentByName(std::vector<Agent*>& list, u32 nameHash)
{
    for (Agent* a : list) {
        if (a->GetName() == nameHash)
            return a;
    }
    return nullptr;
}

void AgentContainer::DeinitAllAgents()
{
    ProcessQueues();
    for (size_t i = 0; i < m_agents.size(); ++i)
        m_agents[i]->Deinit();
}

void AgentContainer::DestroyAllAgents()
{
    ProcessQueues();
    // No Deinit runs here; call DeinitAllAgents first when the agents need it.
    for (Agent* a : m_agents) {
        a->SetParent(nullptr);
        a->RemoveListener(this);
        delete a;
    }
    m_agents.clear();
}

void AgentContainer::RemoveAllAgents()
{
    m_agents.clear();
    m_addQueue.clear();
    m_destroyQueue.clear();
    m_removeQueue.clear();
}

Entity* AgentContainer::FindEntityAtPoint(const Vector2& p)
{
    for (Agent* a : m_agents) {
        // IsA is checked before the static_cast, so only entities are downcast; null entries and
        // disabled agents are skipped.
        if (a == nullptr || !a->IsA(Entity::typeInfo) || !a->IsEnabled())
            continue;
        Entity* e = static_cast<Entity*>(a);
        Animation* anim = e->GetAnimation();
        if (anim != nullptr && anim->HitTest(p))
            return e;
    }
    return nullptr;
}

}  // namespace bv
