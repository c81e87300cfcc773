/*
 * Draws model instances, world tiles and one sky box with fixed-point OpenGL ES calls, grouping
 * sub-meshes by material. Materials are registered into batches keyed by content hash, each with a
 * render function chosen from a material mask. Bind then gives every sub-mesh a binding in its
 * material's batch, so registration must come first, and UnBind must come before unregistration,
 * which can delete a batch. Update moves the sky box to the camera, culls, and advances the
 * instances. Draw marks drawable bindings, draws the sky box without depth writes, then draws
 * every used batch in priority order; material-override events rebind the sender.
 */
#include "engine/3d/ModelRenderer.h"

#include "engine/3d/Camera3D.h"
#include "engine/3d/DirectionalLight.h"
#include "engine/3d/GpuRenderFunction.h"
#include "engine/3d/RenderStats3D.h"
#include "engine/3d/Volume.h"
#include "engine/3d/World.h"

#include <GLES/gl.h>

#include <cstring>
#include <utility>

namespace bv {

namespace {

// 1.0 as a 16.16 GLfixed.
constexpr s32 kOne = 0x10000;
// 0.01: alpha-tested materials keep only fragments above it.
constexpr s32 kAlphaReference = 655;

void SetEnabled(GLenum capability, bool enabled)
{
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

// The fold expression instantiates RenderFunctionForMask for each mask from 0 up to the count, so
// table[mask] holds the function built for that mask.
template <u32... M>
void CreateRenderFunctions(std::unique_ptr<RenderFunction>* table, std::integer_sequence<u32, M...>)
{
    ((table[M].reset(new RenderFunctionForMask<M>())), ...);
}

// Deletes and unlinks every binding whose owner field, picked by the member pointer, is owner;
// erase returns the next position, which keeps the walk valid.
template <typename Binding, typename Owner>
void RemoveBindingsOf(std::list<Binding*>& bindings, const Owner* owner, Owner* Binding::*field)
{
    for (auto it = bindings.begin(); it != bindings.end();) {
        if ((*it)->*field == owner) {
            delete *it;
            it = bindings.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

// When first is true this reads frame a of the pair, otherwise frame b.
const MeshRenderData* GetMeshRenderData(const ModelFile& file, const FrameTupple& frames, bool first, u32 mesh)
{
    return file.GetMeshRenderData(first ? frames.a : frames.b, mesh);
}

// Orders batches by priority, then by texture name so one texture's batches sit together, then by
// content hash.
bool SortByPriority(const RenderBatch* a, const RenderBatch* b)
{
    const u32 pa = a->GetPriority();
    const u32 pb = b->GetPriority();
    if (pa != pb)
        return pa < pb;
    const int names = std::strcmp(a->GetMaterial()->textureName, b->GetMaterial()->textureName);
    if (names != 0)
        return names < 0;
    return a->GetMaterial()->contentHash < b->GetMaterial()->contentHash;
}

// The scratch buffer is zero-filled and handed to every render function's Begin; the stats restart
// at 0.
ModelRenderer::ModelRenderer() : m_pScratch(new u8[kScratchSize]())
{
    CreateRenderFunctions(m_pRenderFunctions, std::make_integer_sequence<u32, kRenderFunctionCount>());
    stat_num_mesh_materials = 0;
    stat_total_mesh_models = 0;
}

ModelRenderer::~ModelRenderer()
{
    // Instances and tiles outlive the renderer: they must not call it later.
    for (ModelInstance* instance : m_models)
        instance->RemoveListener(static_cast<EventListener<ModelInstance>*>(this));
    for (WorldTileInstance* tile : m_worldTiles)
        tile->RemoveListener(static_cast<EventListener<WorldTileInstance>*>(this));
    // Batches belong to the renderer, so only they are deleted here; the instances and tiles are
    // left alive.
    for (RenderBatch* batch : m_batches)
        delete batch;
}

// Five flag bits give a value from 0 to 31: 1 textured, 2 alpha-tested or blended, 4 decal, 8 lit,
// 16 vertex colours. A textured, blended, lit material gives 1 | 2 | 8 = 11.
u32 ModelRenderer::GetMaterialMask(const Material& m)
{
    return (m.textureName[0] != '\0' ? 1u : 0u) | (m.alphaTest != 0 || m.blend != 0 ? 2u : 0u) |
           (m.decal != 0 ? 4u : 0u) | (m.lit != 0 ? 8u : 0u) | (m.vertexColours != 0 ? 16u : 0u);
}

// Called once, when a batch is made, with the material it was made for.
RenderFunction* ModelRenderer::DetermineRenderFunction(const MaterialInstance* mi) const
{
    return m_pRenderFunctions[GetMaterialMask(*mi->GetMaterial())].get();
}

RenderBatch* ModelRenderer::GetRenderBatch(u32 contentHash) const
{
    const auto it = m_batchesByMaterial.find(contentHash);
    return it != m_batchesByMaterial.end() ? it->second : nullptr;
}

// A linear walk in content-hash order; the first batch whose reported material has the name hash
// wins.
MaterialInstance* ModelRenderer::GetMaterialInstance(u32 nameHash) const
{
    for (const auto& entry : m_batchesByMaterial) {
        if (entry.second->GetMaterial()->nameHash == nameHash)
            return entry.second;
    }
    return nullptr;
}

// Materials with equal content hashes share one batch. A new batch is appended unsorted, so
// callers sort after registering.
RenderBatch* ModelRenderer::RegisterMaterial(Material* m)
{
    if (RenderBatch* batch = GetRenderBatch(m->contentHash)) {
        batch->AddMaterial(m);
        return batch;
    }
    RenderBatch* batch = new RenderBatch();
    batch->AddMaterial(m);
    batch->m_pRenderFunction = DetermineRenderFunction(batch);
    m_batchesByMaterial[m->contentHash] = batch;
    m_batches.push_back(batch);
    ++stat_num_mesh_materials;
    return batch;
}

// Returns 0 when no batch has the hash; otherwise it passes RemoveMaterial's result on.
int ModelRenderer::UnRegisterMaterial(Material* m)
{
    RenderBatch* batch = GetRenderBatch(m->contentHash);
    if (batch == nullptr)
        return 0;
    const int r = batch->RemoveMaterial(m);
    // A record the batch never held must not take the others' batch with it.
    if (r != 0 || batch->GetMaterial() != nullptr)
        return r;
    m_batchesByMaterial.erase(m->contentHash);
    m_batches.remove(batch);
    delete batch;
    --stat_num_mesh_materials;
    return 0;
}

// Equal keys keep their registration order.
void ModelRenderer::SortBatches()
{
    // std::list::sort is a stable merge sort.
    m_batches.sort(SortByPriority);
}

// Visits the batch of each sub-mesh of each mesh. A sub-mesh whose material has no batch is
// skipped, which is why materials are registered before binding.
template <typename Visit>
void ModelRenderer::ForEachBatchOf(const ModelInstance& instance, const Visit& visit) const
{
    const ModelFile& file = *instance.GetModelFile();
    for (u32 mesh = 0; mesh < file.GetMeshCount(); ++mesh) {
        const ModelMesh& m = *file.GetMesh(mesh);
        for (u32 s = 0; s < m.subMeshCount; ++s) {
            const ModelSubMesh* subMesh = file.GetSubMesh(m, s);
            // Overrides do not move sub-meshes: the file's record decides.
            if (RenderBatch* batch = GetRenderBatch(file.GetMaterial(subMesh->materialIndex)->contentHash))
                visit(*batch, subMesh, mesh);
        }
    }
}

// A missing sub-mesh or material record is skipped, as a missing batch is.
template <typename Visit>
void ModelRenderer::ForEachBatchOf(const WorldTileInstance& tile, const Visit& visit) const
{
    const World& world = *tile.GetWorld();
    const Tile& record = *tile.GetTile();
    for (u32 s = 0; s < record.subMeshCount; ++s) {
        const TileSubMesh* subMesh = world.GetSubMesh(record, s);
        const Material* m = subMesh != nullptr ? world.GetMaterial(subMesh->materialIndex) : nullptr;
        if (RenderBatch* batch = m != nullptr ? GetRenderBatch(m->contentHash) : nullptr)
            visit(*batch, subMesh);
    }
}

// Makes one new binding per sub-mesh, drawable until CalculateBatchUsage says otherwise; binding
// twice makes duplicates.
void ModelRenderer::Bind(ModelInstance* instance, bool skyBox)
{
    ForEachBatchOf(*instance, [&](RenderBatch& batch, const ModelSubMesh* subMesh, u32 mesh) {
        auto* binding = new ModelSubMeshInstance{subMesh, instance, mesh, true};
        (skyBox ? batch.m_skyBoxBindings : batch.m_modelBindings).push_back(binding);
    });
}

// Finds batches the same way Bind did, so it must run while the file's materials are still
// registered. The first visit to a batch removes all of the instance's bindings there, and later
// visits find none.
void ModelRenderer::UnBind(ModelInstance* instance, bool skyBox)
{
    ForEachBatchOf(*instance, [&](RenderBatch& batch, const ModelSubMesh*, u32) {
        RemoveBindingsOf(skyBox ? batch.m_skyBoxBindings : batch.m_modelBindings, instance,
                         &ModelSubMeshInstance::instance);
    });
}

void ModelRenderer::Bind(WorldTileInstance* tile)
{
    ForEachBatchOf(*tile, [&](RenderBatch& batch, const TileSubMesh* subMesh) {
        batch.m_tileBindings.push_back(new TileSubMeshInstance{subMesh, tile, true});
    });
}

void ModelRenderer::UnBind(WorldTileInstance* tile)
{
    ForEachBatchOf(*tile, [&](RenderBatch& batch, const TileSubMesh*) {
        RemoveBindingsOf(batch.m_tileBindings, tile, &TileSubMeshInstance::tile);
    });
}

// Batches are sorted before Draw needs them, and the instance is listened to so that override
// changes rebind it.
void ModelRenderer::AddModel(ModelInstance* instance)
{
    ModelFile& file = *instance->GetModelFile();
    for (u32 i = 0; i < file.GetMaterialCount(); ++i)
        RegisterMaterial(file.GetMaterial(i));
    SortBatches();
    instance->AddListener(static_cast<EventListener<ModelInstance>*>(this));
    m_models.push_back(instance);
    Bind(instance, false);
    ++stat_total_mesh_models;
}

// Unbinds first, since unregistering may delete the batches the bindings sit in.
void ModelRenderer::RemoveModel(ModelInstance* instance)
{
    UnBind(instance, false);
    ModelFile& file = *instance->GetModelFile();
    for (u32 i = 0; i < file.GetMaterialCount(); ++i)
        UnRegisterMaterial(file.GetMaterial(i));
    m_models.remove(instance);
    instance->RemoveListener(static_cast<EventListener<ModelInstance>*>(this));
    --stat_total_mesh_models;
}

// World material slots may be empty; those are skipped here and on removal.
void ModelRenderer::AddWorldTile(WorldTileInstance* tile)
{
    World& world = *tile->GetWorld();
    for (u32 i = 0; i < world.GetMaterialCount(); ++i) {
        if (Material* m = world.GetMaterial(i))
            RegisterMaterial(m);
    }
    SortBatches();
    tile->AddListener(static_cast<EventListener<WorldTileInstance>*>(this));
    m_worldTiles.push_back(tile);
    Bind(tile);
    ++stat_total_world_tiles;
}

void ModelRenderer::RemoveWorldTile(WorldTileInstance* tile)
{
    UnBind(tile);
    World& world = *tile->GetWorld();
    for (u32 i = 0; i < world.GetMaterialCount(); ++i) {
        if (Material* m = world.GetMaterial(i))
            UnRegisterMaterial(m);
    }
    m_worldTiles.remove(tile);
    tile->RemoveListener(static_cast<EventListener<WorldTileInstance>*>(this));
    --stat_total_world_tiles;
}

// The sky box is kept out of m_models and is not listened to: it is not culled, not advanced by
// Update and not rebound on override changes. It only follows the camera.
void ModelRenderer::SetSkyBox(ModelInstance* instance)
{
    if (m_pSkyBox != nullptr) {
        UnBind(m_pSkyBox, true);
        ModelFile& file = *m_pSkyBox->GetModelFile();
        for (u32 i = 0; i < file.GetMaterialCount(); ++i)
            UnRegisterMaterial(file.GetMaterial(i));
    }
    m_pSkyBox = instance;
    if (instance == nullptr)
        return;
    ModelFile& file = *instance->GetModelFile();
    for (u32 i = 0; i < file.GetMaterialCount(); ++i)
        RegisterMaterial(file.GetMaterial(i));
    SortBatches();
    Bind(instance, true);
}

// Only override events matter: the instance's bindings are removed and made again, each appended
// to the end of its batch's list.
void ModelRenderer::OnEventOccurred(ModelInstance* instance, const EventData* data)
{
    if (data->type != ModelInstance::eMaterialOverrideChanged)
        return;
    UnBind(instance, false);
    Bind(instance, false);
}

void ModelRenderer::OnEventOccurred(WorldTileInstance* tile, const EventData* data)
{
    if (data->type != WorldTileInstance::eMaterialOverrideChanged)
        return;
    UnBind(tile);
    Bind(tile);
}

// Culling runs before the instances update, so UpdatePose sees this frame's culled flag when
// deciding whether to load frames.
void ModelRenderer::Update(u32 dtMs)
{
    if (m_pSkyBox != nullptr && m_pCamera != nullptr)
        m_pSkyBox->SetPosition(m_pCamera->GetTransformable().GetPosition());
    PerformCulling();
    // An instance's listener may remove (and delete) that instance while it
    // updates: step past it first.
    for (auto it = m_models.begin(); it != m_models.end();) {
        ModelInstance* instance = *it++;
        instance->Update(dtMs);
    }
}

// Without a camera nothing is culled. Tiles are tested by their box, and instances by a sphere at
// their position with their bounding radius.
void ModelRenderer::PerformCulling()
{
    stat_num_mesh_models_culled = 0;
    stat_num_world_tiles_culled = 0;
    if (m_pCamera == nullptr) {
        for (WorldTileInstance* tile : m_worldTiles)
            tile->m_bCulled = false;
        for (ModelInstance* instance : m_models)
            instance->SetCulled(false);
        return;
    }
    const Frustum& frustum = m_pCamera->GetFrustum();
    for (WorldTileInstance* tile : m_worldTiles) {
        tile->m_bCulled = !frustum.ContainsAxisAlignedBox(tile->GetBoundingBox());
        if (tile->m_bCulled)
            ++stat_num_world_tiles_culled;
    }
    for (ModelInstance* instance : m_models) {
        const bool culled = !frustum.ContainsSphere(instance->GetPosition(), instance->GetBoundingRadius());
        instance->SetCulled(culled);
        if (culled)
            ++stat_num_mesh_models_culled;
    }
}

// Reports whether every frame the draw will read for this binding is resident, with vertex data,
// colours when the mask has 16, and texture coordinates of the first frame read when it has 1.
// With fade weight 0 only the current pair is read, and with 1.0 only the fading one. Within a
// pair, t = 1.0 reads just a, t = 0 just b, and 0.5 reads both.
bool ModelRenderer::IsReadable(const ModelInstance& instance, const ModelSubMeshInstance& binding, u32 mask)
{
    const ModelFile& file = *instance.GetModelFile();
    const FrameTupple& fading = instance.GetFadingFrames();
    const FrameTupple& current = instance.GetCurrentFrames();
    const u32 mesh = binding.meshIndex;
    // The frames the draw reads after its hand-overs: weights of exactly 0 or
    // 1.0 leave frames out. The first one read gives the texture coordinates.
    const MeshRenderData* frames[4] = {};
    u32 count = 0;
    const auto pair = [&](const FrameTupple& f) {
        if (f.t.raw != 0)
            frames[count++] = GetMeshRenderData(file, f, true, mesh);
        if (f.t.raw != kOne)
            frames[count++] = GetMeshRenderData(file, f, false, mesh);
    };
    const s32 w = instance.GetFadeWeight().raw;
    if (w == 0) {
        pair(current);
    } else if (w == kOne) {
        pair(fading);
    } else {
        frames[0] = GetMeshRenderData(file, fading, true, mesh);
        frames[1] = GetMeshRenderData(file, fading, false, mesh);
        frames[2] = GetMeshRenderData(file, current, true, mesh);
        frames[3] = GetMeshRenderData(file, current, false, mesh);
        count = 4;
    }
    for (u32 i = 0; i < count; ++i) {
        if (frames[i] == nullptr)
            return false;
    }
    // An empty sub-mesh needs only the frame records.
    if (binding.subMesh->triangleCount == 0)
        return true;
    for (u32 i = 0; i < count; ++i) {
        const MeshRenderData* f = frames[i];
        if (file.FixupPointer<u8>(f->vertices) == nullptr)
            return false;
        if ((mask & 16u) != 0 && file.FixupPointer<u8>(f->colours) == nullptr)
            return false;
    }
    return (mask & 1u) == 0 || file.FixupPointer<u8>(frames[0]->texCoords) != nullptr;
}

// Decides which bindings Draw draws and which batches it visits. Sky box bindings do not set
// m_bUsed; Draw visits their batches whenever they hold any binding.
void ModelRenderer::CalculateBatchUsage()
{
    for (RenderBatch* batch : m_batches) {
        batch->m_bUsed = false;
        const u32 mask = batch->m_pRenderFunction->GetMask();
        for (ModelSubMeshInstance* b : batch->m_modelBindings) {
            const ModelInstance& instance = *b->instance;
            const FrameTupple& current = instance.GetCurrentFrames();
            const ModelFile& file = *instance.GetModelFile();
            // A set frame b must have data too, even when IsReadable would not read it.
            b->drawable = !instance.GetCulled() && instance.GetVisible() &&
                          instance.m_pMeshVisibility[b->meshIndex] != 0 &&
                          GetMeshRenderData(file, current, true, b->meshIndex) != nullptr &&
                          (current.b == nullptr || GetMeshRenderData(file, current, false, b->meshIndex) != nullptr) &&
                          IsReadable(instance, *b, mask);
            batch->m_bUsed = batch->m_bUsed || b->drawable;
        }
        for (TileSubMeshInstance* b : batch->m_tileBindings) {
            const WorldTileInstance& tile = *b->tile;
            // A tile whose chunk is not loaded has nothing to draw from.
            b->drawable = !tile.m_bCulled && tile.m_bVisible && tile.m_pRenderData != nullptr;
            batch->m_bUsed = batch->m_bUsed || b->drawable;
        }
        // The sky box is neither culled nor hidden, but it too is drawn only
        // from resident frames.
        for (ModelSubMeshInstance* b : batch->m_skyBoxBindings)
            b->drawable = IsReadable(*b->instance, *b, mask);
    }
}

// Set per batch from the material the batch reports.
void ModelRenderer::SetAlphaTest(const Material& m)
{
    if (m.alphaTest != 0) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFuncx(GL_GREATER, kAlphaReference);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
}

// Hands the draw both pairs, their t and the fade weight; frames the weights leave out may be
// null.
void ModelRenderer::DrawBinding(RenderFunction& function, const ModelSubMeshInstance& binding)
{
    const ModelInstance& instance = *binding.instance;
    const ModelFile& file = *instance.GetModelFile();
    const FrameTupple fading = instance.GetFadingFrames();
    const FrameTupple current = instance.GetCurrentFrames();
    const u32 mesh = binding.meshIndex;
    function.Draw(&instance, binding.subMesh, GetMeshRenderData(file, fading, true, mesh),
                  GetMeshRenderData(file, fading, false, mesh), fading.t, GetMeshRenderData(file, current, true, mesh),
                  GetMeshRenderData(file, current, false, mesh), current.t, instance.GetFadeWeight());
}

// Sets the lighting and depth state, then draws the sky box and each used batch in sorted order
// inside one pushed modelview matrix. Afterwards it leaves the state set to the same fixed values,
// whatever it found.
void ModelRenderer::Draw()
{
    stat_num_world_tile_draw_calls = 0;
    stat_num_mesh_model_draw_calls = 0;
    CalculateBatchUsage();

    SetEnabled(GL_LIGHTING, m_bLighting);
    SetEnabled(GL_CULL_FACE, m_bCullFaces);
    SetEnabled(GL_DEPTH_TEST, m_bDepthTest);
    glShadeModel(m_bSmoothShading ? GL_SMOOTH : GL_FLAT);

    // 0.9 (raw 0xE666) ambient everywhere, one-sided lighting.
    static const GLfixed kAmbient[4] = {0xE666, 0xE666, 0xE666, kOne};
    glLightModelxv(GL_LIGHT_MODEL_AMBIENT, kAmbient);
    glLightModelx(GL_LIGHT_MODEL_TWO_SIDE, 0);

    // Built once; its colour and direction are set again on each draw while lighting is on.
    static DirectionalLight s_light(0);
    if (m_bLighting) {
        // 0.99 white from (−0.5, 0.809, 0.309), fixed in the caller's view.
        for (int i = 0; i < 3; ++i)
            s_light.m_diffuse[i] = Fixed::FromRaw(0xFD70);
        s_light.m_diffuse[3] = Fixed::FromRaw(kOne);
        s_light.m_direction[0] = Fixed::FromRaw(-0x8000);
        s_light.m_direction[1] = Fixed::FromRaw(0xCF1B);
        s_light.m_direction[2] = Fixed::FromRaw(0x4F1B);
        s_light.Apply();
    }

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    u8* scratch = m_pScratch.get();
    if (m_pSkyBox != nullptr) {
        // The sky box writes no depth, so it does not block the scene drawn after it; the main
        // loop sets the mask again for each batch.
        glDepthMask(GL_FALSE);
        for (RenderBatch* batch : m_batches) {
            // Sky box batches are chosen by having bindings, not by m_bUsed.
            if (batch->m_skyBoxBindings.empty())
                continue;
            RenderFunction& function = *batch->m_pRenderFunction;
            SetAlphaTest(*batch->GetMaterial());
            function.Begin(batch, scratch, kScratchSize);
            for (const ModelSubMeshInstance* b : batch->m_skyBoxBindings) {
                if (b->drawable)
                    DrawBinding(function, *b);
            }
            function.End();
        }
    }

    for (RenderBatch* batch : m_batches) {
        if (!batch->m_bUsed)
            continue;
        RenderFunction& function = *batch->m_pRenderFunction;
        const Material& m = *batch->GetMaterial();
        // Blended looks test depth but do not write it; any non-zero byte blends.
        glDepthMask(m.blend == 0 ? GL_TRUE : GL_FALSE);
        SetAlphaTest(m);
        function.Begin(batch, scratch, kScratchSize);
        for (const TileSubMeshInstance* b : batch->m_tileBindings) {
            if (b->drawable)
                function.Draw(b->tile, b->subMesh, b->tile->m_pRenderData + b->subMesh->dataOffset);
        }
        for (const ModelSubMeshInstance* b : batch->m_modelBindings) {
            if (b->drawable)
                DrawBinding(function, *b);
        }
        function.End();
    }

    // Restores the caller's matrix; the settings that follow are fixed values, not the ones found
    // at entry.
    glPopMatrix();
    glShadeModel(GL_FLAT);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisableClientState(GL_VERTEX_ARRAY);

    // Debug overlays draw after the state reset, with depth testing off.
    if (m_bDrawAxes)
        RenderAxes();
    if (m_bDrawBoundingBoxes)
        RenderBoundingBoxes();
}

// Draws the box's 12 edges as lines between its 8 corners in the given colour; the caller enables
// the vertex array.
void ModelRenderer::RenderBoundingBox(const Box& box, const Vector3& colour)
{
    static const GLubyte kEdges[24] = {0, 1, 0, 2, 2, 3, 1, 3, 4, 5, 4, 6, 6, 7, 5, 7, 0, 4, 2, 6, 1, 5, 3, 7};
    GLfixed corners[24];
    for (int k = 0; k < 8; ++k) {
        corners[3 * k] = box.corners[k].x.raw;
        corners[3 * k + 1] = box.corners[k].y.raw;
        corners[3 * k + 2] = box.corners[k].z.raw;
    }
    glLineWidthx(kOne);
    glColor4x(colour.x.raw, colour.y.raw, colour.z.raw, kOne);
    glVertexPointer(3, GL_FIXED, 0, corners);
    glDrawElements(GL_LINES, 24, GL_UNSIGNED_BYTE, kEdges);
}

// Draws unit lines from the origin along X, Y and Z in red, green and blue, in the caller's
// modelview.
void ModelRenderer::RenderAxes()
{
    static const GLfixed kLines[18] = {0, 0, 0, kOne, 0, 0, 0, 0, 0, 0, kOne, 0, 0, 0, 0, 0, 0, kOne};
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, kLines);
    glLineWidthx(2 * kOne);
    for (int axis = 0; axis < 3; ++axis) {
        glColor4x(axis == 0 ? kOne : 0, axis == 1 ? kOne : 0, axis == 2 ? kOne : 0, kOne);
        glDrawArrays(GL_LINES, 2 * axis, 2);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Tiles are drawn in red and each mesh of each model in green; the sky box, which is not in
// m_models, gets none. A mesh with no frame data draws as a point at the instance's position.
void ModelRenderer::RenderBoundingBoxes()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    const Vector3 red(Fixed(1), Fixed(), Fixed());
    const Vector3 green(Fixed(), Fixed(1), Fixed());
    for (const WorldTileInstance* tile : m_worldTiles)
        RenderBoundingBox(tile->GetBoundingBox(), red);
    for (const ModelInstance* instance : m_models) {
        const Vector3& at = instance->GetPosition();
        for (u32 mesh = 0; mesh < instance->GetModelFile()->GetMeshCount(); ++mesh) {
            Volume volume;
            instance->GetMeshBoundingVolumeForCurrentPose(int(mesh), volume);
            // Moved to the instance's position, not turned with it.
            Box box;
            box.SetFromMinMax(volume.minimum + at, volume.maximum + at);
            RenderBoundingBox(box, green);
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace bv
