/*
 * Drives the model renderer against a live GL context. Adding instances and world tiles registers
 * their materials as render batches. Update culls against the renderer's camera and moves a sky
 * box onto it, and Draw walks the batches in priority order, counting draw calls in the stat_
 * counters. Each test removes whatever it added before the renderer or model goes out of scope.
 * The later tests read pixels back, and the last compares a built-in cube with a stored golden
 * frame.
 */
#include "engine/3d/ModelRenderer.h"

#include "device/DeviceControl.h"
#include "engine/3d/Camera3D.h"
#include "engine/3d/GpuRenderFunction.h"
#include "engine/3d/Quaternion.h"
#include "engine/3d/RenderStats3D.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "tests/support/FrameCapture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/MeshDrawFixture.h"
#include "tests/support/MeshModelBuilder.h"
#include "tests/support/TestWorld.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bv::Fixed;
using bv::Material;
using bv::ModelInstance;
using bv::ModelRenderer;
using bv::RenderBatch;
using bvtest::LoadedModel;
using bvtest::MeshModelBuilder;

// Sequence key passed to every Play; Square names its only sequence Idle to match.
const uint32_t kIdle = bv::HashString("Idle");

class ModelRendererTest : public bvtest::GLTest {
protected:
    void SetUp() override
    {
        bvtest::GLTest::SetUp();
        bv::GameHost::Create();
        // The current camera is cleared on both sides of each test, so a camera made in one test
        // cannot be seen by the next.
        bv::Camera3D::sm_pCurrentCamera = nullptr;
    }
    void TearDown() override
    {
        bv::Camera3D::sm_pCurrentCamera = nullptr;
        bv::GameHost::Destroy();
        bvtest::GLTest::TearDown();
    }
};

// One mesh whose sub-mesh s uses material s, a triangle each, two key frames.
MeshModelBuilder WithMaterials(const std::vector<Material>& materials)
{
    MeshModelBuilder b = MeshModelBuilder::Simple(3, 2);
    b.materials = materials;
    // Each added sub-mesh is a copy of the first with its material index set to its position, so
    // material s lands in sub-mesh s.
    b.meshes[0].subMeshes.resize(materials.size(), b.meshes[0].subMeshes[0]);
    for (uint32_t s = 0; s < materials.size(); ++s)
        b.meshes[0].subMeshes[s].material = s;
    for (MeshModelBuilder::Frame& f : b.frames) {
        // Twelve colour bytes per key frame, four for each vertex of the triangle.
        f.poses[0].colours.assign(12, 0xFF);
        f.poses[0].texCoords.assign(2, Fixed());
    }
    return b;
}

// Builds a material from a name and a texture name through the builder; tests then set its flags
// by hand.
Material Look(const char* name, const char* texture = "")
{
    return MeshModelBuilder::MakeMaterial(name, texture);
}

// Lists material names in the renderer's batch order, which is the draw order the tests check.
std::vector<std::string> BatchOrder(const ModelRenderer& r)
{
    std::vector<std::string> names;
    for (const RenderBatch* b : r.GetBatches())
        names.push_back(b->GetMaterial()->name);
    return names;
}

TEST_F(ModelRendererTest, BatchesDrawOpaqueThenAlphaTestedThenBlended)
{
    Material blend = Look("Blend"), opaque = Look("Opaque"), decal = Look("Decal"), alpha = Look("Alpha");
    blend.blend = 1;
    decal.decal = 1;
    alpha.alphaTest = 1;
    Material zebra = Look("Zebra", "zz"), apple = Look("Apple", "aa");
    LoadedModel model(WithMaterials({blend, opaque, decal, alpha, zebra, apple}));
    ModelRenderer r;
    r.AddModel(model.instance.get());
    // Reads each batch's priority in the same order the names are read below.
    const std::vector<uint32_t> priorities = [&] {
        std::vector<uint32_t> p;
        for (const RenderBatch* b : r.GetBatches())
            p.push_back(b->GetPriority());
        return p;
    }();
    // Decal 1, opaque 3 whether textured or not, alpha-tested 7, blended 11; within priority 3 the
    // texture names compare as empty, then aa, then zz, which puts Opaque before Apple before
    // Zebra.
    EXPECT_EQ(priorities, (std::vector<uint32_t>{1, 3, 3, 3, 7, 11}));
    EXPECT_EQ(BatchOrder(r), (std::vector<std::string>{"Decal", "Opaque", "Apple", "Zebra", "Alpha", "Blend"}))
        << "equal priorities: texture names by strcmp";
    r.RemoveModel(model.instance.get());
}

