#pragma once
// A set of states filed by id and one current state. Update forwards to the
// current state; SwitchToState runs the old state's OnExit, then the new
// one's OnEnter, during which the new state is already current. Transition
// lists are not consulted: owners check them before a switch when they want
// the rule kept.
//
// The machine borrows its states unless the delete-states flag is set, in
// which case its destructor deletes those still filed. Idle (no current
// state) until an InitStateMachine form runs. Game thread only.

#include "engine/foundation/Types.h"

#include <map>

namespace bv {

class StateBase;

class StateMachine {
public:
    StateMachine() : m_pCurrentState(nullptr), m_bDeleteStates(false) {}
    /// With the delete-states flag set, deletes the filed states in ascending id order.
    virtual ~StateMachine();
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    /// Files s under its id, replacing (not deleting) any state filed there.
    void AddState(StateBase* s);
    /// The same as AddState: it replaces as well.
    void AddStateIfAbsent(StateBase* s);
    /// Takes the state out and hands it back; null when none has that id.
    /// The current state stays current even when it is the one removed.
    StateBase* RemoveState(u32 id);
    /// RemoveState, then deletes it. A deleted current state leaves the
    /// machine idle, so that nothing reaches the deleted state.
    void DeleteState(u32 id);
    /// Null when none has that id.
    StateBase* GetState(u32 id) const;
    bool ContainsState(u32 id) const;
    /// The state filed under the id; null when none is.
    StateBase* DispatchState(u32 id) const;
    /// Makes s current and runs its OnEnter; no OnExit for a previous state.
    void InitStateMachine(StateBase* s);
    /// The same with the state filed under id; nothing when none is.
    void InitStateMachine(u32 id);
    void ExecuteStateOnEnter(StateBase* s) { InitStateMachine(s); }
    void ExecuteStateOnEnter(u32 id) { InitStateMachine(id); }
    /// Nothing when id is the current state's or no state is filed under it;
    /// otherwise the current state's OnExit (when there is one), then the
    /// new state becomes current and runs OnEnter.
    void SwitchToState(u32 id);
    /// The current state's OnUpdate; nothing while idle.
    void Update(u32 dt);

    StateBase* GetCurrentState() const { return m_pCurrentState; }
    void SetDeleteStates(bool on) { m_bDeleteStates = on; }
    bool GetDeleteStates() const { return m_bDeleteStates; }

private:
    StateBase* m_pCurrentState;
    std::map<u32, StateBase*> m_states;
    bool m_bDeleteStates;
};

}  // namespace bv
