// The mesh render functions and the model renderer on Mesa's llvmpipe, with
// the rasteriser left out: both faces are culled, so GL does its vertex work
// and draws no pixel. Each case times, in the same iterations, the engine's
// path and a baseline of the same glDrawArrays calls over records prebuilt
// once (the GL cost the engine cannot avoid). Counters: triangles expanded per
// second, "ratio" = engine path ÷ baseline, and "engine_us" = the difference
// per iteration, the engine's own CPU time.
//
// Mesh: 500 triangles of the heaviest record (normals, texture coordinates
// and colours, 36 bytes), four key frames with distinct colour arrays, so the
// two-frame and cross-fade cases run their colour-blending bodies.

#include "engine/3d/GpuRenderFunction.h"
#include "engine/3d/ModelRenderer.h"
#include "engine/3d/RenderStats3D.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "tests/support/GLFixture.h"
#include "tests/support/MeshDrawFixture.h"
#include "tests/support/MeshModelBuilder.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

typedef std::chrono::steady_clock Clock;
using bv::Fixed;
using bvtest::MeshModelBuilder;

constexpr uint32_t kTriangles = 500;
constexpr uint32_t kMask = 25;  // normals, texture, colours
typedef bv::RenderFunctionForMask<kMask> Function;

MeshModelBuilder Mesh500()
{
    MeshModelBuilder b = MeshModelBuilder::Simple(kTriangles + 2, 4);
    b.materials[0].lit = 1;
    b.materials[0].vertexColours = 1;
    // Textured (the texture itself is missing): the renderer picks the same variant.
    std::strcpy(b.materials[0].textureName, "BenchTexture");
    b.sequences[0].loop = true;
    for (uint32_t f = 0; f < b.frames.size(); ++f) {
        MeshModelBuilder::Pose& p = b.frames[f].poses[0];
        for (uint32_t v = 0; v < kTriangles + 2; ++v)
            for (uint32_t k = 0; k < 4; ++k)
                p.colours.push_back(uint8_t(v * 7 + k * 31 + f * 50));
        for (uint32_t i = 0; i < 2; ++i)
            p.texCoords.push_back(Fixed::FromRaw(int32_t(i * 0x4000)));
    }
    return b;
}

// A GL context that culls every triangle, and the loaded mesh.
struct Scene {
    Scene() : model(Mesh500())
    {
        bvtest::UseSoftwareGL();
        gl.reset(new bvtest::GLContext());
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT_AND_BACK);
        material = MeshModelBuilder::MakeMaterial("Bench");
        materialInstance.AddMaterial(&material);
        // The records the expansion produces, built once for the baseline.
        Function f;
        alignas(4) static unsigned char scratch[4096];
        f.Begin(&materialInstance, scratch, sizeof(scratch));
        prebuilt.resize(size_t(kTriangles) * 3 * Function::kStride);
        for (uint32_t i = 0; i < kTriangles; ++i) {
            bv::ModelSubMesh one{1, model.SubMesh()->triangleOffset + 12 * i, 0};
            f.Draw(model.instance.get(), &one, model.Frame(0));
            std::copy(scratch, scratch + 3 * Function::kStride, prebuilt.begin() + size_t(i) * 3 * Function::kStride);
        }
        f.End();
    }

    // The engine's flushes without the expansion: the same calls over the prebuilt records.
    void DrawPrebuilt(uint32_t capacity)
    {
        glEnableClientState(GL_VERTEX_ARRAY);
        const GLsizei stride = Function::kStride;
        const unsigned char* base = prebuilt.data();
        for (uint32_t first = 0; first < kTriangles; first += capacity) {
            const uint32_t n = std::min(capacity, kTriangles - first);
            const unsigned char* p = base + size_t(first) * 3 * stride;
            glVertexPointer(3, GL_FIXED, stride, p);
            glNormalPointer(GL_FIXED, stride, p + 12);
            glTexCoordPointer(2, GL_FIXED, stride, p + 24);
            glColorPointer(4, GL_UNSIGNED_BYTE, stride, p + 32);
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(3 * n));
        }
    }

    std::unique_ptr<bvtest::GLContext> gl;
    bvtest::LoadedModel model;
    bv::Material material;
    bv::MaterialInstance materialInstance;
    std::vector<unsigned char> prebuilt;
};

