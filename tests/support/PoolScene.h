#pragma once
// A scene that offers agents a context pool with an agent engine and no
// animation or physics engines: enough for agents that join neither.
// Header only, so fuzz harnesses can use it too.

#include "engine/agent/AgentContext.h"
#include "engine/agent/AgentEngine.h"
#include "engine/agent/ContextPool.h"
#include "engine/agent/Scene.h"

namespace bvtest {

class PoolScene : public bv::Scene {
public:
    PoolScene() : m_agentContext{&engine}, m_pool{1, this, nullptr, nullptr, nullptr, &m_agentContext} {}
    /// The agents go while the pool they hold is still whole.
    ~PoolScene() override { engine.DestroyAllAgents(); }

    bv::ContextPool* GetContextPool() override { return &m_pool; }
    bv::AgentContext* GetAgentContext() override { return &m_agentContext; }
    bv::u32 GetNumViews() override { return 0; }
    bv::Window* GetView(bv::u32) override { return nullptr; }

    bv::AgentEngine engine;

private:
    bv::AgentContext m_agentContext;
    bv::ContextPool m_pool;
};

}  // namespace bvtest