TEST_F(ModelRendererTest, EqualPriorityAndTextureFallBackToTheContentHash)
{
    Material a = Look("One"), b = Look("Two"), c = Look("Three");
    LoadedModel model(WithMaterials({a, b, c}));
    ModelRenderer r;
    r.AddModel(model.instance.get());
    // Three untextured looks of equal priority: the batches must come out in strictly rising
    // content hash, each above zero.
    uint32_t previous = 0;
    for (const RenderBatch* batch : r.GetBatches()) {
        EXPECT_GT(batch->GetMaterial()->contentHash, previous);
        previous = batch->GetMaterial()->contentHash;
    }
    EXPECT_EQ(r.GetBatches().size(), 3u);
    r.RemoveModel(model.instance.get());
}

TEST_F(ModelRendererTest, MaterialFlagsChooseTheRenderFunction)
{
    struct Case {
        const char* texture;
        uint8_t alphaTest, blend, decal, lit, colours;
        uint32_t mask;
    };
    // Each case gives a look's flags and the mask they select: a blend byte of 200 selects the
    // same mask as alpha test 1, so any non-zero byte counts as set; decal alone gives 4, a
    // texture alone 1, and no flags 0.
    const Case cases[] = {{"tex", 0, 1, 0, 1, 1, 27}, {"", 1, 0, 0, 0, 0, 2}, {"", 0, 200, 0, 0, 0, 2},
                          {"", 0, 0, 3, 0, 0, 4},      {"tex", 0, 0, 0, 0, 0, 1}, {"", 0, 0, 0, 0, 0, 0}};
    ModelRenderer r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        Material m = Look("Any", c.texture);
        m.alphaTest = c.alphaTest;
        m.blend = c.blend;
        m.decal = c.decal;
        m.lit = c.lit;
        m.vertexColours = c.colours;
        // Recomputed after the flags change, so the hash describes the look actually registered.
        m.contentHash = MeshModelBuilder::ContentHash(m);
        RenderBatch* batch = r.RegisterMaterial(&m);
        EXPECT_EQ(batch->m_pRenderFunction, r.GetRenderFunction(c.mask));
        EXPECT_EQ(batch->m_pRenderFunction->GetMask(), c.mask);
        // Each case's look is unregistered before the next case reuses the same local, and the
        // call returns 0 every time.
        EXPECT_EQ(r.UnRegisterMaterial(&m), 0);
    }
}

TEST_F(ModelRendererTest, TwoInstancesShareBatchesUntilTheLastGoes)
{
    LoadedModel model(WithMaterials({Look("A"), Look("B")}));
    ModelInstance second(model.file.get());
    ModelRenderer r;
    // The counter is read before adding, so the check holds whatever earlier work left in it.
    const uint32_t before = stat_num_mesh_materials;
    r.AddModel(model.instance.get());
    r.AddModel(&second);
    // Two materials are counted once each, not once per instance: the second instance joins the
    // existing batches.
    EXPECT_EQ(stat_num_mesh_materials, before + 2);
    EXPECT_EQ(stat_total_mesh_models, 2u);
    for (const RenderBatch* b : r.GetBatches())
        EXPECT_EQ(b->m_modelBindings.size(), 2u);
    // Removing the first instance keeps both batches while the second still binds to them.
    r.RemoveModel(model.instance.get());
    ASSERT_EQ(r.GetBatches().size(), 2u);
    for (const RenderBatch* b : r.GetBatches()) {
        ASSERT_EQ(b->m_modelBindings.size(), 1u);
        EXPECT_EQ(b->m_modelBindings.front()->instance, &second);
    }
    r.RemoveModel(&second);
    // With the last instance gone every batch is released and both counters return to where they
    // started.
    EXPECT_TRUE(r.GetBatches().empty());
    EXPECT_EQ(stat_num_mesh_materials, before);
    EXPECT_EQ(stat_total_mesh_models, 0u);
}

