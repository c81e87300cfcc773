// The paint canvas's buffer paths on Mesa's llvmpipe (one thread).
//
// BM_CanvasFloodFill: a fill of the whole 320 x 240 screen (arg 0) and of a
// comb (arg 1: teeth on every other column, joined along one row, the
// longest path a region can have), each with the read-back that precedes it
// (the buffer made stale first), beside a plain breadth-first fill over the
// same pixels in the same loop. Counters: fill_ms (read-back and fill),
// bfs_ms, and ratio = fill_ms / bfs_ms.
//
// BM_CanvasCaptureBuffer: the read-back of 76,800 pixels with its in-place
// conversion to 5-6-5, beside glReadPixels of the same region alone and a
// memcpy of the same 307,200 bytes.

#include "device/DeviceControl.h"
#include "engine/graphics/ScreenManager.h"
#include "framework/Canvas.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ReferenceFill.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using bv::Fixed;
using bv::Vector3;
typedef std::chrono::steady_clock Clock;

const int kW = 320;
const int kH = 240;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

std::vector<uint16_t> Picture(bool comb)
{
    std::vector<uint16_t> px(size_t(kW) * kH, 0);
    if (comb)
        for (int x = 1; x < kW; x += 2)
            for (int y = 1; y < kH; ++y)
                px[size_t(y) * kW + x] = 0xFFFF;
    return px;
}

// Puts the picture into the canvas through its own file path.
bool LoadPicture(bvfw::Canvas& canvas, const std::vector<uint16_t>& px)
{
    char folder[] = "/tmp/canvasbench.XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return false;
    const std::string path = std::string(folder) + "/picture";
    std::vector<uint8_t> bytes(px.size() * 4, 0);
    std::memcpy(bytes.data(), px.data(), px.size() * 2);  // little-endian words
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f != nullptr)
        ok = std::fclose(f) == 0 && ok;
    ok = ok && canvas.Load(path);
    std::remove(path.c_str());
    std::remove((path + ".bak").c_str());
    ::rmdir(folder);
    return ok;
}

void BM_CanvasFloodFill(benchmark::State& state)
{
    bvtest::UseSoftwareGL();
    device::Reset();
    bv::ScreenManager::Create();
    {
        bvfw::Canvas canvas(bv::PixelFormat::eRGB565, bv::TextureFormat::eRGB);
        canvas.Initialize(512, 256);
        const std::vector<uint16_t> picture = Picture(state.range(0) == 1);
        if (!LoadPicture(canvas, picture))
            state.SkipWithError("the picture could not be loaded");
        std::vector<uint16_t> reference = picture;
        const Vector3 red(Fixed(1), Fixed(0), Fixed(0));
        const bv::Vector2 seed(Fixed(0), Fixed(kH - 1));
        double fill = 0, bfs = 0;
        bool fillFirst = true;
        for (auto _ : state) {
            // The texture keeps the unfilled picture: two Undos make the
            // buffer stale, and the fill reads it back first.
            auto canvasFill = [&] {
                canvas.Undo();
                canvas.Undo();
                const Clock::time_point t0 = Clock::now();
                canvas.FloodFill(seed, red);
                fill += Seconds(t0, Clock::now());
            };
            // Red and back: the same region each time, no copy.
            auto plainFill = [&] {
                const Clock::time_point t0 = Clock::now();
                bvtest::ReferenceFill<uint16_t>(reference, kW, kH, 0, kH - 1, 0xF800);
                bvtest::ReferenceFill<uint16_t>(reference, kW, kH, 0, kH - 1, 0x0000);
                bfs += Seconds(t0, Clock::now()) / 2;
            };
            if (fillFirst)
                canvasFill();
            plainFill();
            if (!fillFirst)
                canvasFill();
            fillFirst = !fillFirst;
        }
        const double n = double(state.iterations());
        std::vector<uint16_t> filled(picture.size());
        std::memcpy(filled.data(), canvas.GetBuffer(), filled.size() * 2);
        std::vector<uint16_t> want = picture;
        bvtest::ReferenceFill<uint16_t>(want, kW, kH, 0, kH - 1, 0xF800);
        if (filled != want)
            state.SkipWithError("the canvas filled other pixels than the reference");
        state.counters["fill_ms"] = fill / n * 1e3;
        state.counters["bfs_ms"] = bfs / n * 1e3;
        state.counters["ratio"] = bfs > 0 ? fill / bfs : 0;
    }
    bv::ScreenManager::Destroy();
    device::Reset();
}
BENCHMARK(BM_CanvasFloodFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CanvasCaptureBuffer(benchmark::State& state)
{
    bvtest::UseSoftwareGL();
    device::Reset();
    bv::ScreenManager::Create();
    {
        bvfw::Canvas canvas(bv::PixelFormat::eRGB565, bv::TextureFormat::eRGB);
        canvas.Initialize(512, 256);
        if (!LoadPicture(canvas, Picture(true)))
            state.SkipWithError("the picture could not be loaded");
        std::vector<uint8_t> raw(size_t(kW) * kH * 4), copy(raw.size());
        double capture = 0, readPixels = 0, copied = 0;
        for (auto _ : state) {
            canvas.Undo();
            canvas.Undo();
            Clock::time_point t0 = Clock::now();
            canvas.CaptureBuffer();
            capture += Seconds(t0, Clock::now());

            t0 = Clock::now();
            glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
            readPixels += Seconds(t0, Clock::now());

            t0 = Clock::now();
            std::memcpy(copy.data(), raw.data(), raw.size());
            benchmark::DoNotOptimize(copy.data());
            copied += Seconds(t0, Clock::now());
        }
        const double n = double(state.iterations());
        state.counters["capture_us"] = capture / n * 1e6;
        state.counters["readpixels_us"] = readPixels / n * 1e6;
        state.counters["memcpy_us"] = copied / n * 1e6;
        state.counters["vs_readpixels"] = readPixels > 0 ? capture / readPixels : 0;
        state.counters["vs_memcpy"] = copied > 0 ? capture / copied : 0;
    }
    bv::ScreenManager::Destroy();
    device::Reset();
}
BENCHMARK(BM_CanvasCaptureBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
