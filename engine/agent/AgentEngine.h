#pragma once
// The scene-level agent container: no owner agent, and it destroys the
// agents it still holds when it is destroyed. A scene offers it to its
// agents through the agent context of its bv::ContextPool.

#include "engine/agent/AgentContainer.h"

namespace bv {

class AgentEngine : public AgentContainer {
public:
    AgentEngine() : AgentContainer(nullptr) {}
    /// DestroyAllAgents.
    ~AgentEngine() override;

    bool ContainsAgent(Agent* a) override { return AgentContainer::ContainsAgent(a); }
    /// PrepareForUnload on every agent, in list order.
    void PrepareForUnload();
    void OutputDebugInformation() {}
};

}  // namespace bv