TEST_F(ModelRendererTest, MaterialInstanceIsFoundByNameHash)
{
    LoadedModel model(WithMaterials({Look("ScreenCapture"), Look("Other")}));
    ModelRenderer r;
    r.AddModel(model.instance.get());
    // Lookup is by the hash of the material name; a hash that no material has gives null.
    bv::MaterialInstance* mi = r.GetMaterialInstance(bv::HashString("ScreenCapture"));
    ASSERT_NE(mi, nullptr);
    EXPECT_STREQ(mi->GetMaterial()->name, "ScreenCapture");
    EXPECT_EQ(r.GetMaterialInstance(bv::HashString("Nobody")), nullptr);
    r.RemoveModel(model.instance.get());
}

TEST_F(ModelRendererTest, CullingMarksAndCountsInstancesOutsideTheFrustum)
{
    LoadedModel model(WithMaterials({Look("A")}));
    ModelInstance behind(model.file.get());
    model.instance->Play(kIdle, 0);
    behind.Play(kIdle, 0);
    model.instance->SetPosition(bv::Vector3(Fixed(), Fixed(), Fixed(-10)));
    behind.SetPosition(bv::Vector3(Fixed(), Fixed(), Fixed(50)));
    ModelRenderer r;
    r.AddModel(model.instance.get());
    r.AddModel(&behind);
    r.Update(0);
    EXPECT_FALSE(behind.GetCulled()) << "no camera: nothing is culled";
    bv::Camera3D camera;
    // Given the default camera, the instance at z = -10 stays in view while the one at z = 50 is
    // culled and counted once.
    r.m_pCamera = &camera;
    r.Update(0);
    EXPECT_FALSE(model.instance->GetCulled());
    EXPECT_TRUE(behind.GetCulled());
    EXPECT_EQ(stat_num_mesh_models_culled, 1u);
    r.Draw();
    EXPECT_EQ(stat_num_mesh_model_draw_calls, 1u) << "only the instance in view is drawn";
    r.RemoveModel(&behind);
    r.RemoveModel(model.instance.get());
}

TEST_F(ModelRendererTest, NeverPlayedInstanceDrawsNothingAndLeavesItsBatchUnused)
{
    LoadedModel model(WithMaterials({Look("A")}));
    ModelRenderer r;
    r.AddModel(model.instance.get());
    r.Draw();
    // Before any Play the instance has no frame to draw, so its binding is not drawable and the
    // batch is marked unused for this Draw.
    EXPECT_FALSE(r.GetBatches().front()->m_bUsed);
    EXPECT_FALSE(r.GetBatches().front()->m_modelBindings.front()->drawable);
    EXPECT_EQ(stat_num_mesh_model_draw_calls, 0u);
    model.instance->Play(kIdle, 0);
    r.Draw();
    EXPECT_TRUE(r.GetBatches().front()->m_bUsed);
    EXPECT_EQ(stat_num_mesh_model_draw_calls, 1u);
    // Zeroing mesh 0's visibility entry hides it from the next Draw; the draw-call counter goes
    // from 1 back to 0, so it counts a single Draw.
    model.instance->m_pMeshVisibility[0] = 0;
    r.Draw();
    EXPECT_EQ(stat_num_mesh_model_draw_calls, 0u) << "a hidden mesh is not drawn";
    r.RemoveModel(model.instance.get());
}

TEST_F(ModelRendererTest, NonResidentKeyFramesAreSkippedNotRead)
{
    // Two key frames streamed through one slot: the second is never resident.
    LoadedModel model(WithMaterials({Look("A")}), true, 1);
    ASSERT_TRUE(model.IsLoaded());
    ModelRenderer r;
    r.AddModel(model.instance.get());
    model.instance->Play(kIdle, 0);
    // Advancing 10 leaves the instance between its two key frames, so drawing it would need the
    // frame that is not resident.
    model.instance->Update(10);
    ASSERT_NE(model.instance->GetCurrentFrames().t, Fixed(1));
    r.Draw();
    // Instead of reading the missing frame, the binding is marked not drawable and no call is
    // made.
    EXPECT_FALSE(r.GetBatches().front()->m_modelBindings.front()->drawable);
    EXPECT_EQ(stat_num_mesh_model_draw_calls, 0u);
    r.RemoveModel(model.instance.get());
}

