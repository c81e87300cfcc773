/*
 * Checks Canvas, a painting surface that draws through GL and keeps its picture in a pixel buffer,
 * a current texture and an undo texture. Painting happens between BeginPaint and EndPaint;
 * CaptureBuffer then refreshes the buffer that Pixels16, GetStoredPixel and GetBufferColor read,
 * and ReadBack forces that refresh from the current texture. The test groups cover colour packing
 * in the three pixel formats, strokes measured against a double-precision model, stamps kept to
 * their rectangle, undo, flood fill against a reference breadth-first fill, picture and thumbnail
 * files with their backups, and gallery export as binary PPM. Fault sweeps show each save ends
 * whole or not at all.
 */
#include "framework/Canvas.h"

#include "device/DeviceControl.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/foundation/PathRegistry.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/FileFaultSweep.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PlainTextureBuilder.h"
#include "tests/support/ReferenceFill.h"
#include "tests/support/TempDir.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

using bv::Fixed;
using bv::u16;
using bv::u8;
using bv::u32;
using bv::Vector3;
using bvfw::Canvas;
using bvtest::TempDir;

namespace {

namespace PF = bv::PixelFormat;
namespace TF = bv::TextureFormat;

// The picture's size in pixels; the buffer is indexed as kW columns by kH rows.
const int kW = 320;
const int kH = 240;

Vector3 V(Fixed x, Fixed y, Fixed z = Fixed(0)) { return Vector3(x, y, z); }
// Each channel is level / max in 16.16, so Colour(16, 31, ...) gives red 16/31.
Vector3 Colour(int r, int rmax, int g, int gmax, int b, int bmax)
{
    return Vector3(Fixed(r) / Fixed(rmax), Fixed(g) / Fixed(gmax), Fixed(b) / Fixed(bmax));
}

// The texture format is always RGB; width and height go to Initialize, 512 x 256 unless given.
std::unique_ptr<Canvas> MakeCanvas(PF::ePixelFormat format, u32 width = 512, u32 height = 256)
{
    std::unique_ptr<Canvas> c(new Canvas(format, TF::eRGB));
    c->Initialize(width, height);
    return c;
}

// The buffer's 16-bit pixels (formats 1 and 3).
std::vector<u16> Pixels16(const Canvas& c)
{
    std::vector<u16> out(size_t(c.GetBufferWidth()) * c.GetBufferHeight());
    // Two bytes a pixel, so this reads the 16-bit formats only.
    std::memcpy(out.data(), c.GetBuffer(), out.size() * 2);
    return out;
}

// Refreshes the buffer from the current texture: two Undos leave the same
// texture current and the buffer stale.
void ReadBack(Canvas& c)
{
    c.Undo();
    c.Undo();
    c.CaptureBuffer();
}

// A picture file of 16-bit pixels (first half of the block, little-endian).
std::string PictureFile(const std::vector<u16>& pixels)
{
    // Four bytes a pixel, the size Load accepts: only the first half is filled and the rest stays
    // zero, as Save writes it.
    std::string bytes(pixels.size() * 4, '\0');
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Low byte first.
        bytes[i * 2] = char(pixels[i] & 0xFF);
        bytes[i * 2 + 1] = char(pixels[i] >> 8);
    }
    return bytes;
}

void LoadPixels(Canvas& c, const std::vector<u16>& pixels, const TempDir& dir)
{
    const std::string path = dir / "loaded.pic";
    TempDir::WriteFile(path, PictureFile(pixels));
    // An ASSERT in a helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(c.Load(path));
}

bool HasLine(const std::string& text)
{
    // Matches any debug line that contains text, not only whole lines.
    for (const std::string& l : device::DebugLines())
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

class CanvasTest : public bvtest::DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // Screen 0 is made active before each test draws.
        bv::ScreenManager::Get()->SetActiveScreen(0);
    }
    TempDir dir{bvtest::CheapSyncFolder()};
};

// --- Colours -----------------------------------------------------------------

TEST_F(CanvasTest, ClearReadsBackEveryLevelExactlyIn16BitFormats)
{
    const struct {
        PF::ePixelFormat format;
        int rmax, gmax, bmax;
    } formats[] = {{PF::eRGB565, 31, 63, 31}, {PF::eRGBA4444, 15, 15, 15}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.format);
        std::unique_ptr<Canvas> c = MakeCanvas(f.format);
        for (int level = 0; level <= f.gmax; ++level) {
            SCOPED_TRACE(level);
            // Green walks every level while red wraps and blue descends, so the red and blue
            // levels all appear too: for RGB565 at level 40, r = 40 % 32 = 8, g = 40 and b = 31 -
            // 8 = 23.
            const int r = level % (f.rmax + 1), g = level, b = (f.bmax - level % (f.bmax + 1));
            const Vector3 colour = Colour(r, f.rmax, g, f.gmax, b, f.bmax);
            c->BeginPaint();
            c->Clear(colour, Fixed(1));
            c->EndPaint();
            // Two opposite corners of the 320 x 240 picture and one point inside.
            const int probes[][2] = {{0, 0}, {319, 239}, {161, 77}};
            for (const auto& p : probes)
                ASSERT_EQ(c->GetPixelColor(u16(p[0]), u16(p[1])), colour);
            // The same colour back from the texture, not just the frame buffer.
            ReadBack(*c);
            ASSERT_EQ(c->GetBufferColor(5, 230), colour);
        }
    }
}

// Format 0 keeps 4 bits a channel through the texture: the bytes' top
// nibbles survive the upload and the read-back.
TEST_F(CanvasTest, Format0KeepsFourBitsAChannel)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGBA4444Counted32);
    for (int m = 0; m < 16; ++m) {
        SCOPED_TRACE(m);
        // Levels are multiples of 17 out of 255, whose bytes have equal nibbles: m = 3 gives 51,
        // byte 0x33, top nibble 3.
        const Vector3 colour = Colour(m * 17, 255, (15 - m) * 17, 255, (m * 7 % 16) * 17, 255);
        c->BeginPaint();
        c->Clear(colour, Fixed(1));
        c->EndPaint();
        c->CaptureBuffer();
        // Through the 4-4-4-4 upload and back.
        ASSERT_TRUE(c->SaveThumbnail(dir / "t"));
        ReadBack(*c);
        // Red, green and blue are the top three bytes of the pixel, each checked by its top
        // nibble, with alpha in the low byte.
        const u32 p = c->GetStoredPixel(100, 100);
        EXPECT_EQ((p >> 28) & 0xF, u32(m));
        EXPECT_EQ((p >> 20) & 0xF, u32(15 - m));
        EXPECT_EQ((p >> 12) & 0xF, u32(m * 7 % 16));
        EXPECT_EQ(p & 0xFF, 0xFFu);  // no alpha in the frame buffer: opaque
    }
}

