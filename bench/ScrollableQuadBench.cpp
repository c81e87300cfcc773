// Scrolling a 40 x 30 tile map (tiles of 32, 5-5-5-1) diagonally one pixel per
// frame on Mesa's llvmpipe (one thread), ping-ponging across the map. Each
// frame is the quad's Update and Draw; the baseline, timed in the same loop,
// is a raw OpenGL ES draw of the same prebuilt 12 x 10 grid (one indexed
// draw, buffers built once, no streaming). Both wait for the rasteriser
// (glFinish), so the ratio is the streaming's cost over drawing alone.
//
// Counters: update_us (the quad's Update alone: tile reads, inflates and
// uploads), draw_submit_us (Draw's GL calls before the rasteriser runs),
// frame_us (Update, Draw and the rasterised frame), baseline_us,
// ratio = frame / baseline,
// uploads_per_frame, max_uploads_per_step (a diagonal tile step may load one
// row and one column: at most 12 + 10 - 1 = 21), uploads_between_steps
// (frames within a tile: must stay 0) and reads_per_frame.

#include "device/DeviceControl.h"
#include "engine/graphics/ScrollableQuad.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/ScreenManager.h"
#include "tests/support/FileReadCounter.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextureUploadCounter.h"
#include "tests/support/TileMapBuilder.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using bv::Fixed;
typedef std::chrono::steady_clock Clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// The quad's grid as plain GL buffers: the baseline draw.
class RawGrid {
public:
    RawGrid(const bv::ScrollableQuad& q)
    {
        const int c = q.GetColumns(), r = q.GetRows(), t = q.GetTileSize();
        std::vector<GLshort> vertices;
        std::vector<GLushort> indices;
        for (int y = 0; y < r; ++y)
            for (int x = 0; x < c; ++x)
                vertices.insert(vertices.end(), {GLshort(x * t), GLshort(y * t), GLshort((x + 1) * t), GLshort(y * t),
                                                 GLshort(x * t), GLshort((y + 1) * t), GLshort((x + 1) * t),
                                                 GLshort((y + 1) * t)});
        for (int k = 0; k < c * r; ++k) {
            const GLushort b = GLushort(4 * k);
            indices.insert(indices.end(), {b, GLushort(b + 2), GLushort(b + 1), GLushort(b + 1), GLushort(b + 2),
                                           GLushort(b + 3)});
        }
        count_ = GLsizei(indices.size());
        glGenBuffers(3, buffers_);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GLshort)), vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(c) * r * 8 * sizeof(GLfixed)), q.GetTexcoords(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        texture_ = q.GetMasterTexture().GetTextureId();
        tile_ = t;
    }
    ~RawGrid() { glDeleteBuffers(3, buffers_); }

    void Draw(int px, int py) const
    {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glPushMatrix();
        glLoadIdentity();
        glTranslatex(Fixed(-(px % tile_) - tile_).raw, Fixed(-(py % tile_) - tile_).raw, 0);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
        glTexCoordPointer(2, GL_FIXED, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        glVertexPointer(2, GL_SHORT, 0, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[2]);
        glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glPopMatrix();
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

private:
    GLuint buffers_[3] = {0, 0, 0};
    GLuint texture_ = 0;
    GLsizei count_ = 0;
    int tile_ = 32;
};

void BM_ScrollDiagonalOnePixelPerFrame(benchmark::State& state)
{
    bvtest::UseSoftwareGL();
    device::Reset();
    device::TeeDebugOutput(false);
    bv::ScreenManager::Create();
    {
        bvtest::TempDir dir;
        bvtest::TileMapBuilder map(40, 30);
        map.WriteTo(dir.Path(), "Map");
        bv::ScrollableQuad quad(32, 0);
        if (!quad.Initialize(dir / "Map")) {
            state.SkipWithError("the map did not open");
            return;
        }
        bv::ApplyOrthographicProjection(bv::ScreenManager::GetMainScreen(), Fixed(0), Fixed(-1000));
        glLoadIdentity();
        quad.m_position = bv::Vector2(Fixed(0), Fixed(0));
        quad.Update();
        const RawGrid raw(quad);

        bvtest::TextureUploadCounter uploads;
        bvtest::FileReadCounter reads(dir / "Map-tiled.tex");
        int p = 0, step = 1;
        double updateTime = 0, submitTime = 0, frameTime = 0, baselineTime = 0;
        int64_t frames = 0, uploadsTotal = 0, readsTotal = 0, maxPerStep = 0, betweenSteps = 0;
        for (auto _ : state) {
            // 0 to 700 and back: the view stays on the 1280 x 960 map.
            if (p + step < 0 || p + step > 700)
                step = -step;
            p += step;
            const bv::PRect before = quad.GetRegion();
            uploads.Reset();
            reads.Reset();

            const Clock::time_point t0 = Clock::now();
            quad.m_position = bv::Vector2(Fixed(p), Fixed(p));
            quad.Update();
            const Clock::time_point t1 = Clock::now();
            quad.Draw();
            const Clock::time_point t1b = Clock::now();
            glFinish();
            const Clock::time_point t2 = Clock::now();
            raw.Draw(p, p);
            glFinish();
            const Clock::time_point t3 = Clock::now();

            updateTime += Seconds(t0, t1);
            submitTime += Seconds(t1, t1b);
            frameTime += Seconds(t0, t2);
            baselineTime += Seconds(t2, t3);
            ++frames;
            uploadsTotal += uploads.Count();
            readsTotal += reads.Count();
            if (quad.GetRegion() == before)
                betweenSteps += uploads.Count();
            else
                maxPerStep = std::max<int64_t>(maxPerStep, uploads.Count());
        }
        const double n = double(std::max<int64_t>(frames, 1));
        state.counters["update_us"] = updateTime / n * 1e6;
        state.counters["draw_submit_us"] = submitTime / n * 1e6;
        state.counters["frame_us"] = frameTime / n * 1e6;
        state.counters["baseline_us"] = baselineTime / n * 1e6;
        state.counters["ratio"] = baselineTime > 0 ? frameTime / baselineTime : 0;
        state.counters["uploads_per_frame"] = double(uploadsTotal) / n;
        state.counters["reads_per_frame"] = double(readsTotal) / n;
        state.counters["max_uploads_per_step"] = double(maxPerStep);
        state.counters["uploads_between_steps"] = double(betweenSteps);
        if (maxPerStep > 21 || betweenSteps != 0)
            state.SkipWithError("more uploads than one row and one column per tile step");
    }
    bv::ScreenManager::Destroy();
}
BENCHMARK(BM_ScrollDiagonalOnePixelPerFrame)->Unit(benchmark::kMicrosecond)->Iterations(1400);

}  // namespace
