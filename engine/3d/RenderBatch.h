#pragma once
// Everything the model renderer draws with one material look: the material
// instance it derives from, the render function chosen for it, and the
// sub-meshes filed under it (of the sky box, of model instances and of world
// tiles). Owned by the renderer, which creates it with the first record of
// its content hash and deletes it with the last; it owns its bindings.

#include "engine/3d/MaterialInstance.h"
#include "engine/3d/ModelSubMeshInstance.h"
#include "engine/3d/TileSubMeshInstance.h"

#include <list>

namespace bv {

class RenderFunction;

class RenderBatch : public MaterialInstance {
public:
    RenderBatch() = default;
    /// Deletes the bindings.
    ~RenderBatch();

    /// Borrowed from the renderer's table.
    RenderFunction* m_pRenderFunction = nullptr;
    std::list<ModelSubMeshInstance*> m_skyBoxBindings;
    std::list<ModelSubMeshInstance*> m_modelBindings;
    std::list<TileSubMeshInstance*> m_tileBindings;
    /// Some binding is drawable this frame; true at creation.
    bool m_bUsed = true;
};

}  // namespace bv