TEST(CanvasColour, PixelValuesAreTheTruncatedProducts)
{
    Canvas c3(PF::eRGB565, TF::eRGB);
    Canvas c1(PF::eRGBA4444, TF::eRGB);
    Canvas c0(PF::eRGBA4444Counted32, TF::eRGB);
    const Vector3 half(Fixed(0.5), Fixed(0.5), Fixed(0.5));
    // Half of 31 and of 63 truncates to 15 and 31.
    EXPECT_EQ(c3.VectorToColor(half), (15u << 11) | (31u << 5) | 15u);
    // Half of 15 truncates to 7 in each colour nibble; alpha stays full.
    EXPECT_EQ(c1.VectorToColor(half), 0x777Fu);
    // Half of 255 is 127.5, truncated to 0x7F in each colour byte.
    EXPECT_EQ(c0.VectorToColor(half), 0x7F7F7FFFu);
    EXPECT_EQ(c3.VectorToColor(Vector3(Fixed(1), Fixed(1), Fixed(1))), 0xFFFFu);
    // 1/31 as 16.16 is a hair short of it: the product truncates to 0.
    EXPECT_EQ(c3.VectorToColor(Vector3(Fixed(1) / Fixed(31), Fixed(0), Fixed(0))), 0u);
    // Colour from pixel: 16.16 quotients.
    EXPECT_EQ(c0.ColorToVector(0x80000000u).x, Fixed(128) / Fixed(255));
    // A pixel with every green bit set reads back as green 1 and nothing else.
    EXPECT_EQ(c3.ColorToVector(0x07E0u), Vector3(Fixed(0), Fixed(1), Fixed(0)));
}

// --- Lines -------------------------------------------------------------------

// The stroke as a convex polygon in canvas space, in double precision from
// the same r, d and length the canvas computes.
struct Stroke {
    double fx, fy, angle;
    std::vector<std::pair<double, double>> poly;  // stroke frame

    Stroke(const Vector3& from, const Vector3& to, Fixed width)
    {
        // r halves the raw width by integer division, so width 1 gives 32768 raw, 0.5, and odd raw
        // widths drop their last bit.
        const double r = double(width.raw / 2) / 65536.0;
        // d is r scaled with the same Fixed::Mul and constant as the canvas, so the model and the
        // drawing agree on the caps.
        const double d = double(Fixed::Mul(width.raw / 2, 0xB4FD)) / 65536.0;
        const double L = double((to - from).magnitude().raw) / 65536.0;
        fx = from.x.ToFloat();
        fy = from.y.ToFloat();
        // The raw deltas suffice: the 16.16 scale cancels in atan2.
        angle = std::atan2(double((to.y - from.y).raw), double((to.x - from.x).raw));
        // Vertices in the stroke's frame, u along the line from the start and v across it: flat
        // sides at v = r and v = -r between u = 0 and u = L, with an eight-sided cap around each
        // end.
        poly = {{L, r}, {L + d, d}, {L + r, 0}, {L + d, -d}, {L, -r}, {0, -r}, {-d, -d}, {-r, 0}, {-d, d}, {0, r}};
    }
    // Largest signed distance to the edge lines (counter-clockwise polygon
    // after the order is checked): negative inside.
    double SignedDistance(double x, double y) const
    {
        const double c = std::cos(angle), s = std::sin(angle);
        // Rotates the point about the start into the stroke frame.
        const double u = (x - fx) * c + (y - fy) * s;
        const double v = -(x - fx) * s + (y - fy) * c;
        double worst = -1e9;
        for (size_t i = 0; i < poly.size(); ++i) {
            const auto& a = poly[i];
            const auto& b = poly[(i + 1) % poly.size()];
            const double ex = b.first - a.first, ey = b.second - a.second;
            const double len = std::hypot(ex, ey);
            // For a zero-length line the vertices (L, r) and (0, r) coincide, so that edge has no
            // direction and is skipped.
            if (len == 0)
                continue;
            // The vertices run clockwise: the inside is to the right.
            const double dist = ((u - a.first) * ey - (v - a.second) * ex) / len;
            // The largest value over all edges is taken, so a point counts as inside only when it
            // is inside every edge.
            worst = std::max(worst, -dist);
        }
        return worst;
    }
};

TEST_F(CanvasTest, LinesCoverTheirStrokeWithinAPixel)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    const struct {
        Vector3 from, to;
    } lines[] = {
        {V(Fixed(100), Fixed(100)), V(Fixed(100), Fixed(100))},  // zero length: an octagon
        {V(Fixed(60), Fixed(70)), V(Fixed(220), Fixed(70))},
        {V(Fixed(60.5), Fixed(40.25)), V(Fixed(250), Fixed(190))},
        {V(Fixed(200), Fixed(200)), V(Fixed(120.75), Fixed(30))},
    };
    for (const auto& line : lines) {
        for (int w = 1; w <= 20; ++w) {
            SCOPED_TRACE(::testing::Message() << "line from " << line.from.x.ToFloat() << "," << line.from.y.ToFloat()
                                              << " width " << w);
            c->BeginPaint();
            c->Clear(Vector3(), Fixed(1));
            c->DrawLine(line.from, line.to, Fixed(w), Vector3(Fixed(1), Fixed(1), Fixed(1)), Fixed(1), false);
            c->EndPaint();
            c->CaptureBuffer();
            const Stroke s(line.from, line.to, Fixed(w));
            const std::vector<u16> px = Pixels16(*c);
            // Only the stroke's box (plus a margin) can be near it.
            const int x0 = std::min(line.from.x, line.to.x).ToInt() - w - 2;
            const int x1 = std::max(line.from.x, line.to.x).ToInt() + w + 2;
            const int y0 = std::min(line.from.y, line.to.y).ToInt() - w - 2;
            const int y1 = std::max(line.from.y, line.to.y).ToInt() + w + 2;
            int stray = 0, missing = 0, painted = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    // White in RGB565 is 0xFFFF, the only value the stroke paints on the black
                    // clear.
                    const bool on = px[size_t(y) * kW + x] == 0xFFFF;
                    const bool nearby = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                    // Pixels are tested at their centres; pixels outside the box get a huge
                    // distance, so any paint there counts as stray.
                    const double sd = nearby ? s.SignedDistance(x + 0.5, y + 0.5) : 1e9;
                    painted += on;
                    // A painted pixel more than one pixel outside the stroke is stray; an
                    // unpainted one more than one pixel inside is missing.
                    stray += on && sd > 1.0;
                    missing += !on && sd < -1.0;
                }
            EXPECT_EQ(stray, 0);
            EXPECT_EQ(missing, 0);
            // A zero-length stroke of width 1 is smaller than a pixel.
            EXPECT_TRUE(painted > 0 || (line.from == line.to && w < 2));
        }
    }
}

