// Sprite-batch submission on Mesa's llvmpipe (one thread): N textured 16 x 16
// quads per frame, their vertices prebuilt, written into the batch and
// flushed, against a raw OpenGL ES baseline measured in the same loop: the
// same vertices drawn straight from memory with one glDrawArrays. Both wall time (each frame waits for the rasteriser
// with glFinish) and the drawing thread's CPU time (the rasteriser runs on
// its own thread, so this is the engine's share) are given as ratios of the
// baseline. Then a whole 320 x 240 frame of 200 quads presented through the
// screen manager and read back by the device.

#include "device/DeviceControl.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "engine/graphics/ScreenManager.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <vector>

#include <time.h>

namespace {

using bv::Fixed;
using bv::RenderBuffer2D;
typedef RenderBuffer2D::Vertex Vertex;

// The six vertices (two triangles) of quad i, spread over the screen.
void QuadVertices(int i, Vertex out[6])
{
    const int x = (i * 37) % 304;
    const int y = (i * 53) % 224;
    const Fixed x0(x), y0(y), x1(x + 16), y1(y + 16);
    const Fixed u0(0), u1(1);
    const Vertex v[4] = {{x0, y0, Fixed(0), u0, u0, 255, 255, 255, 255},
                         {x1, y0, Fixed(0), u1, u0, 255, 200, 200, 255},
                         {x0, y1, Fixed(0), u0, u1, 200, 255, 200, 255},
                         {x1, y1, Fixed(0), u1, u1, 200, 200, 255, 255}};
    out[0] = v[0];
    out[1] = v[1];
    out[2] = v[2];
    out[3] = v[2];
    out[4] = v[1];
    out[5] = v[3];
}

void AddQuad(RenderBuffer2D& batch, int i)
{
    Vertex v[6];
    QuadVertices(i, v);
    for (const Vertex& each : v)
        batch.AddVertex(each);
}

std::vector<uint16_t> Checker()
{
    std::vector<uint16_t> px(16 * 16);
    for (int i = 0; i < 256; ++i)
        px[size_t(i)] = ((i / 16 + i % 16) & 1) != 0 ? 0xF81F : 0x07E0;
    return px;
}

// The batch's frame: what a tile-animation engine does once its vertices are
// computed (computing them is the writer's cost, not the batch's).
void BatchFrame(RenderBuffer2D& batch, bv::GLTexture& texture, const std::vector<Vertex>& vertices)
{
    batch.SetTexture(&texture);
    for (const Vertex& v : vertices)
        batch.AddVertex(v);
    batch.Flush();
}

// The baseline: the same vertices already in memory, the same state, one draw.
void RawFrame(const std::vector<Vertex>& vertices, GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const char* base = reinterpret_cast<const char*>(vertices.data());
    const GLsizei stride = GLsizei(sizeof(Vertex));
    glVertexPointer(3, GL_FIXED, stride, base + offsetof(Vertex, x));
    glTexCoordPointer(2, GL_FIXED, stride, base + offsetof(Vertex, u));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(Vertex, r));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

double ThreadCpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Spent {
    double wall = 0;
    double cpu = 0;
};

template <typename Draw>
void Timed(Spent& spent, Draw draw)
{
    const double w0 = WallSeconds();
    const double c0 = ThreadCpuSeconds();
    draw();
    glFinish();
    spent.cpu += ThreadCpuSeconds() - c0;
    spent.wall += WallSeconds() - w0;
}

void Clear()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void BM_SpriteBatchVsRawGLES(benchmark::State& state)
{
    bvtest::UseSoftwareGL();
    device::Reset();
    bv::ScreenManager::Create();
    {
        bv::Screen* screen = bv::ScreenManager::Get()->GetScreen(0);
        bv::ApplyOrthographicProjection(screen, Fixed(0), Fixed(-1000));
        glLoadIdentity();
        bv::GLTexture texture(bv::TextureFormat::eRGB);
        const std::vector<uint16_t> px = Checker();
        texture.Update(16, 16, bv::PixelFormat::eRGB565, px.data());
        RenderBuffer2D batch;
        const int quads = int(state.range(0));
        std::vector<Vertex> prebuilt(size_t(quads) * 6);
        for (int i = 0; i < quads; ++i)
            QuadVertices(i, &prebuilt[size_t(i) * 6]);

        // The baseline must draw what the batch draws.
        Clear();
        BatchFrame(batch, texture, prebuilt);
        const std::vector<bvtest::Rgba> batchPixels = bvtest::ReadFrameBuffer();
        Clear();
        RawFrame(prebuilt, texture.GetTextureId());
        bv::GLTexture::UnBind();
        const std::vector<bvtest::Rgba> rawPixels = bvtest::ReadFrameBuffer();
        bool same = batchPixels.size() == rawPixels.size();
        for (size_t i = 0; same && i < batchPixels.size(); ++i)
            same = batchPixels[i].r == rawPixels[i].r && batchPixels[i].g == rawPixels[i].g &&
                   batchPixels[i].b == rawPixels[i].b;
        if (!same)
            state.SkipWithError("the raw baseline draws other pixels than the batch");

        Spent batchSpent, rawSpent;
        bool batchFirst = true;
        for (auto _ : state) {
            // Alternate the order so neither side always finds the caches warm.
            const double before = batchSpent.wall;
            if (batchFirst)
                Timed(batchSpent, [&] { BatchFrame(batch, texture, prebuilt); });
            Timed(rawSpent, [&] { RawFrame(prebuilt, texture.GetTextureId()); });
            // The raw draw bound behind the cache's back.
            bv::GLTexture::UnBind();
            if (!batchFirst)
                Timed(batchSpent, [&] { BatchFrame(batch, texture, prebuilt); });
            batchFirst = !batchFirst;
            state.SetIterationTime(batchSpent.wall - before);
        }
        const double n = double(state.iterations());
        state.counters["quad"] = benchmark::Counter(n * quads, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["raw_us"] = rawSpent.wall / n * 1e6;
        state.counters["wall_ratio"] = rawSpent.wall > 0 ? batchSpent.wall / rawSpent.wall : 0;
        state.counters["cpu_ratio"] = rawSpent.cpu > 0 ? batchSpent.cpu / rawSpent.cpu : 0;
    }
    bv::ScreenManager::Destroy();
}
BENCHMARK(BM_SpriteBatchVsRawGLES)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_FullFrame200QuadsReadBack(benchmark::State& state)
{
    bvtest::UseSoftwareGL();
    device::Reset();
    bv::ScreenManager::Create();
    device::KeepPresentedFrames(true);
    {
        bv::ScreenManager* screens = bv::ScreenManager::Get();
        bv::GLTexture texture(bv::TextureFormat::eRGB);
        const std::vector<uint16_t> px = Checker();
        texture.Update(16, 16, bv::PixelFormat::eRGB565, px.data());
        RenderBuffer2D batch;
        for (auto _ : state) {
            screens->SetActiveScreen(0);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            bv::ApplyOrthographicProjection(screens->GetScreen(0), Fixed(0), Fixed(-1000));
            glLoadIdentity();
            batch.SetTexture(&texture);
            for (int i = 0; i < 200; ++i)
                AddQuad(batch, i);
            batch.Flush();
            screens->SwapBuffers(0);
        }
        device::Frame frame;
        if (!device::LastPresentedFrame(frame) || frame.width != 320)
            state.SkipWithError("no frame was read back");
    }
    device::Reset();
    bv::ScreenManager::Destroy();
}
BENCHMARK(BM_FullFrame200QuadsReadBack)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
