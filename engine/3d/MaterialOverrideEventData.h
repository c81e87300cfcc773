#pragma once
// Event 2 of a bv::ModelInstance and event 0 of a bv::WorldTileInstance: a
// material slot's override changed. The second word of the base record is 0.

#include "engine/3d/Material.h"
#include "engine/foundation/EventData.h"
#include "engine/foundation/Types.h"

namespace bv {

struct MaterialOverrideEventData : EventData {
    u32 slot;
    /// The material in effect before, and after (null: the override was cleared).
    const Material* previous;
    const Material* material;
};

}  // namespace bv