TEST_F(CanvasTest, ZeroLengthLineIsAnOctagonSymmetricAboutItsCentre)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    for (int w : {4, 8, 12, 20}) {
        SCOPED_TRACE(w);
        c->BeginPaint();
        c->Clear(Vector3(), Fixed(1));
        const Vector3 p = V(Fixed(100), Fixed(100));
        c->DrawLine(p, p, Fixed(w), Vector3(Fixed(1), Fixed(1), Fixed(1)), Fixed(1), false);
        c->EndPaint();
        c->CaptureBuffer();
        const std::vector<u16> px = Pixels16(*c);
        // Any non-black pixel counts as painted.
        auto on = [&](int x, int y) { return px[size_t(y) * kW + x] != 0; };
        int count = 0, asymmetric = 0;
        // The window spans w pixels on each side of the centre, the corner between pixels 99 and
        // 100.
        for (int j = -w; j < w; ++j)
            for (int i = -w; i < w; ++i) {
                count += on(100 + i, 100 + j);
                // Pixel 100 + i mirrors to 99 - i across that corner, first in x and then in y.
                asymmetric += on(100 + i, 100 + j) != on(99 - i, 100 + j);
                asymmetric += on(100 + i, 100 + j) != on(100 + i, 99 - j);
            }
        EXPECT_EQ(asymmetric, 0);
        // Area of the octagon: (2r)^2 minus four corners of (r - d)^2 / 2.
        // The octagon's corners lie on the circle of radius r.
        const double r = w / 2.0;
        const double area = 2 * std::sqrt(2.0) * r * r;
        // The count may differ from the model's area by up to 4w pixels, lost or gained along the
        // edge.
        EXPECT_NEAR(count, area, 4 * w);
        // Row 100 spans exactly the width.
        int span = 0;
        for (int x = 0; x < kW; ++x)
            span += on(x, 100);
        // Row 100 runs through the centre, where the octagon is w wide: w = 8 gives 8 pixels.
        EXPECT_EQ(span, w);
    }
}

TEST_F(CanvasTest, ClearIsOpaqueWhateverTheAlphaAndBlendedPointsMix)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    c->BeginPaint();
    // The clear's alpha of 0.25 is ignored: the background comes back as full red, 31 << 11.
    c->Clear(Vector3(Fixed(1), Fixed(0), Fixed(0)), Fixed(0.25));
    c->DrawSolidTriangle(V(Fixed(10), Fixed(10), Fixed(1)), V(Fixed(60), Fixed(10), Fixed(1)),
                         V(Fixed(10), Fixed(60), Fixed(1)), Vector3(Fixed(0), Fixed(0), Fixed(1)), Fixed(0.5), false);
    c->EndPaint();
    c->CaptureBuffer();
    EXPECT_EQ(c->GetStoredPixel(200, 200), 31u << 11);
    const u32 mixed = c->GetStoredPixel(15, 15);
    // Half blue over full red leaves red near 31 / 2 and blue near 16 of 31, within one level
    // either way.
    EXPECT_NEAR(int(mixed >> 11), 15, 1);
    EXPECT_NEAR(int(mixed & 0x1F), 16, 1);
    // The replace flag writes the colour, not a mix.
    c->BeginPaint();
    c->DrawSolidTriangle(V(Fixed(10), Fixed(10), Fixed(1)), V(Fixed(60), Fixed(10), Fixed(1)),
                         V(Fixed(10), Fixed(60), Fixed(1)), Vector3(Fixed(0), Fixed(0), Fixed(1)), Fixed(0.5), true);
    c->EndPaint();
    c->CaptureBuffer();
    // With the replace flag the red underneath is gone.
    EXPECT_EQ(c->GetStoredPixel(15, 15) >> 11, 0u);
}

// --- Stamps ------------------------------------------------------------------

class CanvasStampTest : public bvtest::AnimTest {};

TEST_F(CanvasStampTest, StampsLandWithinTheirRectangleSeriesOnly)
{
    bv::ScreenManager::Get()->SetActiveScreen(0);
    // Hash of the rectangle's name as the builder writes it into the file.
    const uint32_t named = bv::HashString("StampArea");
    for (bool withRect : {true, false}) {
        SCOPED_TRACE(withRect ? "with the stamp rectangle" : "without it");
        bvtest::AnimFileBuilder b;
        auto& seq = b.AddSequence("Idle");
        // One 16 x 16 frame of opaque red.
        seq.AddFrames(1, 16, 16, {255, 0, 0, 255});
        seq.AddRect("StampArea", 0, 0, 16, 16);
        bvtest::AnimFileBuilder::Bytes anim, tex;
        b.Build(anim, tex);
        // The series' name is only known by its hash.
        if (withRect) {
            bool patched = false;
            // Every 32-bit word equal to that hash is rewritten, so the canvas finds the rectangle
            // under kStampRectHash; without the patch the animation has no such rectangle.
            for (size_t i = 0; i + 4 <= anim.size(); ++i)
                if (bvtest::AnimFileBuilder::Read32(anim, i) == named) {
                    bvtest::AnimFileBuilder::Patch32(anim, i, Canvas::kStampRectHash);
                    patched = true;
                }
            ASSERT_TRUE(patched);
        }
        // Written into the folder the animation data loads from by name.
        TempDir::WriteFile(AnimFolder() + "/Stamp.anim", std::vector<unsigned char>(anim.begin(), anim.end()));
        TempDir::WriteFile(AnimFolder() + "/Stamp.tex", std::vector<unsigned char>(tex.begin(), tex.end()));

        std::unique_ptr<bv::TileAnimData> data(new bv::TileAnimData("Stamp", false, false));
        bv::TileAnimation stamp(data.get());
        stamp.Play(bv::HashString("Idle"));
        std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
        c->BeginPaint();
        c->DrawAnimation(V(Fixed(40), Fixed(50)), &stamp, Fixed(1));
        c->EndPaint();
        // Drawing the stamp sets its UV inset flag in both cases.
        EXPECT_TRUE(stamp.m_bUVInset);
        ReadBack(*c);
        const bv::Rectangle r = stamp.GetRect(Canvas::kStampRectHash, -1, 0xB88B88E1);
        int red = 0, outside = 0;
        const std::vector<u16> px = Pixels16(*c);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (px[size_t(y) * kW + x] == 0xF800) {
                    ++red;
                    outside += x < r.left.ToInt() || x >= r.right.ToInt() || y < r.top.ToInt() || y >= r.bottom.ToInt();
                }
        if (withRect) {
            // Drawn at (40, 50), the 16 x 16 rectangle runs to 56 and 66.
            EXPECT_EQ(r, bv::Rectangle(Fixed(40), Fixed(50), Fixed(56), Fixed(66)));
            // 16 x 16 = 256 red pixels, all of them inside.
            EXPECT_EQ(red, 256);
            EXPECT_EQ(outside, 0);
        } else {
            // Nothing reported painted: nothing reaches the texture.
            EXPECT_EQ(red, 0);
        }
    }
}

