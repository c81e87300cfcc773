#pragma once
// A non-owning view of a run of scripted actions, bound to the agent context
// of the scene they run in. The executor (the framework's arena) sends each
// action, in order, to the agent at the action's index in its container;
// the actions array belongs to the level reader.

#include "engine/agent/Action.h"
#include "engine/foundation/Types.h"

namespace bv {

struct AgentContext;

class ActionList {
public:
    ActionList() : m_pContext(nullptr), m_count(0), m_pActions(nullptr) {}
    ActionList(AgentContext* context, u32 count, Action* actions)
        : m_pContext(context), m_count(count), m_pActions(actions)
    {
    }

    AgentContext* GetContext() const { return m_pContext; }
    u32 GetCount() const { return m_count; }
    Action* GetActions() const { return m_pActions; }

private:
    AgentContext* m_pContext;
    u32 m_count;
    Action* m_pActions;
};

}  // namespace bv
