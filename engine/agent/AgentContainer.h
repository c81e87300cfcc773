#pragma once
// A list of agents updated in order of addition, the enabled ones only.
// Agents may be added, removed and destroyed at any time, also from inside
// an agent's own Update: while the container updates, such requests are
// queued and applied after the pass (removals, then destructions, then
// additions). The container subscribes to every agent it holds and, when
// it lives inside an agent (an arena), makes that agent their parent.
//
// It deletes an agent only when asked to destroy it; a plain container's
// destructor neither deletes nor detaches its agents. Game thread only.

#include "engine/agent/Agent.h"
#include "engine/foundation/EventListener.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"

#include <vector>

namespace bv {

class Entity;

class AgentContainer : public EventListener<Agent> {
public:
    static constexpr u32 kDefaultCapacity = 10;

    explicit AgentContainer(Agent* owner) : AgentContainer(owner, kDefaultCapacity) {}
    /// Room for capacity agents reserved in the list and in each queue.
    AgentContainer(Agent* owner, u32 capacity);
    ~AgentContainer() override {}
    AgentContainer(const AgentContainer&) = delete;
    AgentContainer& operator=(const AgentContainer&) = delete;

    /// Destruction notices of held agents are ignored.
    void OnEventOccurred(Agent*, const EventData*) override {}
    virtual void OnChildDestroyed(Agent*) {}
    virtual void Pause() { m_bPaused = true; }
    virtual void Resume() { m_bPaused = false; }
    /// Updates the enabled agents (unless paused), then ProcessQueues.
    virtual void Update(u32 dt);
    /// The agent at position i of the list; null past the end.
    virtual Agent* GetAgentById(u32 i);
    virtual Agent* GetAgentByName(u32 nameHash);
    /// Appends, sets the parent to the owner, subscribes; nothing when held.
    virtual void DoAddAgent(Agent* a);
    /// Whether the agent is in the list (the queues are not consulted).
    virtual bool ContainsAgent(Agent* a);
    /// Erases, clears the parent, unsubscribes; nothing when not held.
    virtual void DoRemoveAgent(Agent* a);
    /// DoRemoveAgent, Deinit, delete (held or not).
    virtual void DoDestroyAgent(Agent* a);
    /// The first agent of list whose name is nameHash, or null.
    virtual Agent* GetAgentByName(std::vector<Agent*>& list, u32 nameHash);

    // Act at once, or queue while updating.
    void AddAgent(Agent* a);
    void RemoveAgent(Agent* a);
    void DestroyAgent(Agent* a);

    /// Removals, then destructions, then additions. An agent destroyed in
    /// this pass is skipped by later destroy entries and by add entries.
    void ProcessQueues();
    /// ProcessQueues, then Deinit on every agent.
    void DeinitAllAgents();
    /// ProcessQueues, then every agent detached and deleted (no Deinit).
    void DestroyAllAgents();
    /// Empties the list and the queues without touching any agent.
    void RemoveAllAgents();
    /// The first enabled entity, in list order, whose animation takes p.
    Entity* FindEntityAtPoint(const Vector2& p);

    bool IsPaused() const { return m_bPaused; }
    /// The agent the container lives in (an arena), or null.
    Agent* GetOwner() const { return m_pOwner; }
    bool IsUpdating() const { return m_bUpdating; }
    u32 GetAgentCount() const { return u32(m_agents.size()); }
    const std::vector<Agent*>& GetAgents() const { return m_agents; }

protected:
    std::vector<Agent*> m_agents;
    std::vector<Agent*> m_addQueue;
    std::vector<Agent*> m_destroyQueue;
    std::vector<Agent*> m_removeQueue;
    Agent* m_pOwner;
    bool m_bPaused;
    bool m_bUpdating;
    /// Agents deleted by the ProcessQueues in progress; reused storage.
    std::vector<Agent*> m_destroyedThisPass;
};

}  // namespace bv