TEST_F(ModelRendererTest, MaterialOverrideEventsRebindTheInstance)
{
    LoadedModel model(WithMaterials({Look("A")}));
    ModelInstance second(model.file.get());
    ModelRenderer r;
    r.AddModel(model.instance.get());
    r.AddModel(&second);
    const auto order = [&] {
        std::vector<const ModelInstance*> v;
        for (const bv::ModelSubMeshInstance* b : r.GetBatches().front()->m_modelBindings)
            v.push_back(b->instance);
        return v;
    };
    ASSERT_EQ(order(), (std::vector<const ModelInstance*>{model.instance.get(), &second}));
    model.instance->Play(kIdle, 0);  // events 0 and 1: nothing moves
    EXPECT_EQ(order(), (std::vector<const ModelInstance*>{model.instance.get(), &second}));
    Material other = Look("Other");
    model.instance->SetMaterialOverride(0, &other);  // event 2: unbound and bound again, at the end
    EXPECT_EQ(order(), (std::vector<const ModelInstance*>{&second, model.instance.get()}));
    EXPECT_EQ(r.GetBatches().size(), 1u) << "overrides do not move sub-meshes between batches";
    r.RemoveModel(model.instance.get());
    r.RemoveModel(&second);
}

TEST_F(ModelRendererTest, DestroyedRendererIsNoLongerToldOfOverrides)
{
    LoadedModel model(WithMaterials({Look("A")}));
    {
        ModelRenderer r;
        r.AddModel(model.instance.get());
    }
    Material other = Look("Other");
    model.instance->SetMaterialOverride(0, &other);  // would reach a deleted listener
    SUCCEED();
}

// Removes and deletes an instance when its cross-fade ends.
class RemoveOnFadeEnd : public bv::EventListener<ModelInstance> {
public:
    // Holds the renderer by reference, so the renderer must outlive any event this listener
    // handles.
    explicit RemoveOnFadeEnd(ModelRenderer& r) : renderer(r) {}
    // Ignores every event except the end of a cross-fade; on that one it removes the instance from
    // the renderer and deletes it from inside the instance's own event call.
    void OnEventOccurred(ModelInstance* instance, const bv::EventData* data) override
    {
        if (data->type != ModelInstance::eCrossFadeEnded)
            return;
        renderer.RemoveModel(instance);
        delete instance;
        ++removed;
    }
    ModelRenderer& renderer;
    int removed = 0;
};

TEST_F(ModelRendererTest, AnInstanceRemovedByItsListenerDuringUpdateIsSafe)
{
    LoadedModel model(WithMaterials({Look("A")}));
    ModelRenderer r;
    RemoveOnFadeEnd listener(r);
    // Heap-allocated because the listener deletes it.
    auto* doomed = new ModelInstance(model.file.get());
    doomed->Play(kIdle, 0);
    // A second Play straight after the first leaves a cross-fade running for Update(20) to finish.
    doomed->Play(kIdle, 10);
    r.AddModel(doomed);
    doomed->AddListener(&listener);
    r.AddModel(model.instance.get());
    model.instance->Play(kIdle, 0);
    // During this Update the cross-fade ends and the first instance is removed and deleted while
    // the renderer is still walking its models; it must carry on over the remaining one without
    // touching the deleted one.
    r.Update(20);
    EXPECT_EQ(listener.removed, 1);
    // Only the surviving instance remains, and it is the one drawn.
    ASSERT_EQ(r.GetModels().size(), 1u);
    EXPECT_EQ(r.GetModels().front(), model.instance.get());
    r.Draw();
    EXPECT_EQ(stat_num_mesh_model_draw_calls, 1u);
    r.RemoveModel(model.instance.get());
}