void Report(benchmark::State& state, double engineSeconds, double baselineSeconds, double triangles)
{
    const double n = double(state.iterations());
    state.counters["tri_per_s"] = benchmark::Counter(n * triangles / engineSeconds);
    state.counters["ratio"] = engineSeconds / baselineSeconds;
    state.counters["engine_us"] = (engineSeconds - baselineSeconds) * 1e6 / n;
}

template <typename DrawCall>
void RunExpansion(benchmark::State& state, const DrawCall& draw)
{
    Scene scene;
    Function f;
    alignas(4) static unsigned char scratch[4096];
    double engine = 0, baseline = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        f.Begin(&scene.materialInstance, scratch, sizeof(scratch));
        draw(f, scene);
        f.End();
        glFinish();
        const Clock::time_point t1 = Clock::now();
        f.Begin(&scene.materialInstance, scratch, sizeof(scratch));
        scene.DrawPrebuilt(f.GetMaxTriangles());
        f.End();
        glFinish();
        const Clock::time_point t2 = Clock::now();
        engine += std::chrono::duration<double>(t1 - t0).count();
        baseline += std::chrono::duration<double>(t2 - t1).count();
    }
    Report(state, engine, baseline, kTriangles);
}

void BM_ExpandSingleFrame(benchmark::State& state)
{
    RunExpansion(state, [](Function& f, Scene& s) { f.Draw(s.model.instance.get(), s.model.SubMesh(), s.model.Frame(0)); });
}
BENCHMARK(BM_ExpandSingleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ExpandTwoFrames(benchmark::State& state)
{
    RunExpansion(state, [](Function& f, Scene& s) {
        f.Draw(s.model.instance.get(), s.model.SubMesh(), s.model.Frame(0), s.model.Frame(1), Fixed(0.3));
    });
}
BENCHMARK(BM_ExpandTwoFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ExpandCrossFade(benchmark::State& state)
{
    RunExpansion(state, [](Function& f, Scene& s) {
        f.Draw(s.model.instance.get(), s.model.SubMesh(), s.model.Frame(0), s.model.Frame(1), Fixed(0.3),
               s.model.Frame(2), s.model.Frame(3), Fixed(0.6), Fixed(0.4));
    });
}
BENCHMARK(BM_ExpandCrossFade)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One frame of 20 instances of the mesh: the renderer's Update (culling and
// key-frame interpolation) and Draw, half of them cross-fading, beside 20
// prebuilt draws.
void BM_FrameOf20Instances(benchmark::State& state)
{
    Scene scene;
    bv::GameHost::Create();
    {
        const uint32_t idle = bv::HashString("Idle");
        std::vector<std::unique_ptr<bv::ModelInstance>> instances;
        bv::ModelRenderer renderer;
        for (int i = 0; i < 20; ++i) {
            instances.emplace_back(new bv::ModelInstance(scene.model.file.get()));
            instances.back()->Play(idle, 0);
            renderer.AddModel(instances.back().get());
        }
        renderer.Update(20);
        for (int i = 0; i < 20; i += 2)
            instances[size_t(i)]->Play(idle, 30000);  // a long cross-fade, running throughout
        Function f;
        alignas(4) static unsigned char scratch[4096];
        f.Begin(&scene.materialInstance, scratch, sizeof(scratch));
        const uint32_t capacity = f.GetMaxTriangles();
        f.End();
        double engine = 0, baseline = 0;
        uint32_t drawCalls = 0;
        for (auto _ : state) {
            const Clock::time_point t0 = Clock::now();
            renderer.Update(1);
            renderer.Draw();
            glFinish();
            const Clock::time_point t1 = Clock::now();
            f.Begin(&scene.materialInstance, scratch, sizeof(scratch));
            for (int i = 0; i < 20; ++i)
                scene.DrawPrebuilt(capacity);
            f.End();
            glFinish();
            const Clock::time_point t2 = Clock::now();
            engine += std::chrono::duration<double>(t1 - t0).count();
            baseline += std::chrono::duration<double>(t2 - t1).count();
            drawCalls = stat_num_mesh_model_draw_calls;
        }
        Report(state, engine, baseline, 20.0 * kTriangles);
        state.counters["draw_calls"] = drawCalls;
        for (auto& instance : instances)
            renderer.RemoveModel(instance.get());
    }
    bv::GameHost::Destroy();
}
BENCHMARK(BM_FrameOf20Instances)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
