#pragma once
// One material record held by a bv::MaterialInstance, with how many times it
// was added.

#include "engine/3d/Material.h"
#include "engine/foundation/Types.h"

namespace bv {

struct MaterialEntry {
    /// Not owned: the record lives in its model's image.
    const Material* material;
    u32 references;
};

}  // namespace bv