// --- Undo --------------------------------------------------------------------

TEST_F(CanvasTest, UndoShowsTheCachedPictureAndASecondUndoTheLaterOne)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    c->BeginPaint();
    c->Clear(Vector3(Fixed(1), Fixed(0), Fixed(0)), Fixed(1));
    // A wide green diagonal on red, so the cached picture differs from the next one.
    c->DrawLine(V(Fixed(10), Fixed(10)), V(Fixed(300), Fixed(200)), Fixed(9), Vector3(Fixed(0), Fixed(1), Fixed(0)),
                Fixed(1), false);
    c->EndPaint();
    c->CaptureBuffer();
    const std::vector<u16> cached = Pixels16(*c);
    // Whatever the frame buffer and the matrices hold when the caller asks.
    glClearColor(1, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glRotatef(90, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, 10, 10);
    c->CacheUndo();
    c->BeginPaint();
    c->DrawLine(V(Fixed(300), Fixed(10)), V(Fixed(20), Fixed(230)), Fixed(15), Vector3(Fixed(0), Fixed(0), Fixed(1)),
                Fixed(1), false);
    c->EndPaint();
    c->CaptureBuffer();
    const std::vector<u16> later = Pixels16(*c);
    // The second stroke must change the picture, or the undo checks below would prove nothing.
    ASSERT_NE(cached, later);

    c->Undo();
    // Undo swaps the textures without touching the buffer, which is stale until captured again.
    EXPECT_TRUE(c->IsBufferStale());
    c->CaptureBuffer();
    EXPECT_EQ(Pixels16(*c), cached);
    // A second Undo swaps back to the later picture.
    c->Undo();
    c->CaptureBuffer();
    EXPECT_EQ(Pixels16(*c), later);
}

// --- Flood fill --------------------------------------------------------------

std::vector<u16> Comb(u16 background, u16 wall)
{
    // Teeth of wall on every odd column, joined along row 0 only.
    std::vector<u16> px(size_t(kW) * kH, background);
    // Columns 1, 3, 5 and on are wall from row 1 down; the even columns and all of row 0 stay
    // background.
    for (int x = 1; x < kW; x += 2)
        for (int y = 1; y < kH; ++y)
            px[size_t(y) * kW + x] = wall;
    return px;
}

std::vector<u16> Maze(u16 passage, u16 wall, unsigned seed)
{
    // A perfect maze of 2-pixel cells carved by a depth-first walk: every
    // passage pixel is reachable from every other, along winding paths.
    const int cw = (kW - 1) / 2, ch = (kH - 1) / 2;
    std::vector<u16> px(size_t(kW) * kH, wall);
    std::vector<bool> seen(size_t(cw) * ch, false);
    std::vector<std::pair<int, int>> stack = {{0, 0}};
    seen[0] = true;
    // Seeded, so each seed carves the same maze on every run.
    std::srand(seed);
    auto open = [&](int x, int y) { px[size_t(y) * kW + x] = passage; };
    open(1, 1);
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        std::vector<std::pair<int, int>> next;
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& k : d) {
            const int nx = cx + k[0], ny = cy + k[1];
            if (nx >= 0 && ny >= 0 && nx < cw && ny < ch && !seen[size_t(ny) * cw + nx])
                next.emplace_back(nx, ny);
        }
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        // A random unvisited neighbour is carved into next.
        const auto [nx, ny] = next[size_t(std::rand()) % next.size()];
        seen[size_t(ny) * cw + nx] = true;
        open(1 + 2 * nx, 1 + 2 * ny);
        // Opens the wall pixel halfway between the two cells: going from cell (0, 0) to (1, 0)
        // opens pixel (2, 1).
        open(1 + cx + nx, 1 + cy + ny);
        stack.emplace_back(nx, ny);
    }
    return px;
}

TEST_F(CanvasTest, FloodFillMatchesABreadthFirstFill)
{
    const u16 kRed = 0xF800;
    // A background of 0x1234 with a 140 x 70 block of 0x1235 covering x 60 to 199 and y 50 to 119.
    std::vector<u16> step(size_t(kW) * kH, 0x1234);
    for (int y = 50; y < 120; ++y)
        for (int x = 60; x < 200; ++x)
            step[size_t(y) * kW + x] = 0x1235;  // one unit away: a wall
    // The comb fill from (0, 239) reaches the 160 even columns, 160 x 240 = 38400 pixels, plus the
    // 160 odd pixels of row 0, 38560 in all; a changed count of 0, as for the maze, skips the
    // count check.
    const struct {
        const char* name;
        std::vector<u16> picture;
        int x, y;
        size_t changed;
        /// No pixel of the seed's value is left.
        bool whole;
    } cases[] = {
        {"comb", Comb(0, 0xFFFF), 0, kH - 1, size_t(kW / 2) * kH + kW / 2, true},
        {"maze", Maze(0, 0xFFFF, 7), 1, 1, 0, true},
        {"one unit difference", step, 5, 5, size_t(kW) * kH - 140 * 70, false},
        {"inside the one-unit region", step, 100, 100, 140 * 70, false},
        {"whole screen", std::vector<u16>(size_t(kW) * kH, 0), 160, 120, size_t(kW) * kH, true},
    };
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        LoadPixels(*c, t.picture, dir);
        std::vector<u16> want = t.picture;
        // ReferenceFill gives the expected picture and the number of pixels it changed.
        const size_t changed = bvtest::ReferenceFill<u16>(want, kW, kH, t.x, t.y, kRed);
        if (t.changed != 0) {
            EXPECT_EQ(changed, t.changed);
        }
        // Full red packs to 0xF800, the value the reference fills with.
        c->FloodFill(bv::Vector2(Fixed(t.x), Fixed(t.y)), Vector3(Fixed(1), Fixed(0), Fixed(0)));
        const std::vector<u16> got = Pixels16(*c);
        // The fill writes the buffer directly, so it is compared without a capture.
        EXPECT_TRUE(got == want);
        if (t.whole) {
            // In the whole cases no pixel of the seed's original value survives.
            EXPECT_EQ(std::count(got.begin(), got.end(), t.picture[size_t(t.y) * kW + t.x]), 0);
        }
    }
}

