/*
 * Passes the decoration to StateBase and keeps it as a DecorationBase reference for concrete
 * states.
 */
#include "framework/DecorationState.h"

#include "framework/DecorationBase.h"

namespace bvfw {

DecorationState::DecorationState(DecorationBase& decoration, bv::u32 stateId)
    : bv::StateBase(decoration, stateId), m_decoration(decoration)
{
}

}  // namespace bvfw
