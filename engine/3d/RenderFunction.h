#pragma once
// The interface of a mesh render function: sets up OpenGL ES for one material
// look (Begin), expands model sub-meshes into interleaved vertex records in a
// borrowed scratch buffer and draws them as triangle lists, draws world-tile
// sub-meshes in place, and undoes its state (End). Its one implementation is
// bv::GpuRenderFunction; the model renderer owns one object of each of its 32
// variants. Every operation runs on the game thread with the GL context
// current, between Begin and End of the same object; none reports failure.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"

#include <string>

namespace bv {

class MaterialInstance;
class ModelInstance;
class WorldTileInstance;
struct MeshRenderData;
struct ModelSubMesh;
struct TileSubMesh;

class RenderFunction {
public:
    /// Lends the material instance and size bytes of scratch until End.
    virtual void Begin(MaterialInstance* materialInstance, unsigned char* buffer, u32 size) = 0;
    virtual void End() = 0;
    /// One key frame.
    virtual void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a) = 0;
    /// Two key frames: a weighted t, b weighted 1 − t.
    virtual void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a,
                      const MeshRenderData* b, Fixed t) = 0;
    /// Two sequences: (a, b, t) weighted w, (c, d, t2) weighted 1 − w.
    virtual void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a,
                      const MeshRenderData* b, Fixed t, const MeshRenderData* c, const MeshRenderData* d,
                      Fixed t2, Fixed w) = 0;
    /// One world-tile sub-mesh whose records start at vertexData.
    virtual void Draw(const WorldTileInstance* tile, const TileSubMesh* subMesh, const unsigned char* vertexData) = 0;
    /// The set flags' names, each followed by a blank.
    virtual std::string GetDescription() const = 0;
    /// Texture 1, blend 2, decal 4, normals 8, colours 16: the renderer's table index.
    virtual u32 GetMask() const = 0;
    // The renderer deletes its render functions through this base.
    virtual ~RenderFunction() {}
};

}  // namespace bv