TEST_F(CanvasTest, FillsThatChangeNothing)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    const std::vector<u16> picture = Maze(0x8410, 0x0000, 3);
    LoadPixels(*c, picture, dir);
    // Colours that pack to the seed's own value (16, 32, 16): half a level
    // up from each (16/31 itself is a hair short and truncates to 15), and a
    // colour a little above that.
    const Vector3 own(Fixed(16.5) / Fixed(31), Fixed(32.5) / Fixed(63), Fixed(16.5) / Fixed(31));
    // Adding 900 and 400 raw keeps each product under the next level: red 16.5 + 900 x 31 / 65536,
    // about 16.93, still truncates to 16, and green 32.5 + 400 x 63 / 65536, about 32.88, to 32.
    const Vector3 near = Vector3(own.x + Fixed::FromRaw(900), own.y + Fixed::FromRaw(400), own.z + Fixed::FromRaw(900));
    ASSERT_EQ(c->VectorToColor(own), 0x8410u);
    ASSERT_EQ(c->VectorToColor(near), 0x8410u);
    const struct {
        const char* name;
        int x, y;
        Vector3 colour;
    } cases[] = {
        {"seed's own colour", 1, 1, own},
        {"a colour that packs alike", 1, 1, near},
        {"left of the canvas", -1, 5, Vector3()},
        {"right of the canvas", kW, 5, Vector3()},
        {"below the canvas", 5, kH, Vector3()},
        {"far outside", 70000, 70000, Vector3()},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // Colours that pack to the seed's own value, and seeds off the canvas, must leave every
        // pixel as it was.
        c->FloodFill(bv::Vector2(Fixed(t.x), Fixed(t.y)), t.colour);
        EXPECT_TRUE(Pixels16(*c) == picture);
    }
    // Reading just past the right or the bottom edge gives a zero colour.
    EXPECT_EQ(c->GetPixelColor(kW, 0), Vector3());
    EXPECT_EQ(c->GetBufferColor(0, kH), Vector3());
}

TEST_F(CanvasTest, FloodFillSolidShowsTheFillAndLeavesTheUndoPicture)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    c->BeginPaint();
    c->Clear(Vector3(Fixed(1), Fixed(1), Fixed(1)), Fixed(1));
    // A 6-pixel black line across row 120 splits the white picture into a top and a bottom region.
    c->DrawLine(V(Fixed(0), Fixed(120)), V(Fixed(320), Fixed(120)), Fixed(6), Vector3(), Fixed(1), false);
    c->EndPaint();
    c->CacheUndo();
    // Fills the top region blue from (10, 10); the bottom, checked at row 200, stays white.
    c->FloodFillSolid(V(Fixed(10), Fixed(10)), Vector3(Fixed(0), Fixed(0), Fixed(1)));
    // The buffer already holds the fill, so it is not stale.
    EXPECT_FALSE(c->IsBufferStale());
    const std::vector<u16> filled = Pixels16(*c);
    EXPECT_EQ(filled[size_t(10) * kW + 10], 0x001Fu);
    EXPECT_EQ(filled[size_t(200) * kW + 10], 0xFFFFu);
    ReadBack(*c);
    // After ReadBack the texture shows the same picture as the buffer.
    EXPECT_TRUE(Pixels16(*c) == filled);
    c->Undo();
    c->CaptureBuffer();
    // Undo brings back the picture cached before the fill, white at (10, 10).
    EXPECT_EQ(c->GetStoredPixel(10, 10), 0xFFFFu);
}

// A fill with a texture is offered but fills nothing: the buffer, both
// textures and the stale flag stay as they were.
TEST_F(CanvasTest, FloodFillTextureLeavesThePictureAlone)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    c->BeginPaint();
    c->Clear(Vector3(Fixed(1), Fixed(1), Fixed(1)), Fixed(1));
    c->DrawLine(V(Fixed(0), Fixed(120)), V(Fixed(320), Fixed(120)), Fixed(6), Vector3(), Fixed(1), false);
    c->EndPaint();
    c->CacheUndo();
    c->BeginPaint();
    // The current picture goes all green while the undo texture keeps the white picture with its
    // black line.
    c->Clear(Vector3(Fixed(0), Fixed(1), Fixed(0)), Fixed(1));
    c->EndPaint();
    ReadBack(*c);
    const std::vector<u16> before = Pixels16(*c);
    ASSERT_EQ(before[size_t(10) * kW + 10], 0x07E0u);
    bv::GLTexture* current = c->GetCurrentTexture();
    bv::GLTexture* undo = c->GetUndoTexture();
    // The fill is tried once with each texture as its source.
    for (bv::GLTexture* texture : {undo, current}) {
        c->FloodFillTexture(V(Fixed(10), Fixed(10)), *texture);
        EXPECT_FALSE(c->IsBufferStale());
        EXPECT_TRUE(Pixels16(*c) == before);
    }
    EXPECT_EQ(c->GetCurrentTexture(), current);
    EXPECT_EQ(c->GetUndoTexture(), undo);
    // What the textures hold, read back from GL.
    ReadBack(*c);
    EXPECT_TRUE(Pixels16(*c) == before);
    c->Undo();
    c->CaptureBuffer();
    // Undo still shows the cached picture: white at (10, 10) and black on the line at row 120.
    EXPECT_EQ(c->GetStoredPixel(10, 10), 0xFFFFu);
    EXPECT_EQ(c->GetStoredPixel(10, 120), 0x0000u);
}

// Repeated read-backs and uploads keep the picture: every 5-6-5 value of a
// picture survives, so a fill never darkens what it did not touch.
TEST_F(CanvasTest, EveryValueSurvivesUploadAndReadBack)
{
    for (PF::ePixelFormat f : {PF::eRGB565, PF::eRGBA4444}) {
        SCOPED_TRACE(f);
        std::unique_ptr<Canvas> c = MakeCanvas(f);
        std::vector<u16> picture(size_t(kW) * kH);
        for (size_t i = 0; i < picture.size(); ++i)
            picture[i] = f == PF::eRGB565 ? u16(i * 7) : u16((i * 7) | 0xF);  // read-back alpha is opaque
        LoadPixels(*c, picture, dir);
        for (int round = 0; round < 3; ++round) {
            ReadBack(*c);
            ASSERT_TRUE(Pixels16(*c) == picture) << "round " << round;
            // Seeded left of the canvas, the fill changes nothing, and the next round's ReadBack
            // checks the texture again.
            c->FloodFillSolid(V(Fixed(-1), Fixed(0)), Vector3());
        }
    }
}

// --- Files -------------------------------------------------------------------

TEST_F(CanvasTest, SaveThenLoadRestoresBothTextures)
{
    std::unique_ptr<Canvas> a = MakeCanvas(PF::eRGB565);
    a->BeginPaint();
    a->Clear(Vector3(Fixed(0), Fixed(0.5), Fixed(1)), Fixed(1));
    a->DrawLine(V(Fixed(30), Fixed(30)), V(Fixed(290), Fixed(210)), Fixed(12), Vector3(Fixed(1), Fixed(1), Fixed(0)),
                Fixed(1), false);
    a->EndPaint();
    const std::string path = dir / "picture";
    ASSERT_TRUE(a->Save(path));
    // Saving leaves the buffer current.
    EXPECT_FALSE(a->IsBufferStale());
    const std::vector<u16> picture = Pixels16(*a);
    // A saved picture is four bytes a pixel with the second half zero, the same bytes PictureFile
    // builds.
    EXPECT_EQ(TempDir::ReadFile(path).size(), size_t(kW) * kH * 4);
    EXPECT_TRUE(TempDir::ReadFile(path).substr(size_t(kW) * kH * 2) == std::string(size_t(kW) * kH * 2, '\0'));
    EXPECT_TRUE(TempDir::ReadFile(path) == PictureFile(picture));

    std::unique_ptr<Canvas> b = MakeCanvas(PF::eRGB565);
    ASSERT_TRUE(b->Load(path));
    ReadBack(*b);
    // Load filled the current texture, and after Undo the other texture shows the same picture, so
    // both were restored.
    EXPECT_TRUE(Pixels16(*b) == picture);
    b->Undo();
    b->CaptureBuffer();
    EXPECT_TRUE(Pixels16(*b) == picture);
}

