// 200 animated tile animations (four 16 x 16 tiles each, looping through
// four frames) updated and drawn per frame through an animation engine's
// buffered path, beside the sprite-batch baseline: the same 800 quads,
// prebuilt, written into a bv::RenderBuffer2D and flushed. Both draw into
// llvmpipe and wait for it (glFinish); the times are the game thread's CPU
// time (clock_gettime of the thread), so the rasteriser thread is left out.
// Counters: us per sprite for each path, their ratio (target <= 1.25), and
// operator-new calls per steady frame of the animation path (target 0).

#include "bench/CountingNew.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFileBuilder.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <vector>

namespace {

using bv::Fixed;

constexpr int kSprites = 200;

double ThreadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_TileAnimations200VersusSpriteBatch(benchmark::State& state)
{
    bvtest::GLContext gl;
    if (!gl.IsValid()) {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    bvtest::TempDir dir;
    bvtest::AnimFileBuilder b;
    auto& walk = b.AddSequence("Walk");
    const bvtest::AnimFileBuilder::Colour colours[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (const auto& c : colours)
        walk.AddFrames(1, 32, 32, c);
    walk.AddRect("_bounds", 0, 0, 32, 32).AddPoint("Origin", 16, 32).AddCallback("Step", {0, 1, 0, 1});
    b.WriteTo(dir.Path(), "Walker");
    {
        bv::TileAnimData data((dir.Path() + "/Walker").c_str(), false, false);
        std::vector<std::unique_ptr<bv::TileAnimation>> sprites;
        bv::AnimationEngine engine;
        for (int i = 0; i < kSprites; ++i) {
            sprites.emplace_back(new bv::TileAnimation(&data));
            bv::TileAnimation& s = *sprites.back();
            s.SetLoop(true);
            s.Play(bv::HashString("Walk"), i % 4);
            s.SetAnchor(bv::HashString("Origin"));
            s.SetPosition(Fixed((i * 37) % 288 + 16), Fixed((i * 53) % 208 + 32), Fixed(i % 16));
            s.SetHFlip((i & 1) != 0);
            engine.AddAnimation(&s);
        }

        // The baseline: the quads the animations draw, prebuilt once.
        bvtest::UsePixelProjection();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine.Update(100);
        engine.Draw();
        // The same quads the animations draw on frame 0: anchored on (16, 32),
        // odd sprites mirrored, depth i % 16, texture coordinates of the
        // 64 x 64 atlas (16 tiles in four columns).
        std::vector<bv::RenderBuffer2D::Vertex> prebuilt;
        for (int i = 0; i < kSprites; ++i) {
            const int px = (i * 37) % 288 + 16, py = (i * 53) % 208 + 32;
            const int flip = (i & 1) != 0 ? -1 : 1;
            for (int t = 0; t < 4; ++t) {
                const int tx = 16 * (t % 2), ty = 16 * (t / 2);
                const Fixed x0(px + flip * (tx - 16)), x1(px + flip * (tx + 16 - 16));
                const Fixed y0(py + ty - 32), y1(py + ty + 16 - 32);
                const Fixed z(i % 16);
                const Fixed u0 = Fixed(t % 4) / Fixed(4), v0 = Fixed();
                const Fixed u1 = u0 + Fixed(0.25), v1 = Fixed(0.25);
                const bv::RenderBuffer2D::Vertex v[4] = {{x0, y0, z, u0, v0, 255, 255, 255, 255},
                                                         {x1, y0, z, u1, v0, 255, 255, 255, 255},
                                                         {x0, y1, z, u0, v1, 255, 255, 255, 255},
                                                         {x1, y1, z, u1, v1, 255, 255, 255, 255}};
                for (int k : {0, 1, 2, 2, 1, 3})
                    prebuilt.push_back(v[k]);
            }
        }
        bv::RenderBuffer2D batch;

        double animSeconds = 0, batchSeconds = 0, updateSeconds = 0;
        long frames = 0;
        g_news = 0;
        for (auto _ : state) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            double t0 = ThreadSeconds();
            g_counting = true;
            engine.Update(33);
            const double tu = ThreadSeconds();
            updateSeconds += tu - t0;
            engine.Draw();
            g_counting = false;
            glFinish();
            double t1 = ThreadSeconds();
            animSeconds += t1 - t0;

            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            t0 = ThreadSeconds();
            // The GL state the engine draws under.
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_ALPHA_TEST);
            glAlphaFuncx(GL_GREATER, 655);
            glColor4x(Fixed::kOne, Fixed::kOne, Fixed::kOne, Fixed::kOne);
            glDisable(GL_CULL_FACE);
            batch.SetTexture(&data.GetTexture());
            for (const bv::RenderBuffer2D::Vertex& v : prebuilt)
                batch.AddVertex(v);
            batch.Flush();
            bv::GLTexture::UnBind();
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_ALPHA_TEST);
            glFinish();
            t1 = ThreadSeconds();
            batchSeconds += t1 - t0;
            ++frames;
        }
        const double perSprite = 1e6 / (double(frames) * kSprites);
        state.counters["anim_us_per_sprite"] = animSeconds * perSprite;
        state.counters["batch_us_per_sprite"] = batchSeconds * perSprite;
        state.counters["update_us_per_sprite"] = updateSeconds * perSprite;
        state.counters["ratio"] = batchSeconds > 0 ? animSeconds / batchSeconds : 0;
        state.counters["allocs_per_frame"] = double(g_news) / double(frames);
        for (auto& s : sprites)
            engine.RemoveAnimation(s.get());
    }
}
BENCHMARK(BM_TileAnimations200VersusSpriteBatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
