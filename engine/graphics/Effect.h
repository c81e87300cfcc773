#pragma once
// A short-lived drawable run by an effects engine: updated every frame until
// it reports done, drawn in the order of its order value. Abstract; users
// derive their own.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"

namespace bv {

class Effect {
public:
    explicit Effect(s32 order = 0) : m_order(order) {}
    virtual ~Effect() {}

    virtual void Update(u32 milliseconds) = 0;
    virtual bool IsDone() = 0;
    /// The effects engine always passes 0.
    virtual void Draw(Fixed value) = 0;

    /// Lists keep their effects in ascending order of this value; set it
    /// before adding the effect.
    s32 m_order;
};

}  // namespace bv
