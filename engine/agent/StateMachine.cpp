/*
 * Keeps states in an id-ordered map and forwards lifecycle calls to the one current state. The map
 * lookup behind GetState and DispatchState is the only way an id becomes a state, so an init or a
 * switch to an unfiled id does nothing.
 */
#include "engine/agent/StateMachine.h"

#include "engine/agent/StateBase.h"

namespace bv {

StateMachine::~StateMachine()
{
    // Only states still filed are deleted; a state taken out with RemoveState is the caller's to
    // free.
    if (m_bDeleteStates)
        for (auto& entry : m_states)
            delete entry.second;
    m_states.clear();
}

void StateMachine::AddState(StateBase* s)
{
    m_states[s->GetId()] = s;
}

void StateMachine::AddStateIfAbsent(StateBase* s)
{
    AddState(s);
}

StateBase* StateMachine::RemoveState(u32 id)
{
    auto it = m_states.find(id);
    if (it == m_states.end())
        return nullptr;
    StateBase* s = it->second;
    m_states.erase(it);
    return s;
}

void StateMachine::DeleteState(u32 id)
{
    StateBase* s = RemoveState(id);
    if (s == nullptr)
        return;
    // Clearing the pointer before the delete keeps Update and SwitchToState from reaching the
    // deleted state; no OnExit runs for it.
    if (s == m_pCurrentState)
        m_pCurrentState = nullptr;
    delete s;
}

StateBase* StateMachine::GetState(u32 id) const
{
    auto it = m_states.find(id);
    return it != m_states.end() ? it->second : nullptr;
}

bool StateMachine::ContainsState(u32 id) const
{
    return m_states.count(id) != 0;
}

StateBase* StateMachine::DispatchState(u32 id) const
{
    return GetState(id);
}

void StateMachine::InitStateMachine(StateBase* s)
{
    m_pCurrentState = s;
    if (s != nullptr)
        s->OnEnter();
}

void StateMachine::InitStateMachine(u32 id)
{
    StateBase* s = DispatchState(id);
    if (s != nullptr)
        InitStateMachine(s);
}

void StateMachine::SwitchToState(u32 id)
{
    if (m_pCurrentState != nullptr && m_pCurrentState->GetId() == id)
        return;
    StateBase* next = DispatchState(id);
    if (next == nullptr)
        return;
    if (m_pCurrentState != nullptr)
        m_pCurrentState->OnExit();
    // The pointer changes before OnEnter, so GetCurrentState called inside OnEnter returns the
    // entering state.
    m_pCurrentState = next;
    next->OnEnter();
}

void StateMachine::Update(u32 dt)
{
    if (m_pCurrentState != nullptr)
        m_pCurrentState->OnUpdate(dt);
}

}  // namespace bv
