// State machines: the order of exit, enter and update handlers, what the
// machine reports as current inside them, and ownership of the states.

#include "engine/agent/StateBase.h"
#include "engine/agent/StateMachine.h"
#include "engine/foundation/HashString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bv::StateMachine;
using bv::u32;

namespace {

// A bare owner; the states only keep a reference to it.
class Owner : public bv::RTTIBase {};

// Logs its handlers, with the id the machine reports as current at the time.
class LoggingState : public bv::StateBase {
public:
    // With no machine given, tags carry no current-state id.
    LoggingState(Owner& owner, u32 id, std::vector<std::string>& log, const StateMachine* machine = nullptr)
        : StateBase(owner, id), log_(log), machine_(machine)
    {
    }
    // Not Tag: the machine's current state may be gone by now.
    ~LoggingState() override { log_.push_back(std::to_string(GetId()) + ".deleted"); }
    void OnEnter() override { log_.push_back(Tag("enter")); }
    void OnExit() override { log_.push_back(Tag("exit")); }
    void OnUpdate(u32 dt) override { log_.push_back(Tag("update" + std::to_string(dt))); }

private:
    std::string Tag(const std::string& what) const
    {
        // Built as "<id>.<what>", with "@<current id>" added when a machine is given and has a
        // current state, e.g. "2.enter@2".
        std::string tag = std::to_string(GetId()) + "." + what;
        if (machine_ != nullptr && machine_->GetCurrentState() != nullptr)
            tag += "@" + std::to_string(machine_->GetCurrentState()->GetId());
        return tag;
    }
    std::vector<std::string>& log_;
    const StateMachine* machine_;
};

using Log = std::vector<std::string>;

TEST(StateMachine, SwitchingRunsExitThenEnterWithTheNewStateCurrent)
{
    Owner owner;
    Log log;
    StateMachine machine;
    LoggingState a(owner, 1, log, &machine), b(owner, 2, log, &machine);
    machine.AddState(&a);
    machine.AddState(&b);
    // Idle: nothing to update.
    machine.Update(5);
    EXPECT_TRUE(log.empty());

    machine.InitStateMachine(1u);
    machine.Update(16);
    machine.SwitchToState(1);  // already current: neither handler
    // Switching runs the old state's exit while it is still current, logged as "1.exit@1", then
    // makes the new one current before its enter, logged as "2.enter@2".
    machine.SwitchToState(2);
    machine.Update(33);
    machine.SwitchToState(99);  // not filed: stays in 2
    machine.Update(1);
    EXPECT_EQ((Log{"1.enter@1", "1.update16@1", "1.exit@1", "2.enter@2", "2.update33@2", "2.update1@2"}), log);
    EXPECT_EQ(&b, machine.GetCurrentState());
}

TEST(StateMachine, TransitionListsDoNotRestrictSwitching)
{
    Owner owner;
    Log log;
    LoggingState a(owner, 1, log), c(owner, 3, log);
    // a lists 1 and 2 but not 3, yet the switch to 3 below still goes through.
    a.AddTransition(1);
    a.AddTransition(2);
    StateMachine machine;
    machine.AddState(&a);
    machine.AddState(&c);
    // Makes a current and runs its enter without a prior exit.
    machine.ExecuteStateOnEnter(&a);
    EXPECT_FALSE(a.IsValidTransition(3));
    machine.SwitchToState(3);
    EXPECT_EQ(&c, machine.GetCurrentState());
    EXPECT_EQ((Log{"1.enter", "1.exit", "3.enter"}), log);
}

TEST(StateMachine, InitialisingAgainEntersWithoutExiting)
{
    Owner owner;
    Log log;
    LoggingState a(owner, 1, log), b(owner, 2, log);
    StateMachine machine;
    machine.AddState(&b);
    machine.InitStateMachine(&a);  // need not be filed
    // Enters b while a is current, with no "1.exit" logged.
    machine.ExecuteStateOnEnter(2u);
    machine.InitStateMachine(7u);  // not filed: nothing
    EXPECT_EQ((Log{"1.enter", "2.enter"}), log);
    EXPECT_EQ(&b, machine.GetCurrentState());
}

TEST(StateBase, TransitionListKeepsDuplicatesAndOrder)
{
    Owner owner;
    Log log;
    LoggingState s(owner, 4, log);
    EXPECT_EQ(&owner, &s.GetOwner());
    EXPECT_TRUE(s.IsA(bv::StateBase::typeInfo));
    EXPECT_EQ(bv::HashString("StateBase"), bv::StateBase::typeInfo.hash);
    // Duplicates are kept in insertion order: {5, 6, 5, 7}.
    for (u32 id : {5u, 6u, 5u, 7u})
        s.AddTransition(id);
    // Only the first 5 goes, leaving {6, 5, 7}, so 5 is still a valid transition.
    s.RemoveTransition(5);
    EXPECT_EQ((std::vector<u32>{6, 5, 7}), s.GetTransitions());
    EXPECT_TRUE(s.IsValidTransition(5));
    s.RemoveTransition(5);
    s.RemoveTransition(42);  // not listed: nothing
    EXPECT_FALSE(s.IsValidTransition(5));
    EXPECT_EQ((std::vector<u32>{6, 7}), s.GetTransitions());
    s.ClearAllTransitions();
    EXPECT_FALSE(s.IsValidTransition(6));
}

TEST(StateMachine, FilingReplacesAndRemovingHandsTheStateBack)
{
    Owner owner;
    Log log;
    LoggingState first(owner, 1, log), second(owner, 1, log), third(owner, 1, log);
    StateMachine machine;
    machine.AddState(&first);
    // Filing a second state under id 1 replaces the first.
    machine.AddState(&second);
    EXPECT_EQ(&second, machine.GetState(1));
    machine.AddStateIfAbsent(&third);  // replaces as well
    EXPECT_EQ(&third, machine.DispatchState(1));

    // An unfiled id returns null.
    EXPECT_EQ(nullptr, machine.RemoveState(9));
    EXPECT_TRUE(machine.ContainsState(1));
    machine.InitStateMachine(1u);
    EXPECT_EQ(&third, machine.RemoveState(1));
    EXPECT_FALSE(machine.ContainsState(1));
    EXPECT_EQ(nullptr, machine.GetState(1));
    // Removing does not change the current state.
    EXPECT_EQ(&third, machine.GetCurrentState());
}

TEST(StateMachine, WithoutTheFlagTheStatesOutliveTheMachine)
{
    Owner owner;
    Log log;
    // a lives on the stack, so the machine must not delete it when it goes out of scope.
    LoggingState a(owner, 1, log);
    {
        StateMachine machine;
        machine.AddState(&a);
    }
    // Neither exit nor delete ran when the machine was destroyed.
    EXPECT_TRUE(log.empty());
}

TEST(StateMachine, WithTheFlagTheMachineDeletesItsStatesInIdOrder)
{
    Owner owner;
    Log log;
    {
        StateMachine machine;
        // With the flag set, the machine deletes its filed states when it is destroyed.
        machine.SetDeleteStates(true);
        for (u32 id : {30u, 10u, 20u})
            machine.AddState(new LoggingState(owner, id, log));
        // DeleteState deletes at once, so "20.deleted" is logged before the machine goes.
        machine.DeleteState(20);
        machine.DeleteState(99);  // not filed: nothing
        EXPECT_EQ((Log{"20.deleted"}), log);
        log.clear();
    }
    // The two left are deleted by the machine's destructor, lowest id first, whatever order they
    // were filed in.
    EXPECT_EQ((Log{"10.deleted", "30.deleted"}), log);
}

TEST(StateMachine, DeletingTheCurrentStateLeavesTheMachineIdle)
{
    Owner owner;
    Log log;
    LoggingState b(owner, 2, log);
    StateMachine machine;
    // The flag is not set, yet DeleteState below deletes this heap state; b stays on the stack and
    // is not deleted when the machine goes.
    machine.AddState(new LoggingState(owner, 1, log));
    machine.AddState(&b);
    machine.InitStateMachine(1u);
    // Deleting the current state runs no exit and leaves no current state.
    machine.DeleteState(1);
    EXPECT_EQ(nullptr, machine.GetCurrentState());
    machine.Update(5);  // reaches nothing
    // With no current state, switching runs only the new state's enter.
    machine.SwitchToState(2);
    EXPECT_EQ((Log{"1.enter", "1.deleted", "2.enter"}), log);
}

}  // namespace
