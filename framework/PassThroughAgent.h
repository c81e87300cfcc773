#pragma once
// The collision tag of pass-through platforms: the owner of every such hull, so that a
// collision handler tells them from other owners by a type test. One shared
// instance lives for the whole process and is never deleted, so hulls still
// in a pool never point at a freed owner.

#include "engine/foundation/RTTIBase.h"

namespace bvfw {

class PassThroughAgent : public bv::RTTIBase {
    BV_RTTI(PassThroughAgent, bv::RTTIBase)

public:
    /// The shared instance; never null.
    static PassThroughAgent* const s_Instance;

private:
    PassThroughAgent() = default;
    static PassThroughAgent s_instance;
};

}  // namespace bvfw