TEST_F(CanvasTest, ADamagedPictureFallsBackToItsBackup)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    const std::string path = dir / "picture";
    const std::vector<u16> first = Comb(0x1111, 0x2222);
    LoadPixels(*c, first, dir);
    ASSERT_TRUE(c->Save(path));
    LoadPixels(*c, Maze(0x3333, 0x4444, 1), dir);
    ASSERT_TRUE(c->Save(path));  // the first picture becomes the backup
    // Four bytes make the main file the wrong size, so Load must turn to the backup.
    TempDir::WriteFile(path, std::string("torn"));
    ASSERT_TRUE(c->Load(path));
    EXPECT_TRUE(Pixels16(*c) == first);
    ReadBack(*c);
    // The texture holds the backup's picture as well as the buffer.
    EXPECT_TRUE(Pixels16(*c) == first);
}

TEST_F(CanvasTest, AFileOfTheWrongSizeIsRefusedAndChangesNothing)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    const std::vector<u16> picture = Comb(0x0F0F, 0xF0F0);
    LoadPixels(*c, picture, dir);
    // Empty, half size, one byte short and one byte long: only exactly four bytes a pixel is
    // taken.
    for (size_t size : {size_t(0), size_t(kW) * kH * 2, size_t(kW) * kH * 4 - 1, size_t(kW) * kH * 4 + 1}) {
        SCOPED_TRACE(size);
        const std::string path = dir / "odd";
        TempDir::WriteFile(path, std::string(size, '\x55'));
        EXPECT_FALSE(c->Load(path));
        EXPECT_FALSE(c->IsSaved(path));
        EXPECT_TRUE(Pixels16(*c) == picture);
        ReadBack(*c);
        EXPECT_TRUE(Pixels16(*c) == picture);
    }
    // A missing file also fails.
    EXPECT_FALSE(c->Load(dir / "missing"));
}

TEST_F(CanvasTest, IsSavedLeavesThePictureAndTheNextFillAlone)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    const std::string path = dir / "picture";
    LoadPixels(*c, std::vector<u16>(size_t(kW) * kH, 0x07E0), dir);
    ASSERT_TRUE(c->Save(path));
    c->BeginPaint();
    c->Clear(Vector3(Fixed(1), Fixed(0), Fixed(0)), Fixed(1));
    c->EndPaint();
    // IsSaved is asked after red has been painted over the saved green.
    EXPECT_TRUE(c->IsSaved(path));
    EXPECT_EQ(c->GetPixelColor(3, 3), Vector3(Fixed(1), Fixed(0), Fixed(0)));
    // The fill from (0, 0) sees the red picture, not the saved green one, and covers all of it
    // with blue.
    c->FloodFillSolid(V(Fixed(0), Fixed(0)), Vector3(Fixed(0), Fixed(0), Fixed(1)));
    ReadBack(*c);
    EXPECT_EQ(c->GetStoredPixel(100, 100), 0x001Fu);
    EXPECT_FALSE(c->IsSaved(dir / "missing"));
}

TEST_F(CanvasTest, ThumbnailsSampleEveryFourthPixelInThe16BitFormats)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    std::vector<u16> picture(size_t(kW) * kH);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = u16(i * 2654435761u >> 7);
    LoadPixels(*c, picture, dir);
    const std::string path = dir / "thumb";
    ASSERT_TRUE(c->SaveThumbnail(path));
    const std::string bytes = TempDir::ReadFile(path);
    // 80 x 60 samples of two bytes each: 9600 bytes.
    ASSERT_EQ(bytes.size(), 9600u);
    for (int j = 0; j < 60; ++j)
        for (int i = 0; i < 80; ++i) {
            const u16 want = picture[size_t(4 * j) * kW + 4 * i];
            const size_t k = (size_t(j) * 80 + i) * 2;
            // Sample (i, j) is the pixel at (4i, 4j), low byte first.
            ASSERT_EQ(u16(u8(bytes[k]) | (u8(bytes[k + 1]) << 8)), want) << i << "," << j;
        }

    // Back into a 128 x 64 texture, in its corner.
    bv::GLTexture thumb(TF::eRGB);
    ASSERT_TRUE(c->LoadThumbnail(path, thumb));
    EXPECT_EQ(thumb.GetWidth(), 128);
    EXPECT_EQ(thumb.GetHeight(), 64);
    // Rows of 128 texels; the thumbnail occupies the top-left 80 x 60.
    const std::vector<bvtest::Rgba> texels = bvtest::ReadTexture(thumb.GetTextureId(), 128, 64);
    ASSERT_EQ(texels.size(), 128u * 64u);
    for (int j = 0; j < 60; j += 7)
        for (int i = 0; i < 80; i += 3) {
            const bvtest::Rgba t = texels[size_t(j) * 128 + i];
            const u16 p = picture[size_t(4 * j) * kW + 4 * i];
            // Mesa widens by repeating the top bits.
            const u32 r5 = p >> 11, g6 = (p >> 5) & 63;
            // A red of 31 widens to 248 | 7 = 255.
            EXPECT_EQ(t.r, u8((r5 << 3) | (r5 >> 2)));
            EXPECT_EQ(t.g, u8((g6 << 2) | (g6 >> 4)));
        }
}

TEST_F(CanvasTest, AShortThumbnailFileLeavesTheRestBlack)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    const std::string path = dir / "short";
    TempDir::WriteFile(path, std::string(100, '\xFF'));  // 50 white pixels
    bv::GLTexture thumb(TF::eRGB);
    ASSERT_TRUE(c->LoadThumbnail(path, thumb));
    const std::vector<bvtest::Rgba> texels = bvtest::ReadTexture(thumb.GetTextureId(), 128, 64);
    ASSERT_EQ(texels.size(), 128u * 64u);
    for (int k = 0; k < 80 * 60; ++k) {
        // Thumbnail sample k lies at row k / 80, column k % 80 of the 128-wide texture.
        const bvtest::Rgba t = texels[size_t(k / 80) * 128 + k % 80];
        ASSERT_EQ(t.r, k < 50 ? 255 : 0) << k;
    }
}