TEST_F(ModelRendererTest, SkyBoxFollowsTheCameraAndDrawsFirstWithoutDepthWrites)
{
    LoadedModel sky(WithMaterials({Look("Sky")}));
    LoadedModel model(WithMaterials({Look("A")}));
    sky.instance->Play(kIdle, 0);
    model.instance->Play(kIdle, 0);
    ModelRenderer r;
    bv::Camera3D camera;
    camera.SetPosition(bv::Vector3(Fixed(3), Fixed(4), Fixed(5)));
    r.m_pCamera = &camera;
    r.AddModel(model.instance.get());
    // The sky box adds its own batch alongside the model's, making two.
    r.SetSkyBox(sky.instance.get());
    EXPECT_EQ(r.GetBatches().size(), 2u);
    r.Update(0);
    // Update moves the sky box onto the camera's position, here (3, 4, 5).
    EXPECT_EQ(sky.instance->GetPosition(), camera.GetTransformable().GetPosition());
    r.Draw();
    EXPECT_EQ(stat_num_mesh_model_draw_calls, 2u);
    // Clearing the sky box releases its batch, leaving only the model's.
    r.SetSkyBox(nullptr);
    EXPECT_EQ(r.GetBatches().size(), 1u);
    r.RemoveModel(model.instance.get());
}

TEST_F(ModelRendererTest, DrawLeavesTheFixedStateItPromises)
{
    LoadedModel model(WithMaterials({Look("A")}));
    model.instance->Play(kIdle, 0);
    ModelRenderer r;
    r.AddModel(model.instance.get());
    // The modelview stack depth is read first so that Draw can be checked for balanced pushes and
    // pops.
    const GLint depth = bvtest::GetInteger(GL_MODELVIEW_STACK_DEPTH);
    r.Draw();
    EXPECT_EQ(bvtest::GetInteger(GL_MODELVIEW_STACK_DEPTH), depth);
    // After Draw, depth test, face culling, lighting, alpha test and the vertex array are off,
    // shading is flat and depth writes are on, whatever the batches changed along the way.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(bvtest::GetInteger(GL_SHADE_MODEL), GLint(GL_FLAT));
    EXPECT_EQ(bvtest::GetInteger(GL_DEPTH_WRITEMASK), GLint(GL_TRUE));
    float ambient[4] = {};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // Ambient and light-0 diffuse red are checked as 16.16 raw values converted to float.
    EXPECT_FLOAT_EQ(ambient[0], float(0xE666) / 65536.0f);
    float diffuse[4] = {};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], float(0xFD70) / 65536.0f);
    EXPECT_EQ(GLenum(glGetError()), GLenum(GL_NO_ERROR));
    r.RemoveModel(model.instance.get());
}

// ---------------------------------------------------------------------------
// Pixels: a blended look writes no depth, whatever non-zero byte says so

// A flat square of side 2 at z = 0 about the origin, one colour per look.
MeshModelBuilder Square(const Material& m)
{
    // Two triangles, 0-1-2 and 0-2-3, cover the square, with one key frame and one sequence named
    // Idle.
    MeshModelBuilder b;
    b.materials.push_back(m);
    MeshModelBuilder::Mesh mesh;
    mesh.name = "Square";
    mesh.vertexCount = 4;
    MeshModelBuilder::SubMesh sub;
    sub.triangles.push_back({{0, 1, 2}, {0, 0, 0}});
    sub.triangles.push_back({{0, 2, 3}, {0, 0, 0}});
    mesh.subMeshes.push_back(sub);
    b.meshes.push_back(mesh);
    MeshModelBuilder::Pose p;
    // Vertices sit at 0 or 2 along x and y, and the bias of -1 moves the corners to ±1 about the
    // origin.
    p.bias = bv::Vector3(Fixed(-1), Fixed(-1), Fixed());
    p.vertices = {{0, 0, 0, 0}, {2, 0, 0, 0}, {2, 2, 0, 0}, {0, 2, 0, 0}};
    b.frames.push_back({{p}, 0});
    MeshModelBuilder::Seq seq;
    seq.name = "Idle";
    seq.keys = {0};
    b.sequences.push_back(seq);
    return b;
}

// Builds an untextured look with a diffuse colour and the given blend byte.
Material Coloured(const char* name, float r, float g, float b, float a, uint8_t blend)
{
    Material m = Look(name);
    m.diffuse[0] = Fixed(r);
    m.diffuse[1] = Fixed(g);
    m.diffuse[2] = Fixed(b);
    m.diffuse[3] = Fixed(a);
    m.blend = blend;
    return m;
}

