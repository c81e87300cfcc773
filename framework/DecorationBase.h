#pragma once
// Base of the decorations of a world: an entity run by a state machine. A
// concrete decoration fills its state list (an array of states it owns) and
// calls Initialize, which starts the machine in the list's first state. The
// base has no place and does nothing per frame; how states reach an
// animation is the concrete decoration's business. Game thread only.

#include "engine/agent/Entity.h"
#include "engine/agent/StateMachine.h"
#include "engine/foundation/Vector3.h"

namespace bv {
class StateBase;
class TileAnimData;
}  // namespace bv

namespace bvfw {

class DecorationBase : public bv::Entity {
    BV_RTTI(DecorationBase, bv::Entity)

public:
    /// The animation data is not used by the base.
    DecorationBase(bv::ContextPool& pool, bv::TileAnimData*) : bv::Entity(pool), m_stateMachine(), m_ppStates(nullptr)
    {
    }

    /// The machine starts in the first state of the list, running its
    /// OnEnter. Nothing while the list is unset.
    virtual void Initialize();

    void Update(bv::u32) override {}
    void SetPosition(const bv::Vector3&) override {}
    /// Always (0, 0, 0).
    bv::Vector3 GetPosition() const override { return bv::Vector3(); }

    bv::StateMachine& GetStateMachine() { return m_stateMachine; }

protected:
    bv::StateMachine m_stateMachine;
    /// The first entry of the concrete decoration's state array (borrowed);
    /// null until it sets one.
    bv::StateBase** m_ppStates;
};

}  // namespace bvfw
