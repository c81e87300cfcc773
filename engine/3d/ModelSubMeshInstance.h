#pragma once
// One sub-mesh of a model instance filed under a render batch. Owned by the
// batch's binding list; the sub-mesh lives in the model's image and the
// instance is borrowed from whoever added it to the renderer.

#include "engine/3d/ModelSubMesh.h"
#include "engine/foundation/Types.h"

namespace bv {

class ModelInstance;

struct ModelSubMeshInstance {
    const ModelSubMesh* subMesh;
    ModelInstance* instance;
    u32 meshIndex;
    /// Recomputed before every draw.
    bool drawable;
};

}  // namespace bv