void LookThroughCamera(bv::Camera3D& camera)
{
    // Sets a 320 by 240 viewport, loads the camera's projection and view, and clears colour to
    // opaque black and clears depth, so pixel reads see only what Draw adds.
    glViewport(0, 0, 320, 240);
    glMatrixMode(GL_PROJECTION);
    camera.ApplyProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.ApplyView();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TEST_F(ModelRendererTest, BlendByteTwoTurnsDepthWritesOff)
{
    // Two blended squares, the near one drawn first: with depth writes on the
    // far one would be hidden behind it.
    Material nearLook = Coloured("Near", 1, 0, 0, 0.5f, 2);
    // Both looks are blended, by bytes 2 and 255, and both must turn depth writes off.
    Material farLook = Coloured("Far", 0, 0, 1, 0.5f, 255);
    nearLook.contentHash = 1;  // draw order among equal priorities
    farLook.contentHash = 2;
    MeshModelBuilder nb = Square(nearLook), fb = Square(farLook);
    // With hashing off the builder takes the hashes given by hand: content hashes 1 and 2 order
    // the batches Near then Far, and the name hashes are set just below.
    nb.hashMaterials = fb.hashMaterials = false;
    nb.materials[0].nameHash = bv::HashString("Near");
    fb.materials[0].nameHash = bv::HashString("Far");
    LoadedModel nearSquare(nb), farSquare(fb);
    nearSquare.instance->Play(kIdle, 0);
    farSquare.instance->Play(kIdle, 0);
    nearSquare.instance->SetPosition(bv::Vector3(Fixed(), Fixed(), Fixed(-4)));
    farSquare.instance->SetPosition(bv::Vector3(Fixed(), Fixed(), Fixed(-8)));
    ModelRenderer r;
    r.m_bLighting = false;
    r.AddModel(nearSquare.instance.get());
    r.AddModel(farSquare.instance.get());
    ASSERT_EQ(BatchOrder(r), (std::vector<std::string>{"Near", "Far"}));
    bv::Camera3D camera;
    LookThroughCamera(camera);
    r.Draw();
    // At screen centre the red near square is blended over the blue far one; both channels are
    // non-zero only if the near square wrote no depth that would reject the far one.
    const bvtest::Rgba centre = bvtest::ReadPixel(160, 120);
    EXPECT_GT(centre.b, 0) << "the far square shows through";
    EXPECT_GT(centre.r, 0);
    r.RemoveModel(farSquare.instance.get());
    r.RemoveModel(nearSquare.instance.get());
}

TEST_F(ModelRendererTest, DebugAxesAndBoxesAreDrawnAfterTheScene)
{
    // The built-in cube at z = -5, viewed from a camera at z = 3, is eight units ahead.
    bv::ModelFile cube(bv::ModelFile::kSimpleCubeName, 0);
    ModelInstance instance(&cube);
    instance.Play(kIdle, 0);
    instance.SetPosition(bv::Vector3(Fixed(), Fixed(), Fixed(-5)));
    ModelRenderer r;
    r.m_bLighting = false;
    r.AddModel(&instance);
    bv::Camera3D camera;
    camera.SetPosition(bv::Vector3(Fixed(), Fixed(), Fixed(3)));
    LookThroughCamera(camera);
    // Axes and boxes are drawn after the scene, so they show over the cube's face.
    r.m_bDrawAxes = true;
    r.m_bDrawBoundingBoxes = true;
    r.Draw();
    // The x axis runs right from the centre in red, over the cube's face.
    const bvtest::Rgba onXAxis = bvtest::ReadPixel(175, 120);
    EXPECT_GT(onXAxis.r, 200);
    EXPECT_LT(onXAxis.g, 50);
    // The box's near top edge, at y = 1, z = -4, seven units ahead: green.
    bool green = false;
    // Scans rows 60 to 119 of column 140 for a green pixel rather than testing one fixed row.
    for (int y = 60; y < 120 && !green; ++y) {
        const bvtest::Rgba p = bvtest::ReadPixel(140, y);
        green = p.g > 200 && p.r < 50;
    }
    EXPECT_TRUE(green) << "a green box edge above the centre";
    EXPECT_EQ(GLenum(glGetError()), GLenum(GL_NO_ERROR));
    r.RemoveModel(&instance);
}

// ---------------------------------------------------------------------------
// World tiles

TEST_F(ModelRendererTest, WorldTilesDrawOnlyWhileLoadedVisibleAndInView)
{
    // One material and one tile bounded by z -12 to -10, with three sub-mesh records that all bind
    // to that material's batch.
    Material m = Look("Ground");
    bvtest::TestWorld world({m}, {{bv::Vector3(Fixed(-1), Fixed(-1), Fixed(-12)),
                                    bv::Vector3(Fixed(1), Fixed(1), Fixed(-10)),
                                    {{0, 1, 0, 0, 0, 0}, {0, 1, 36, 0, 0, 0}, {3, 1, 0, 0, 0, 0}}}});
    // Zeroed, 4-byte aligned buffer that is given to the tile as its render data below.
    alignas(4) static const unsigned char chunk[72] = {};
    bv::WorldTileInstance& tile = world.Instance(0);
    ModelRenderer r;
    // Adding the tile counts it in the world-tile stat and registers its material as a batch.
    r.AddWorldTile(&tile);
    EXPECT_EQ(stat_total_world_tiles, 1u);
    ASSERT_EQ(r.GetBatches().size(), 1u);
    EXPECT_EQ(r.GetBatches().front()->m_tileBindings.size(), 3u);
    r.Draw();
    EXPECT_EQ(stat_num_world_tile_draw_calls, 0u) << "no chunk loaded";
    // Draw calls need both the data pointer and the loaded flag set.
    tile.m_pRenderData = chunk;
    tile.m_bLoaded = true;
    r.Draw();
    EXPECT_EQ(stat_num_world_tile_draw_calls, 2u) << "the sub-mesh with normals does not fit an unlit look";
    // An invisible tile makes no calls even when it is loaded.
    tile.m_bVisible = false;
    r.Draw();
    EXPECT_EQ(stat_num_world_tile_draw_calls, 0u);
    tile.m_bVisible = true;
    bv::Camera3D camera;
    r.m_pCamera = &camera;
    // With the default camera, the tile between z -12 and -10 is in view.
    r.Update(0);
    EXPECT_FALSE(tile.m_bCulled);
    camera.SetPosition(bv::Vector3(Fixed(), Fixed(), Fixed(-20)));
    r.Update(0);
    EXPECT_TRUE(tile.m_bCulled) << "behind the camera";
    EXPECT_EQ(stat_num_world_tiles_culled, 1u);
    r.Draw();
    EXPECT_EQ(stat_num_world_tile_draw_calls, 0u);
    // Event 0 rebinds; the bindings survive.
    tile.SendEvent(&tile, bv::EventData{bv::WorldTileInstance::eMaterialOverrideChanged, 0});
    // Rebinding on this event keeps all three bindings on the same batch.
    EXPECT_EQ(r.GetBatches().front()->m_tileBindings.size(), 3u);
    r.RemoveWorldTile(&tile);
    // Removing the only tile leaves no batches.
    EXPECT_TRUE(r.GetBatches().empty());
    EXPECT_EQ(stat_total_world_tiles, 0u);
}

TEST_F(ModelRendererTest, WorldTileRecordsAreDrawnFromTheChunkBesideModels)
{
    Material look = Look("Painted");
    look.vertexColours = 1;  // mask 16: position and colour records
    bvtest::TestWorld world({look}, {{bv::Vector3(Fixed(-2), Fixed(-2), Fixed(-6)),
                                       bv::Vector3(Fixed(2), Fixed(2), Fixed(-4)),
                                       {{4, 1, 16, 0, 0, 0}}}});
    // One vertex of the drawn variant: three 16.16 coordinates, then four colour bytes, 16 bytes
    // in all.
    struct Record {
        int32_t x, y, z;
        uint8_t r, g, b, a;
    };
    static_assert(sizeof(Record) == 16, "the variant's record");
    // 16 bytes of something else first: the sub-mesh's data offset.
    alignas(4) Record chunk[4] = {{0, 0, 0, 255, 0, 0, 255},
                                  {-65536, -65536, -5 * 65536, 0, 255, 0, 255},
                                  {65536, -65536, -5 * 65536, 0, 255, 0, 255},
                                  {0, 65536, -5 * 65536, 0, 255, 0, 255}};
    bv::WorldTileInstance& tile = world.Instance(0);
    // Record 0 fills the sub-mesh's 16-byte data offset; records 1 to 3 form a green triangle at z
    // = -5 with corners (-1, -1), (1, -1) and (0, 1), since 65536 is 1.0 in 16.16.
    tile.m_pRenderData = reinterpret_cast<const unsigned char*>(chunk);
    ModelRenderer r;
    r.m_bLighting = false;
    r.AddWorldTile(&tile);
    bv::Camera3D camera;
    r.m_pCamera = &camera;
    r.Update(0);
    LookThroughCamera(camera);
    r.Draw();
    EXPECT_EQ(stat_num_world_tile_draw_calls, 1u);
    // Just below screen centre lies inside the triangle: full green and no red show that record 0
    // was skipped.
    const bvtest::Rgba inside = bvtest::ReadPixel(160, 125);
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.r, 0);
    // Near the corner lies outside the triangle, left black by the clear.
    const bvtest::Rgba outside = bvtest::ReadPixel(20, 20);
    EXPECT_EQ(outside.g, 0);
    r.RemoveWorldTile(&tile);
}