TEST_F(CanvasTest, Format0WritesNoThumbnailButStillUploads)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGBA4444Counted32);
    // A fill changes only the buffer; the thumbnail's upload shows it.
    c->FloodFill(bv::Vector2(Fixed(0), Fixed(0)), Vector3(Fixed(1), Fixed(1), Fixed(1)));
    const std::string path = dir / "thumb";
    // Format 0 reports success yet writes no file.
    EXPECT_TRUE(c->SaveThumbnail(path));
    EXPECT_FALSE(TempDir::Exists(path));
    ReadBack(*c);
    // The upload carried the fill into the texture: white and opaque in all 32 bits.
    EXPECT_EQ(c->GetStoredPixel(200, 100), 0xFFFFFFFFu);
    bv::GLTexture thumb(TF::eRGB);
    EXPECT_TRUE(c->LoadThumbnail(path, thumb));
    // In format 0, loading with no file returns true and leaves the texture without an id.
    EXPECT_EQ(thumb.GetTextureId(), 0u);
}

TEST_F(CanvasTest, UnopenablePathsReturnFalseWithOneLine)
{
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    // A path under folders that do not exist.
    const std::string nowhere = dir / "no/such/folder/file";
    device::ClearDebugLines();
    EXPECT_FALSE(c->Save(nowhere));
    // Each failure logs a line naming the path.
    EXPECT_TRUE(HasLine("CANVAS: [" + nowhere + "] picture not saved"));
    device::ClearDebugLines();
    EXPECT_FALSE(c->SaveThumbnail(nowhere));
    EXPECT_TRUE(HasLine("CANVAS: [" + nowhere + "] thumbnail not saved"));
    device::ClearDebugLines();
    bv::GLTexture thumb(TF::eRGB);
    EXPECT_FALSE(c->LoadThumbnail(nowhere, thumb));
    EXPECT_TRUE(HasLine("CANVAS: [" + nowhere + "] thumbnail not found"));
    // A failed load leaves the texture without an id.
    EXPECT_EQ(thumb.GetTextureId(), 0u);
    EXPECT_FALSE(c->Load(nowhere));
    EXPECT_FALSE(c->IsSaved(nowhere));
}

TEST_F(CanvasTest, SetDrawTextureLoadsFromTheTextureFolders)
{
    bvtest::DeviceTree tree;
    // The registry is created for the texture lookup and destroyed at the end of the test.
    bv::PathRegistry::Create();
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    // Unknown name: nothing changes, and the textured line draws nothing
    // but white with the empty brush.
    c->SetDrawTexture("Missing");
    bvtest::PlainTextureBuilder brush;
    // Pixel format 3, with each 16-bit value 0x001F stored low byte first, which is blue in
    // RGB565.
    brush.pixelFormat = 3;
    brush.width = 8;
    brush.height = 8;
    brush.pixels.assign(8 * 8 * 2, 0);
    for (size_t i = 0; i < 64; ++i) {
        brush.pixels[i * 2] = 0x1F;  // blue
        brush.pixels[i * 2 + 1] = 0;
    }
    ::mkdir(tree.Title("Textures").c_str(), 0777);
    // Written into the title's Textures folder, which is created first.
    brush.WriteTo(tree.Title("Textures") + "/Brush.tex");
    c->SetDrawTexture("Brush");
    c->BeginPaint();
    c->Clear(Vector3(), Fixed(1));
    c->DrawTexturedLine(V(Fixed(20), Fixed(20)), V(Fixed(200), Fixed(100)), Fixed(10), Fixed(1), false);
    c->EndPaint();
    c->CaptureBuffer();
    // The line crosses x = 100 at about y = 55.6, so (100, 55) lies inside its width of 10 and
    // takes the brush's blue; (300, 200) is off the line and stays black.
    EXPECT_EQ(c->GetStoredPixel(100, 55), 0x001Fu);
    EXPECT_EQ(c->GetStoredPixel(300, 200), 0u);
    bv::PathRegistry::Destroy();
}

// --- Saving under faults -------------------------------------------------------

// A small canvas, so every byte offset of its save can fail in turn.
class CanvasFaultTest : public CanvasTest {
protected:
    // 8 x 4 pixels make a 128-byte picture, small enough for the sweep to fail at every byte.
    static constexpr u32 kSmallW = 8, kSmallH = 4;
    // Old and new contents of the picture's size, told apart by their tag.
    std::string Pic(char tag) const { return bvtest::TaggedRecord(tag, kSmallW * kSmallH * 4); }
};

TEST_F(CanvasFaultTest, APictureIsNeverHalfSaved)
{
    const std::string path = dir / "picture";
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565, kSmallW, kSmallH);
    ASSERT_EQ(c->GetBufferWidth() * c->GetBufferHeight(), kSmallW * kSmallH);
    const u32 bytes = kSmallW * kSmallH * 4;
    // Each case from the sweep arms a set of file faults before the save; FileFaultsReport then
    // says which of them fired.
    for (const bvtest::FileFaultCase& f : bvtest::FileFaultSweep(path, bytes, 1)) {
        SCOPED_TRACE(f.what);
        const std::string oldPic = Pic('o'), newPic = Pic('n');
        TempDir::WriteFile(path, oldPic);
        TempDir::WriteFile(dir / "src", newPic);
        // The new picture is loaded so Save has something other than the file's contents to write.
        ASSERT_TRUE(c->Load(dir / "src"));
        device::SetFileFaults(f.faults);
        const bool saved = c->Save(path);
        const device::FileFaultsSeen seen = device::FileFaultsReport();
        device::ClearFileFaults();
        const std::string now = TempDir::ReadFile(path);
        // Whatever the fault, the file holds the whole old picture or the whole new one.
        ASSERT_TRUE(now == oldPic || now == newPic);
        // Save reports success exactly when the new picture landed.
        EXPECT_EQ(saved, now == newPic);
        if (bvtest::FailingFaultFired(f.faults, seen)) {
            EXPECT_FALSE(saved);
        }
        // No atomic write is left open after the save returns, whether it failed or not.
        EXPECT_TRUE(device::OpenAtomicWrites().empty());
    }
}

TEST_F(CanvasFaultTest, AThumbnailIsNeverHalfSaved)
{
    const std::string path = dir / "thumb";
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565, 16, 8);
    // A 16 x 8 canvas samples to 4 x 2 pixels of two bytes: 16 bytes.
    const u32 bytes = 4 * 2 * 2;
    const std::string oldThumb = bvtest::TaggedRecord('o', bytes);
    for (const bvtest::FileFaultCase& f : bvtest::FileFaultSweep(path, bytes, 1)) {
        SCOPED_TRACE(f.what);
        TempDir::WriteFile(path, oldThumb);
        device::SetFileFaults(f.faults);
        const bool saved = c->SaveThumbnail(path);
        const device::FileFaultsSeen seen = device::FileFaultsReport();
        device::ClearFileFaults();
        const std::string now = TempDir::ReadFile(path);
        // The canvas was never painted, so a new thumbnail is all zero bytes.
        ASSERT_TRUE(now == oldThumb || now == std::string(bytes, '\0'));
        EXPECT_EQ(saved, now != oldThumb);
        if (bvtest::FailingFaultFired(f.faults, seen)) {
            EXPECT_FALSE(saved);
        }
        EXPECT_TRUE(device::OpenAtomicWrites().empty());
    }
}

