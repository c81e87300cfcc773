// Queuing text on a text surface (measure, then format into the surface's
// arrays) against the least any layout must do: copying the same glyphs'
// prebuilt vertices and texture coordinates into the arrays. Both run in the
// same iterations; "ratio" is layout time over copy time. CPU only: nothing
// is drawn.

#include "device/DeviceControl.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/TextSurface.h"
#include "tests/support/FontBuilder.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using bv::Fixed;
using Clock = std::chrono::steady_clock;

void BM_TextSurfaceDrawText(benchmark::State& state)
{
    bvtest::UseSoftwareGL();
    device::Reset();
    device::TeeDebugOutput(false);
    bvtest::TempDir dir;
    device::DeviceFolders folders;
    folders.title = dir.Path();
    device::SetFolders(folders);
    bvtest::FontBuilder builder(12);
    builder.AddAscii(7, 8, 1, 4);
    builder.WriteTo(dir / "Fonts", "QVCurry", 12);
    bv::PathRegistry::Create();
    {
        bvtest::GLContext gl;
        bv::Font font("QVCurry", 12);
        if (!font.IsLoaded()) {
            state.SkipWithError("font not loaded");
            return;
        }
        const std::string text = "Doubloons: 1234 / Level 3-2 (ok)";
        const size_t glyphs = text.size() - 4;  // four blanks
        bv::TextSurface surface;
        surface.Initialise(320, 240, uint32_t(glyphs));
        bv::TextProperties properties;

        // The baseline's source: the same glyphs already laid out.
        std::vector<int16_t> vertices(glyphs * 12);
        std::vector<int32_t> texCoords(glyphs * 12);
        uint32_t triangles = 0;
        font.FormatText(text.c_str(), vertices.data(), texCoords.data(), triangles);
        std::vector<int16_t> vertexOut(vertices.size());
        std::vector<int32_t> texCoordOut(texCoords.size());

        Clock::duration layout{};
        Clock::duration copy{};
        for (auto _ : state) {
            const Clock::time_point t0 = Clock::now();
            surface.Clear();
            surface.DrawText(text.c_str(), &font, Fixed(10), Fixed(10), properties);
            benchmark::DoNotOptimize(surface.GetUsed());
            const Clock::time_point t1 = Clock::now();
            std::memcpy(vertexOut.data(), vertices.data(), vertices.size() * sizeof(int16_t));
            std::memcpy(texCoordOut.data(), texCoords.data(), texCoords.size() * sizeof(int32_t));
            benchmark::DoNotOptimize(vertexOut.data());
            benchmark::DoNotOptimize(texCoordOut.data());
            benchmark::ClobberMemory();
            const Clock::time_point t2 = Clock::now();
            layout += t1 - t0;
            copy += t2 - t1;
        }
        const double n = double(state.iterations()) * double(text.size());
        const double layoutNs = std::chrono::duration<double, std::nano>(layout).count() / n;
        const double copyNs = std::chrono::duration<double, std::nano>(copy).count() / n;
        state.counters["layout_ns_per_byte"] = layoutNs;
        state.counters["copy_ns_per_byte"] = copyNs;
        state.counters["ratio"] = copyNs > 0 ? layoutNs / copyNs : 0.0;
    }
    bv::PathRegistry::Destroy();
    device::Reset();
}

BENCHMARK(BM_TextSurfaceDrawText);

}  // namespace