// ---------------------------------------------------------------------------
// The built-in cube through the renderer, against a golden frame

std::string GoldenPath()
{
    // Built from the source directory, so the golden image is read from, and regenerated into, the
    // source tree rather than the build tree.
    return std::string(BV_SOURCE_DIR) + "/tests/data/ModelRendererCube.png";
}

// Regenerate with:
//   BV_UPDATE_GOLDEN=1 build/test/tests/test_engine_3d --gtest_filter=ModelRendererTest.BuiltInCubeMatchesItsGoldenFrame
TEST_F(ModelRendererTest, BuiltInCubeMatchesItsGoldenFrame)
{
    bv::ModelFile cube(bv::ModelFile::kSimpleCubeName, 0);
    ModelInstance instance(&cube);
    instance.Play(kIdle, 0);
    instance.SetPosition(bv::Vector3(Fixed(), Fixed(), Fixed(-5)));
    instance.SetRotation(bv::Quaternion(bv::Vector3(Fixed(1), Fixed(1), Fixed()).normalize(), Fixed(35)));
    ModelRenderer r;
    r.AddModel(&instance);
    bv::Camera3D camera;
    r.m_pCamera = &camera;
    r.Update(0);
    LookThroughCamera(camera);
    r.Draw();

    device::Frame frame;
    frame.width = 320;
    frame.height = 240;
    for (const bvtest::Rgba& p : bvtest::ReadFrameBuffer())
        frame.pixels.push_back(uint16_t((p.r >> 3) << 11 | (p.g >> 2) << 5 | (p.b >> 3)));
    const std::string actualPath = std::string(::testing::TempDir()) + "ModelRendererCube.actual.png";
    // The actual frame is always written to the test temporary directory, so it can be inspected
    // whenever the comparison fails.
    ASSERT_TRUE(device::WriteFramePng(frame, actualPath));
    // With BV_UPDATE_GOLDEN set, the same frame overwrites the golden file and the comparison
    // below then matches.
    if (std::getenv("BV_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(device::WriteFramePng(frame, GoldenPath()));
    }
    bvtest::DecodedPng actual, golden;
    // Both images are decoded from PNG, so each is compared after the same 5-6-5 packing and
    // encoding.
    ASSERT_TRUE(bvtest::DecodePng(actualPath, actual));
    ASSERT_TRUE(bvtest::DecodePng(GoldenPath(), golden)) << GoldenPath();
    ASSERT_EQ(golden.width, actual.width);
    ASSERT_EQ(golden.height, actual.height);
    // On any difference a mask frame is written, white where a pixel's three channels differ and
    // black where they match, and the failure names all three files.
    if (golden.rgb != actual.rgb) {
        device::Frame diff = frame;
        for (size_t i = 0; i < diff.pixels.size(); ++i) {
            const bool same = std::equal(actual.rgb.begin() + 3 * i, actual.rgb.begin() + 3 * i + 3, golden.rgb.begin() + 3 * i);
            diff.pixels[i] = same ? 0 : 0xFFFF;
        }
        const std::string diffPath = std::string(::testing::TempDir()) + "ModelRendererCube.diff.png";
        device::WriteFramePng(diff, diffPath);
        ADD_FAILURE() << "frame differs from " << GoldenPath() << "; actual " << actualPath << ", difference "
                      << diffPath;
    }
    // One draw call, for the single cube.
    EXPECT_EQ(stat_num_mesh_model_draw_calls, 1u);
    r.RemoveModel(&instance);
}

}  // namespace