// --- Gallery -----------------------------------------------------------------

// A binary PPM's size and pixel bytes; false when it is not one.
bool ReadPpm(const std::string& file, int& w, int& h, std::string& pixels)
{
    int max = 0, used = 0;
    // Whitespace in the format also matches the newlines; %n records where the header stops, and
    // the maximum must be 255.
    if (std::sscanf(file.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3 || max != 255)
        return false;
    // Skips the single whitespace byte after the maximum.
    pixels = file.substr(size_t(used) + 1);
    // Exactly three bytes a pixel must follow.
    return pixels.size() == size_t(w) * h * 3;
}

TEST_F(CanvasTest, GalleryGetsTheRgbBytesOfTheBuffer)
{
    bvtest::DeviceTree tree;
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    c->BeginPaint();
    c->Clear(Vector3(Fixed(1), Fixed(1), Fixed(1)), Fixed(1));
    c->EndPaint();
    device::ClearDebugLines();
    ASSERT_TRUE(c->SaveToGallery(true));
    const std::vector<device::GallerySave> saves = device::GallerySaves();
    ASSERT_EQ(saves.size(), 1u);
    const device::GallerySave& s = saves[0];
    EXPECT_EQ(s.path, device::GalleryFolder() + "/Picture0001.ppm");
    EXPECT_EQ(s.width, 320u);
    EXPECT_EQ(s.height, 240u);
    // Three bytes a pixel: 320 x 3 = 960.
    EXPECT_EQ(s.bytesPerRow, 960u);
    EXPECT_EQ(s.format, 4u);
    EXPECT_EQ(s.contentType, 3u);
    EXPECT_EQ(s.name, "");
    EXPECT_TRUE(s.flag);
    EXPECT_TRUE(HasLine("Canvas::SaveToGallery() path:" + s.path));

    int w = 0, h = 0;
    std::string pixels;
    ASSERT_TRUE(ReadPpm(TempDir::ReadFile(s.path), w, h, pixels));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    // The white clear gives 255 in every byte.
    EXPECT_EQ(pixels, std::string(size_t(320) * 240 * 3, '\xFF'));
    // A second reader, Python's, where the machine has it (exit 127: none).
    // Debian's own interpreter first: a version manager's shim starts slowly.
    const std::string python = TempDir::Exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string script =
        python + " -c \"import sys; d=open(sys.argv[1],'rb').read(); h=d.split(b'\\n',3); "
        "assert h[0]==b'P6' and h[1]==b'320 240' and h[2]==b'255'; p=h[3]; "
        "assert len(p)==320*240*3 and p==bytes([255])*len(p)\" " +
        s.path + " 2>/dev/null";
    const int status = std::system(script.c_str());
    // An exit of 127 means no interpreter was found, so the check is skipped; any other status but
    // 0 means the script's assertions failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 127) {
        EXPECT_EQ(status, 0);
    }
}

TEST_F(CanvasTest, GalleryBytesAreTheFlooredProducts)
{
    bvtest::DeviceTree tree;
    // 128/255 as 16.16 times 255 is just under 128.
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGBA4444Counted32);
    // Red byte 128, green 255, blue 1 and alpha 255.
    const u32 pixel = (128u << 24) | (255u << 16) | (1u << 8) | 0xFF;
    std::string file(size_t(kW) * kH * 4, '\0');
    for (size_t i = 0; i < size_t(kW) * kH; ++i)
        std::memcpy(&file[i * 4], &pixel, 4);  // little-endian words
    TempDir::WriteFile(dir / "pic", file);
    ASSERT_TRUE(c->Load(dir / "pic"));
    ASSERT_TRUE(c->SaveToGallery(false));
    int w = 0, h = 0;
    std::string pixels;
    ASSERT_TRUE(ReadPpm(TempDir::ReadFile(device::GallerySaves().back().path), w, h, pixels));
    // 128 becomes 127 after the floor.
    EXPECT_EQ(u8(pixels[0]), 127);
    EXPECT_EQ(u8(pixels[1]), 255);
    EXPECT_EQ(u8(pixels[2]), 0);  // 1/255 times 255 truncates too
}

TEST_F(CanvasTest, GalleryFailureIsReported)
{
    bvtest::DeviceTree tree;
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565);
    // The device's gallery save is made to fail.
    device::SetGallerySaveFails(true);
    device::ClearDebugLines();
    EXPECT_FALSE(c->SaveToGallery(false));
    EXPECT_TRUE(HasLine("Canvas::SaveToGallery() failed"));
    // No file is left in the gallery folder.
    EXPECT_TRUE(TempDir::List(device::GalleryFolder()).empty());
}

// The gallery's file is written whole or not at all: after any fault there is
// no picture or a complete one, and the path says which.
TEST_F(CanvasFaultTest, AGalleryPictureIsNeverHalfSaved)
{
    bvtest::DeviceTree tree;
    std::unique_ptr<Canvas> c = MakeCanvas(PF::eRGB565, kSmallW, kSmallH);
    // Header for the 8 x 4 picture.
    const std::string header = "P6\n8 4\n255\n";
    // 11 header bytes plus 8 x 4 x 3 = 96 pixel bytes.
    const u32 bytes = u32(header.size()) + kSmallW * kSmallH * 3;
    for (const bvtest::FileFaultCase& f : bvtest::FileFaultSweep("", bytes, 1)) {
        SCOPED_TRACE(f.what);
        device::SetFileFaults(f.faults);
        const bool saved = c->SaveToGallery(false);
        const device::FileFaultsSeen seen = device::FileFaultsReport();
        device::ClearFileFaults();
        // The gallery record's path is empty when nothing was saved.
        const std::string path = device::GallerySaves().back().path;
        const std::vector<std::string> files = TempDir::List(device::GalleryFolder());
        EXPECT_EQ(saved, !path.empty());
        if (bvtest::FailingFaultFired(f.faults, seen)) {
            EXPECT_FALSE(saved);
        }
        if (saved) {
            ASSERT_EQ(files.size(), 1u);
            // An unpainted canvas exports black pixels after the header.
            EXPECT_EQ(TempDir::ReadFile(path), header + std::string(kSmallW * kSmallH * 3, '\0'));
            // Removed so the next case starts with an empty gallery folder.
            std::remove(path.c_str());
        } else {
            EXPECT_TRUE(files.empty());
        }
        EXPECT_TRUE(device::OpenAtomicWrites().empty());
    }
}

}  // namespace
