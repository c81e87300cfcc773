#pragma once
// Draws 3D content: model instances, world tiles and an optional sky box.
// Every sub-mesh is filed under the render batch of its material's content
// hash; batches are kept sorted so that opaque looks draw before alpha-tested
// ones and those before blended ones, and each is drawn through the render
// function of its material's mask (one of 32, created with the renderer).
// Instances and tiles are culled against the camera's frustum, instances are
// advanced, and everything is lit by one fixed directional light.
//
// The renderer owns its batches, their bindings, the 32 render functions and
// the 4096-byte scratch buffer; it borrows the instances, tiles, sky box and
// camera. An instance or tile must be removed before it is deleted (the
// renderer listens to it while added), and the sky box replaced or cleared
// before it is deleted. Game thread only, with the GL context current for
// construction of batches (texture loads) and drawing. Drawing allocates
// nothing.

#include "engine/3d/Box.h"
#include "engine/3d/FrameTupple.h"
#include "engine/3d/Material.h"
#include "engine/3d/MeshRenderData.h"
#include "engine/3d/ModelFile.h"
#include "engine/3d/ModelInstance.h"
#include "engine/3d/RenderBatch.h"
#include "engine/3d/RenderFunction.h"
#include "engine/3d/WorldTileInstance.h"
#include "engine/foundation/EventListener.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

#include <list>
#include <map>
#include <memory>

namespace bv {

class Camera3D;

/// The render data of the mesh in the pair's first (or second) key frame;
/// null when that frame is not set or has no data for the mesh.
const MeshRenderData* GetMeshRenderData(const ModelFile& file, const FrameTupple& frames, bool first, u32 mesh);
/// Draw order: lower priority first, then texture name (strcmp), then
/// content hash (unsigned).
bool SortByPriority(const RenderBatch* a, const RenderBatch* b);

class ModelRenderer : public EventListener<ModelInstance>, public EventListener<WorldTileInstance> {
public:
    static constexpr u32 kRenderFunctionCount = 32;
    static constexpr u32 kScratchSize = 4096;

    ModelRenderer();
    /// Deletes the batches and render functions; instances and tiles still
    /// added are neither deleted nor told, but the renderer stops listening.
    ~ModelRenderer() override;
    ModelRenderer(const ModelRenderer&) = delete;
    ModelRenderer& operator=(const ModelRenderer&) = delete;

    /// Registers the file's materials and files the instance's sub-meshes.
    void AddModel(ModelInstance* instance);
    void RemoveModel(ModelInstance* instance);
    /// Registers the world's materials and files the tile's sub-meshes.
    void AddWorldTile(WorldTileInstance* tile);
    void RemoveWorldTile(WorldTileInstance* tile);
    /// Replaces the sky box (null: none). The renderer neither updates, culls
    /// nor listens to it; it follows the camera.
    void SetSkyBox(ModelInstance* instance);

    /// Sky box to the camera, culling, then every instance's Update.
    void Update(u32 dtMs);
    /// Draws the scene under the projection and view the caller has set.
    void Draw();

    /// The first batch, by ascending content hash, whose representative
    /// material has this name hash; null if none.
    MaterialInstance* GetMaterialInstance(u32 nameHash) const;
    /// Null when no batch has that content hash.
    RenderBatch* GetRenderBatch(u32 contentHash) const;
    /// The batch for the record, created (and its texture loaded) if needed.
    RenderBatch* RegisterMaterial(Material* m);
    /// 0 when the batch went with its last record, else RemoveMaterial's result.
    int UnRegisterMaterial(Material* m);
    /// The render function of the representative material's mask.
    RenderFunction* DetermineRenderFunction(const MaterialInstance* mi) const;
    /// Texture 1, alpha test or blend 2, decal 4, lit 8, vertex colours 16.
    static u32 GetMaterialMask(const Material& m);

    void Bind(ModelInstance* instance, bool skyBox);
    void UnBind(ModelInstance* instance, bool skyBox);
    void Bind(WorldTileInstance* tile);
    void UnBind(WorldTileInstance* tile);
    void PerformCulling();
    void CalculateBatchUsage();

    void RenderAxes();
    void RenderBoundingBoxes();
    void RenderBoundingBox(const Box& box, const Vector3& colour);

    /// Type 2 (material override changed) rebinds the instance.
    void OnEventOccurred(ModelInstance* instance, const EventData* data) override;
    /// Type 0 (material override changed) rebinds the tile.
    void OnEventOccurred(WorldTileInstance* tile, const EventData* data) override;

    RenderFunction* GetRenderFunction(u32 mask) const { return m_pRenderFunctions[mask & 31u].get(); }
    const std::list<RenderBatch*>& GetBatches() const { return m_batches; }
    const std::list<ModelInstance*>& GetModels() const { return m_models; }
    const std::list<WorldTileInstance*>& GetWorldTiles() const { return m_worldTiles; }
    ModelInstance* GetSkyBox() const { return m_pSkyBox; }
    const u8* GetScratch() const { return m_pScratch.get(); }

    // Written directly by the owner.

    /// Culled against; null: nothing is culled.
    Camera3D* m_pCamera = nullptr;
    bool m_bDrawAxes = false;
    bool m_bDrawBoundingBoxes = false;
    bool m_bLighting = true;
    bool m_bCullFaces = true;
    bool m_bDepthTest = true;
    bool m_bSmoothShading = true;

private:
    void SortBatches();
    /// visit(batch, sub-mesh, mesh index) for every sub-mesh whose material
    /// has a batch, in file order.
    template <typename Visit>
    void ForEachBatchOf(const ModelInstance& instance, const Visit& visit) const;
    /// visit(batch, sub-mesh) for every sub-mesh of the tile whose material has a batch.
    template <typename Visit>
    void ForEachBatchOf(const WorldTileInstance& tile, const Visit& visit) const;
    /// A model binding is drawable when every array its draw reads resolves.
    static bool IsReadable(const ModelInstance& instance, const ModelSubMeshInstance& binding, u32 mask);
    void DrawBinding(RenderFunction& function, const ModelSubMeshInstance& binding);
    static void SetAlphaTest(const Material& m);

    std::unique_ptr<RenderFunction> m_pRenderFunctions[kRenderFunctionCount];
    ModelInstance* m_pSkyBox = nullptr;
    std::list<ModelInstance*> m_models;
    std::list<WorldTileInstance*> m_worldTiles;
    std::map<u32, RenderBatch*> m_batchesByMaterial;
    std::list<RenderBatch*> m_batches;
    std::unique_ptr<u8[]> m_pScratch;
};

}  // namespace bv
