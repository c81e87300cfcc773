// Sprite-batch submission on Mesa's llvmpipe (one thread): N textured 16 x 16
// quads per frame written into the batch and flushed, reported per quad; and
// a whole 320 x 240 frame of 200 quads presented through the screen manager
// and read back by the device. Wall time: llvmpipe rasterises on its own
// thread, and each frame waits for it (glFinish, or the read-back).

#include "device/DeviceControl.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "engine/graphics/ScreenManager.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

using bv::Fixed;
using bv::RenderBuffer2D;

void AddQuad(RenderBuffer2D& batch, int i)
{
    const int x = (i * 37) % 304;
    const int y = (i * 53) % 224;
    const Fixed x0(x), y0(y), x1(x + 16), y1(y + 16);
    const Fixed u0(0), u1(1);
    const RenderBuffer2D::Vertex v[4] = {{x0, y0, Fixed(0), u0, u0, 255, 255, 255, 255},
                                         {x1, y0, Fixed(0), u1, u0, 255, 200, 200, 255},
                                         {x0, y1, Fixed(0), u0, u1, 200, 255, 200, 255},
                                         {x1, y1, Fixed(0), u1, u1, 200, 200, 255, 255}};
    batch.AddVertex(v[0]);
    batch.AddVertex(v[1]);
    batch.AddVertex(v[2]);
    batch.AddVertex(v[2]);
    batch.AddVertex(v[1]);
    batch.AddVertex(v[3]);
}

std::vector<uint16_t> Checker()
{
    std::vector<uint16_t> px(16 * 16);
    for (int i = 0; i < 256; ++i)
        px[size_t(i)] = ((i / 16 + i % 16) & 1) != 0 ? 0xF81F : 0x07E0;
    return px;
}

void BM_SpriteBatchSubmit(benchmark::State& state)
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
        for (auto _ : state) {
            batch.SetTexture(&texture);
            for (int i = 0; i < quads; ++i)
                AddQuad(batch, i);
            batch.Flush();
            glFinish();
        }
        state.counters["quad"] =
            benchmark::Counter(double(state.iterations()) * quads, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    bv::ScreenManager::Destroy();
}
BENCHMARK(BM_SpriteBatchSubmit)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
