#pragma once
// Base of a decoration's states: a state of the decoration's machine that
// also hears when the decoration's animation ended (nothing here).

#include "engine/agent/StateBase.h"

namespace bvfw {

class DecorationBase;

class DecorationState : public bv::StateBase {
public:
    /// The decoration is borrowed and owns the state.
    DecorationState(DecorationBase& decoration, bv::u32 stateId);

    virtual void OnAnimationEnded() {}

    DecorationBase& GetDecoration() const { return m_decoration; }

protected:
    DecorationBase& m_decoration;
};

}  // namespace bvfw
