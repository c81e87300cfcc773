/*
 * Starts the state machine in the first listed state, when a list exists.
 */
#include "framework/DecorationBase.h"

namespace bvfw {

void DecorationBase::Initialize()
{
    if (m_ppStates != nullptr && m_ppStates[0] != nullptr)
        m_stateMachine.InitStateMachine(m_ppStates[0]);
}

}  // namespace bvfw
