/*
 * Implements base agent behaviour. The enabled and initialised flags together decide when
 * EnableImpl and DisableImpl run. The three built-in actions set the index, the enabled state and
 * the name. Destroy announces the agent, then hands it to its parent or to the scene's agent
 * engine.
 */
#include "engine/agent/Agent.h"

#include "engine/agent/AgentEngine.h"
#include "engine/agent/ContextPool.h"

namespace bv {

// Ties the hash constants to HashString at compile time, so a mismatch fails the build.
static_assert(HashString("index") == Agent::kActionIndex, "action hash");
static_assert(HashString("enable") == Agent::kActionEnable, "action hash");
static_assert(HashString("id") == Agent::kActionId, "action hash");

Agent::Agent(ContextPool& pool)
    : m_pool(pool),
      m_name(0),
      m_index(0xFFFFFFFFu),
      m_runValue(0xFFFFFFFFu),
      m_bEnabled(true),
      m_bInitialised(false),
      m_bValid(true),
      m_pParent(nullptr)
{
}

Agent::~Agent()
{
    Enable(false);
}

void Agent::Init()
{
    // Set first, so IsInitialised is already true inside EnableImpl.
    m_bInitialised = true;
    if (m_bEnabled)
        EnableImpl();
}

void Agent::Deinit()
{
    m_bInitialised = false;
    if (m_bEnabled)
        DisableImpl();
}

void Agent::Enable(bool on)
{
    if (on == m_bEnabled)
        return;
    // The flag changes even before Init, so a later Init runs EnableImpl only if the agent is
    // enabled by then.
    m_bEnabled = on;
    if (!m_bInitialised)
        return;
    if (on)
        EnableImpl();
    else
        DisableImpl();
}

bool Agent::HandleAction(u32 key, u32 value)
{
    switch (key) {
    case kActionIndex:
        SetIndex(value);
        return true;
    case kActionEnable:
        Enable(value != 0);
        return true;
    case kActionId:
        m_name = value;
        return true;
    default:
        return false;
    }
}

void Agent::Destroy()
{
    if (!m_bValid)
        return;
    // Cleared before anything else, so a second Destroy, even one made from a listener, returns at
    // once.
    m_bValid = false;
    // Announced first: handing the agent over may delete it at once.
    const EventData data = {kEventDestroyed, 0};
    Agent* const parent = m_pParent;
    AgentContext* const context = m_pool.m_pAgentContext;
    SendEvent(this, data);
    // WARNING: a listener may have deleted this agent; only the copies above are read.
    if (parent != nullptr)
        parent->OnChildDestroyed(this);
    else if (context != nullptr && context->m_pEngine != nullptr)
        context->m_pEngine->DestroyAgent(this);
}

}  // namespace bv
