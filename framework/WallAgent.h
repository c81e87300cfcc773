#pragma once
// The collision tag of walls: the owner of every such hull, so that a
// collision handler tells them from other owners by a type test. One shared
// instance lives for the whole process and is never deleted, so hulls still
// in a pool never point at a freed owner.

#include "engine/foundation/RTTIBase.h"

namespace bvfw {

class WallAgent : public bv::RTTIBase {
    BV_RTTI(WallAgent, bv::RTTIBase)

public:
    /// The shared instance; never null.
    static WallAgent* const s_wallInstance;

    /// Walls take no damage.
    void DamageWall() {}

private:
    WallAgent() = default;
    static WallAgent s_instance;
};

}  // namespace bvfw
