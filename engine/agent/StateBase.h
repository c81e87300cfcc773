#pragma once
// Base of every state of a bv::StateMachine: knows its owner and its id and
// lists the ids it may lead to. The list is advice for the states and their
// owners; the machine does not consult it. The handlers do nothing here.

#include "engine/foundation/RTTIBase.h"
#include "engine/foundation/Types.h"

#include <vector>

namespace bv {

class StateBase : public RTTIBase {
    BV_RTTI(StateBase, RTTIBase)

public:
    /// The owner is borrowed and must outlive the state.
    StateBase(RTTIBase& owner, u32 id) : m_pOwner(&owner), m_id(id) {}
    ~StateBase() override = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    virtual void OnEnter() {}
    virtual void OnExit() {}
    /// dt: the frame time in milliseconds.
    virtual void OnUpdate(u32) {}
    /// Appends without searching: an id added twice is listed twice.
    virtual void AddTransition(u32 id);
    /// Erases the first occurrence, keeping the others' order; nothing when absent.
    virtual void RemoveTransition(u32 id);
    virtual bool IsValidTransition(u32 id);
    virtual void ClearAllTransitions() { m_transitions.clear(); }

    RTTIBase& GetOwner() const { return *m_pOwner; }
    u32 GetId() const { return m_id; }
    const std::vector<u32>& GetTransitions() const { return m_transitions; }

protected:
    RTTIBase* m_pOwner;
    u32 m_id;
    std::vector<u32> m_transitions;
};

}  // namespace bv
