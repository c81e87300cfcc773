#pragma once
// The collision tag of ladders: the owner of every such hull, so that a
// collision handler tells them from other owners by a type test. One shared
// instance lives for the whole process and is never deleted, so hulls still
// in a pool never point at a freed owner.

#include "engine/foundation/RTTIBase.h"

namespace bvfw {

class LadderAgent : public bv::RTTIBase {
    BV_RTTI(LadderAgent, bv::RTTIBase)

public:
    /// The shared instance; never null.
    static LadderAgent* const s_ladderInstance;

private:
    LadderAgent() = default;
    static LadderAgent s_instance;
};

}  // namespace bvfw
