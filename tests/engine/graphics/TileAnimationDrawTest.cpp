/*
 * Draws TileAnimations built with AnimFileBuilder and checks the framebuffer pixel by pixel,
 * comparing colours only to 5-6-5 precision. Clear paints green, so any pixel a tile did not cover
 * reads green. The tests cover every storage kind and pixel format, colour modulation and alpha,
 * flip, scale and rotation about the anchor, and depth order between animations and between
 * layers. They also check that the immediate draw matches the batched one, hit-testing, the UV
 * inset and the streamed frame holders' read and upload counts. The rest cover offscreen
 * unloading, recovery from a damaged block, and allocation-free steady frames.
 */
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/CartAnimFrame.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/StreamedMemoryAnimFrame.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AnimFixture.h"

#include <GLES/gl.h>

#include <cstdlib>
#include <memory>

using bv::Fixed;
using bv::HashString;
using bv::TileAnimation;
using bv::Vector2;
using bv::Vector3;
using bvtest::AnimFileBuilder;
using bvtest::Rgba;

namespace {

const uint32_t kIdle = HashString("Idle");
const AnimFileBuilder::Colour kRed = {255, 0, 0, 255};
const AnimFileBuilder::Colour kBlue = {0, 0, 255, 255};
const AnimFileBuilder::Colour kWhite = {255, 255, 255, 255};
// Fully transparent, so the green background shows where this tile sits.
const AnimFileBuilder::Colour kClear = {255, 255, 255, 0};

class TileAnimationDrawTest : public bvtest::AnimTest {
protected:
    // Clears to green (no tile colour of these tests is green).
    static void Clear()
    {
        UsePixelProjection();
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Draws through a temporary engine and removes the animation before the engine is destroyed.
    static void DrawOne(TileAnimation& a)
    {
        bv::AnimationEngine engine;
        engine.AddAnimation(&a);
        engine.Draw();
        engine.RemoveAnimation(&a);
    }
};

bool Is(const Rgba& p, int r, int g, int b)
{
    // The display is 5-6-5: compare the top bits only.
    return (p.r >> 3) == (r >> 3) && (p.g >> 2) == (g >> 2) && (p.b >> 3) == (b >> 3);
}

::testing::AssertionResult PixelIs(int x, int y, int r, int g, int b)
{
    // Returns an assertion result, so a failure reports the pixel's actual colour next to the
    // expected one.
    const Rgba p = bvtest::ReadPixel(x, y);
    if (Is(p, r, g, b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(p.r) << ", " << int(p.g)
                                         << ", " << int(p.b) << "), expected (" << r << ", " << g << ", " << b << ")";
}

// Three tiles in a row: red, blue, transparent; a second frame all blue.
AnimFileBuilder ThreeTiles(uint8_t format, uint8_t storage)
{
    AnimFileBuilder b;
    b.pixelFormat = format;
    b.storage = storage;
    auto& idle = b.AddSequence("Idle");
    auto& f0 = idle.AddFrame();
    f0.AddTile(0, 0, 0, kRed);
    f0.AddTile(0, 16, 0, kBlue);
    f0.AddTile(0, 32, 0, kClear);
    auto& f1 = idle.AddFrame();
    f1.AddTile(0, 0, 0, kBlue);
    idle.AddRect("_bounds", 0, 0, 48, 16);
    return b;
}

TEST_F(TileAnimationDrawTest, EveryStorageKindAndPixelFormatDrawsItsTiles)
{
    // Every listed pixel format is tried with resident storage and with streamed storage, the
    // latter both from file and in memory.
    for (uint8_t storage : {AnimFileBuilder::kResident, AnimFileBuilder::kStreamed})
        for (bool inMemory : {false, true})
            for (uint8_t format : {1, 3, 4, 5, 20, 21, 22, 40, 41, 42}) {
                // The resident kind is only run with inMemory false.
                if (storage == AnimFileBuilder::kResident && inMemory)
                    continue;
                SCOPED_TRACE(::testing::Message() << "storage " << int(storage) << " in memory " << inMemory
                                                  << " format " << int(format));
                Write(ThreeTiles(format, storage), "Tiles");
                bv::TileAnimData data("Tiles", inMemory, false);
                TileAnimation a(&data);
                a.Play(kIdle);
                // At (100, 50) the red tile covers x 100..115, blue x 116..131 and the clear tile
                // x 132..147, all on y 50..65.
                a.SetPosition(Fixed(100), Fixed(50), Fixed(10));
                Clear();
                DrawOne(a);
                // Luminance-alpha shows red as white (luminance 255) and blue as black.
                const bool la = format == 42;
                EXPECT_TRUE(PixelIs(108, 58, 255, la ? 255 : 0, la ? 255 : 0));
                EXPECT_TRUE(PixelIs(124, 58, 0, 0, la ? 0 : 255));
                EXPECT_TRUE(PixelIs(140, 58, 0, 255, 0));
                // Just left of the quads, then just below them: both must stay green.
                EXPECT_TRUE(PixelIs(99, 58, 0, 255, 0));
                EXPECT_TRUE(PixelIs(108, 66, 0, 255, 0));
                // Tile edges: the quads cover exactly x 100..147, y 50..65.
                EXPECT_TRUE(PixelIs(100, 50, 255, la ? 255 : 0, la ? 255 : 0));
                EXPECT_TRUE(PixelIs(115, 65, 255, la ? 255 : 0, la ? 255 : 0));

                // Now frame 1 shows: its blue tile sits where red was, and x 124 is bare.
                a.Update(100);
                Clear();
                DrawOne(a);
                EXPECT_TRUE(PixelIs(108, 58, 0, 0, la ? 0 : 255));
                EXPECT_TRUE(PixelIs(124, 58, 0, 255, 0));
            }
}

TEST_F(TileAnimationDrawTest, ModulationColourIsClampedToBytes)
{
    AnimFileBuilder b;
    b.AddSequence("Idle").AddFrames(1, 32, 32, kWhite).AddRect("_bounds", 0, 0, 32, 32);
    Write(b, "White");
    bv::TileAnimData data("White", false, false);
    TileAnimation a(&data);
    a.Play(kIdle);
    a.SetPosition(Fixed(10), Fixed(10), Fixed(1));
    // Red 2 clamps to 255, green -1 clamps to 0, and blue 0.5 gives 127.
    a.SetModulationColor(Vector3(Fixed(2), Fixed(-1), Fixed(0.5)));
    Clear();
    // Repaints black over Clear's green, so a green channel of 0 is meaningful.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawOne(a);
    const Rgba p = bvtest::ReadPixel(20, 20);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    // 127 through the 5-bit blue channel.
    EXPECT_EQ(p.b >> 3, 127 >> 3);

    // Alpha 0 draws nothing and counts nothing.
    a.SetAlpha(Fixed());
    glClear(GL_COLOR_BUFFER_BIT);
    // Reset so the count covers only the next draw.
    stat_num_draw = 0;
    DrawOne(a);
    EXPECT_TRUE(PixelIs(20, 20, 0, 0, 0));
    EXPECT_EQ(stat_num_draw, 0u);
}

TEST_F(TileAnimationDrawTest, HFlipMirrorsAboutTheAnchorPoint)
{
    AnimFileBuilder b;
    auto& idle = b.AddSequence("Idle");
    idle.AddFrame().AddTile(0, 0, 0, kRed);
    idle.AddPoint("Origin", 0, 0).AddRect("_bounds", 0, 0, 16, 16);
    Write(b, "Flag");
    bv::TileAnimData data("Flag", false, false);
    TileAnimation a(&data);
    a.Play(kIdle);
    a.SetAnchor(HashString("Origin"));
    // The anchor "Origin" is the tile's top-left corner, so the flip mirrors the tile to the left
    // of x 100.
    a.SetPosition(Fixed(100), Fixed(50), Fixed(1));
    a.SetHFlip(true);
    Clear();
    DrawOne(a);
    // Flipped, the tile covers x 84..99; x 83 and x 100 stay green.
    EXPECT_TRUE(PixelIs(84, 55, 255, 0, 0));
    EXPECT_TRUE(PixelIs(99, 55, 255, 0, 0));
    EXPECT_TRUE(PixelIs(83, 55, 0, 255, 0));
    EXPECT_TRUE(PixelIs(100, 55, 0, 255, 0));
}

TEST_F(TileAnimationDrawTest, ImmediateDrawTakesTheMostNegativeAnchorAndLayerDepth)
{
    AnimFileBuilder b;
    // Edge values: the smallest int32 layer depth and an anchor x of -32768. Only the GL error
    // state is checked after the immediate and billboarded draws.
    b.AddLayer("Main", INT32_MIN);
    auto& idle = b.AddSequence("Idle");
    idle.AddFrame().AddTile(0, 0, 0, kRed);
    idle.AddPoint("Origin", -32768, 0);
    Write(b, "Edge");
    bv::TileAnimData data("Edge", false, false);
    TileAnimation a(&data);
    a.Play(kIdle);
    a.SetAnchor(HashString("Origin"));
    Clear();
    a.Draw();
    a.DrawBillboarded();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TileAnimationDrawTest, ScaleAndQuarterTurnAboutTheAnchor)
{
    AnimFileBuilder b;
    auto& idle = b.AddSequence("Idle");
    auto& f = idle.AddFrame();
    f.AddTile(0, 0, 0, kRed);
    f.AddTile(0, 16, 0, kBlue);
    idle.AddPoint("Origin", 0, 0).AddRect("_bounds", 0, 0, 32, 16);
    Write(b, "Bar");
    bv::TileAnimData data("Bar", false, false);
    TileAnimation a(&data);
    a.Play(kIdle);
    a.SetAnchor(HashString("Origin"));
    a.SetPosition(Fixed(100), Fixed(100), Fixed(1));
    // Doubled: red covers x 100..131, blue 132..163.
    a.SetScale(Fixed(2));
    Clear();
    DrawOne(a);
    EXPECT_TRUE(PixelIs(130, 120, 255, 0, 0));
    EXPECT_TRUE(PixelIs(133, 120, 0, 0, 255));
    // At scale 2 the tiles span y 100..131, so y 132 is already green.
    EXPECT_TRUE(PixelIs(100, 132, 0, 255, 0));
    // A quarter turn (y down: +90 turns x toward -y) stands the bar upward.
    a.SetScale(Fixed(1));
    a.SetZRotation(Fixed(90));
    Clear();
    DrawOne(a);
    // Turned, red rises to y 84..99 and blue to y 68..83, both at x 100..115, with nothing below
    // the anchor at y 104.
    EXPECT_TRUE(PixelIs(108, 92, 255, 0, 0));
    EXPECT_TRUE(PixelIs(108, 76, 0, 0, 255));
    EXPECT_TRUE(PixelIs(108, 104, 0, 255, 0));
}

TEST_F(TileAnimationDrawTest, OverlappingAnimationsDrawInDepthOrder)
{
    AnimFileBuilder red, blue;
    red.AddSequence("Idle").AddFrames(1, 32, 32, kRed).AddRect("_bounds", 0, 0, 32, 32);
    blue.AddSequence("Idle").AddFrames(1, 32, 32, kBlue).AddRect("_bounds", 0, 0, 32, 32);
    Write(red, "Red");
    Write(blue, "Blue");
    bv::TileAnimData redData("Red", false, false);
    bv::TileAnimData blueData("Blue", false, false);
    TileAnimation back(&redData), front(&blueData);
    back.Play(kIdle);
    front.Play(kIdle);
    // The smaller depth (2) is in front: blue wins over the overlap x 60..81, whatever the order
    // of adding; (55, 55) is red only.
    back.SetPosition(Fixed(50), Fixed(50), Fixed(7));
    front.SetPosition(Fixed(60), Fixed(60), Fixed(2));
    for (bool frontFirst : {false, true}) {
        SCOPED_TRACE(frontFirst);
        bv::AnimationEngine engine;
        engine.AddAnimation(frontFirst ? &front : &back);
        engine.AddAnimation(frontFirst ? &back : &front);
        Clear();
        engine.Draw();
        EXPECT_TRUE(PixelIs(70, 70, 0, 0, 255));
        EXPECT_TRUE(PixelIs(55, 55, 255, 0, 0));
    }
    // Equal depths: the one added first is on top.
    front.SetDepth(Fixed(7));
    bv::AnimationEngine engine;
    engine.AddAnimation(&back);
    engine.AddAnimation(&front);
    Clear();
    engine.Draw();
    EXPECT_TRUE(PixelIs(70, 70, 255, 0, 0));
}

TEST_F(TileAnimationDrawTest, LayerSwitchesAndDepthsDecideWhatShows)
{
    AnimFileBuilder b;
    // Each row below sets every control of "Over", so no row depends on the previous one; "Under"
    // must stay enabled throughout.
    b.AddLayer("Under", 0x20000).AddLayer("Over", 0x10000);
    auto& idle = b.AddSequence("Idle");
    auto& f = idle.AddFrame();
    f.AddTile(0, 0, 0, kRed);
    f.AddTile(1, 0, 0, kBlue);
    idle.AddRect("_bounds", 0, 0, 16, 16);
    Write(b, "Layers");
    bv::TileAnimData data("Layers", false, false);
    TileAnimation a(&data);
    a.Play(kIdle);
    a.SetPosition(Fixed(20), Fixed(20), Fixed(5));
    const uint32_t under = HashString("Under"), over = HashString("Over");
    const struct {
        const char* what;
        bool overEnabled;
        Fixed overAlpha;
        Fixed overDepth;
        bool relative;
        int r, b;
    } rows[] = {
        {"over in front", true, Fixed(1), Fixed(1), true, 0, 255},
        {"over disabled", false, Fixed(1), Fixed(1), true, 255, 0},
        {"over transparent", true, Fixed(0), Fixed(1), true, 255, 0},
        {"over moved behind", true, Fixed(1), Fixed(3), true, 255, 0},
        {"absolute layering", true, Fixed(1), Fixed(1), false, 0, 255},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        a.SetLayerEnabled(over, row.overEnabled);
        a.SetLayerAlpha(over, row.overAlpha);
        a.SetLayerDepth(over, row.overDepth);
        a.SetRelativeLayering(row.relative);
        EXPECT_TRUE(a.GetLayerEnabled(under));
        Clear();
        DrawOne(a);
        // Blue means the Over tile showed on top of the Under tile at the same place; red means
        // only Under showed.
        EXPECT_TRUE(PixelIs(28, 28, row.r, 0, row.b));
    }
}

TEST_F(TileAnimationDrawTest, ImmediateDrawMatchesTheBatchAndSplitsLongLayers)
{
    AnimFileBuilder b;
    b.tileWidth = 1;
    b.tileHeight = 1;
    auto& idle = b.AddSequence("Idle");
    // 5000 one-pixel tiles: a 100 x 50 block.
    auto& f = idle.AddFrame();
    for (int i = 0; i < 5000; ++i)
        f.AddTile(0, int16_t(i % 100), int16_t(i / 100), i % 7 == 0 ? kBlue : kRed);
    idle.AddRect("_bounds", 0, 0, 100, 50);
    Write(b, "Many");
    bv::TileAnimData data("Many", false, false);
    TileAnimation a(&data);
    a.Play(kIdle);
    a.SetPosition(Fixed(30), Fixed(40), Fixed(1));
    Clear();
    DrawOne(a);
    const std::vector<Rgba> batched = bvtest::ReadFrameBuffer();

    Clear();
    stat_num_tileanim_draw = 0;
    stat_num_tileanims = 0;
    a.Draw();
    // One animation, yet three tile-animation draws: the 5000-tile layer goes out in three parts.
    EXPECT_EQ(stat_num_tileanim_draw, 3u);
    EXPECT_EQ(stat_num_tileanims, 1u);
    const std::vector<Rgba> immediate = bvtest::ReadFrameBuffer();
    // Batched and immediate frames must agree on every pixel at display precision.
    int differ = 0;
    for (size_t i = 0; i < batched.size(); ++i)
        if (!Is(batched[i], immediate[i].r, immediate[i].g, immediate[i].b))
            ++differ;
    EXPECT_EQ(differ, 0);
    EXPECT_TRUE(PixelIs(30, 40, 0, 0, 255));
    EXPECT_TRUE(PixelIs(31, 40, 255, 0, 0));
    // After the immediate draw, the current GL colour's alpha is back to one and texturing is off.
    GLfixed colour[4] = {};
    glGetFixedv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[3], Fixed::kOne);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(TileAnimationDrawTest, HitTestSeesTilesWhereBoundsSeeTheRectangle)
{
    // An L of three tiles in a 32 x 32 bounds: the bottom-right corner is empty.
    AnimFileBuilder b;
    auto& idle = b.AddSequence("Idle");
    auto& f = idle.AddFrame();
    f.AddTile(0, 0, 0, kRed);
    f.AddTile(0, 16, 0, kRed);
    f.AddTile(0, 0, 16, kRed);
    idle.AddRect("_bounds", 0, 0, 32, 32);
    Write(b, "Ell");
    bv::TileAnimData data("Ell", false, false);
    TileAnimation a(&data);
    a.Play(kIdle);
    a.SetPosition(Fixed(100), Fixed(100), Fixed(1));
    // The corner (126, 126) lies in the empty bottom-right quarter; tile (104, 120) lies in the
    // bottom-left tile, x 100..115, y 116..131.
    const Vector2 corner(Fixed(126), Fixed(126));
    const Vector2 tile(Fixed(104), Fixed(120));
    EXPECT_FALSE(a.HitTest(tile));  // never drawn
    EXPECT_TRUE(a.HitTestBounds(tile));
    Clear();
    DrawOne(a);
    // Only after a draw does HitTest see tiles; bounds testing uses the 32 x 32 rectangle with or
    // without a draw.
    EXPECT_TRUE(a.HitTest(tile));
    EXPECT_FALSE(a.HitTest(corner));
    EXPECT_TRUE(a.HitTestBounds(corner));
    // x 133 is past the bounds' right edge at 131.
    EXPECT_FALSE(a.HitTestBounds(Vector2(Fixed(133), Fixed(100))));

    bv::AnimationEngine engine;
    engine.AddAnimation(&a);
    // True makes the search use bounds, so the corner is found; false uses tiles, and the empty
    // corner finds nothing.
    EXPECT_EQ(engine.FindAnimation(corner, true), &a);
    EXPECT_EQ(engine.FindAnimation(corner, false), nullptr);
    a.SetVisible(false);
    // A hidden animation is still found at one of its tiles.
    EXPECT_EQ(engine.FindAnimation(tile, false), &a);
    engine.RemoveAnimation(&a);
}

TEST_F(TileAnimationDrawTest, UVInsetKeepsSamplesAQuarterTexelInside)
{
    // One 16 x 16 tile whose first texel column is red, the rest blue, drawn
    // eight times wide: the inset moves the red/blue edge from pixel 6 to 4.
    AnimFileBuilder b;
    auto& idle = b.AddSequence("Idle");
    AnimFileBuilder::Tile& t = idle.AddFrame().AddTile(0, 0, 0, kBlue);
    t.texels.assign(16 * 16, kBlue);
    for (int y = 0; y < 16; ++y)
        t.texels[size_t(y) * 16] = kRed;
    idle.AddRect("_bounds", 0, 0, 16, 16);
    Write(b, "Edge");
    bv::TileAnimData data("Edge", false, false);
    TileAnimation a(&data);
    a.Play(kIdle);
    a.SetPosition(Fixed(10), Fixed(10), Fixed(1));
    a.SetHScale(Fixed(8));
    for (bool inset : {true, false}) {
        SCOPED_TRACE(inset);
        // The flag is switched directly between passes over the same animation.
        a.m_bUVInset = inset;
        Clear();
        DrawOne(a);
        // With the tile eight times wide, pixel 13 stays red and pixel 16 stays blue either way;
        // only pixels 14 and 15 change with the inset.
        EXPECT_TRUE(PixelIs(13, 20, 255, 0, 0));
        EXPECT_TRUE(PixelIs(14, 20, inset ? 0 : 255, 0, inset ? 255 : 0));
        EXPECT_TRUE(PixelIs(15, 20, inset ? 0 : 255, 0, inset ? 255 : 0));
        EXPECT_TRUE(PixelIs(16, 20, 0, 0, 255));
    }
}

// Counts what the streamed holder reads and uploads.
template <typename Holder>
struct Counting : Holder {
    // Counts each read and upload, then forwards to the wrapped holder, so its behaviour is
    // unchanged.
    explicit Counting(bv::TileAnimData* d) : Holder(d) {}
    bool LoadToBuffer(uint16_t s, uint16_t f) override
    {
        ++reads;
        return Holder::LoadToBuffer(s, f);
    }
    void UploadTextures() override
    {
        ++uploads;
        Holder::UploadTextures();
    }
    int reads = 0;
    int uploads = 0;
};

TEST_F(TileAnimationDrawTest, StreamedHolderReadsOncePerBlockAndUploadsOncePerFrame)
{
    for (bool inMemory : {false, true})
        for (uint8_t format : {1, 40}) {
            SCOPED_TRACE(::testing::Message() << "in memory " << inMemory << " format " << int(format));
            AnimFileBuilder b = ThreeTiles(format, AnimFileBuilder::kStreamed);
            // Frames 0 and 1 come from ThreeTiles; frames 2 and 3 are added here.
            auto& idle = b.Sequences()[0];
            // Frame 2 shares frame 1's block; frame 3 has no tiles.
            idle.AddFrame().sharesBlockWith = 1;
            idle.AddFrame();
            AnimFileBuilder::Layout layout = Write(b, "Stream");
            bv::TileAnimData data("Stream", inMemory, false);
            std::unique_ptr<bv::CartAnimFrame> holder;
            int* reads;
            int* uploads;
            if (inMemory) {
                // The counters' addresses are taken before the holder takes ownership of the
                // object.
                auto* h = new Counting<bv::StreamedMemoryAnimFrame>(&data);
                reads = &h->reads;
                uploads = &h->uploads;
                holder.reset(h);
            } else {
                auto* h = new Counting<bv::CartAnimFrame>(&data);
                reads = &h->reads;
                uploads = &h->uploads;
                holder.reset(h);
            }
            ASSERT_TRUE(holder->LoadFrame(0, 0));
            ASSERT_TRUE(holder->LoadFrame(0, 0));
            // Loading the same frame twice reads and uploads only once.
            EXPECT_EQ(*reads, 1);
            EXPECT_EQ(*uploads, 1);
            // The texture is as wide as the layout's recorded width for frame 0.
            EXPECT_EQ(holder->GetTexture()->GetWidth(), layout.sequences[0].frameWidth[0]);
            ASSERT_TRUE(holder->LoadFrame(0, 1));
            ASSERT_TRUE(holder->LoadFrame(0, 2));
            // Frame 2 reuses frame 1's block, so there is no second read, but each frame still
            // uploads: 2 reads, 3 uploads.
            EXPECT_EQ(*reads, 2);
            EXPECT_EQ(*uploads, 3);
            // No tiles: no upload, tile sizes 0.
            ASSERT_TRUE(holder->LoadFrame(0, 3));
            EXPECT_EQ(*uploads, 3);
            EXPECT_EQ(holder->GetTileUSize(), Fixed());
            // Unloading frees the texture, so the reload below reads and uploads again, bringing
            // uploads to 4.
            holder->UnloadOffscreenResources();
            EXPECT_EQ(holder->GetTexture()->GetTextureId(), 0u);
            ASSERT_TRUE(holder->LoadFrame(0, 0));
            EXPECT_EQ(*reads, 4);
            EXPECT_EQ(*uploads, 4);
        }
}

TEST_F(TileAnimationDrawTest, OffscreenAnimationUnloadsAndReloadsItsFrame)
{
    Write(ThreeTiles(1, AnimFileBuilder::kStreamed), "Away");
    bv::TileAnimData data("Away", false, false);
    TileAnimation a(&data);
    a.Play(kIdle);
    a.SetPosition(Fixed(100), Fixed(50), Fixed(1));
    bv::AnimationEngine engine;
    engine.AddAnimation(&a);
    Clear();
    engine.Draw();
    EXPECT_NE(a.GetFrameHolder()->GetTexture()->GetTextureId(), 0u);
    // Far off to the left, the engine's draw releases the frame's texture; back onscreen, the
    // frame is reloaded and drawn.
    a.SetPosition(Fixed(-2000), Fixed(50));
    engine.Draw();
    EXPECT_EQ(a.GetFrameHolder()->GetTexture()->GetTextureId(), 0u);
    a.SetPosition(Fixed(100), Fixed(50));
    Clear();
    engine.Draw();
    EXPECT_TRUE(PixelIs(108, 58, 255, 0, 0));
    engine.RemoveAnimation(&a);
}

TEST_F(TileAnimationDrawTest, FailedLoadNeverLeavesAHalfWrittenFrame)
{
    // Frame 1's block is damaged: it fails; frame 0 must come back whole.
    AnimFileBuilder b = ThreeTiles(40, AnimFileBuilder::kStreamed);
    AnimFileBuilder::Bytes anim, tex;
    AnimFileBuilder::Layout layout;
    b.Build(anim, tex, &layout);
    // Every byte of frame 1's stored block from the third onward is flipped; the first two are
    // kept.
    for (uint32_t i = 2; i < layout.sequences[0].storedSize[1]; ++i)
        tex[layout.sequences[0].blockOffset[1] + i] ^= 0xA5;
    bvtest::TempDir::WriteFile(AnimFolder() + "/Torn.anim", anim);
    bvtest::TempDir::WriteFile(AnimFolder() + "/Torn.tex", tex);
    bv::TileAnimData data("Torn", false, false);
    TileAnimation a(&data);
    a.Play(kIdle);
    a.SetPosition(Fixed(100), Fixed(50), Fixed(1));
    Clear();
    DrawOne(a);
    EXPECT_TRUE(PixelIs(108, 58, 255, 0, 0));
    a.Update(100);
    Clear();
    DrawOne(a);
    // The failed frame draws nothing and hits nothing.
    EXPECT_TRUE(PixelIs(108, 58, 0, 255, 0));
    EXPECT_FALSE(a.HitTest(Vector2(Fixed(108), Fixed(58))));
    // Going back to frame 0 must bring back both of its tiles and the hit test.
    a.SetCurrentFrame(0);
    Clear();
    DrawOne(a);
    EXPECT_TRUE(PixelIs(108, 58, 255, 0, 0));
    EXPECT_TRUE(PixelIs(124, 58, 0, 0, 255));
    EXPECT_TRUE(a.HitTest(Vector2(Fixed(108), Fixed(58))));
}

TEST_F(TileAnimationDrawTest, SteadyFramesAllocateNothing)
{
    // Without the hook nothing can be counted, so the test is skipped.
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    const struct {
        const char* name;
        uint8_t format;
        uint8_t storage;
        bool inMemory;
    } kinds[] = {{"Resident", 1, AnimFileBuilder::kResident, false},
                 {"StreamedRaw", 21, AnimFileBuilder::kStreamed, false},
                 {"StreamedZlib", 40, AnimFileBuilder::kStreamed, false},
                 {"InMemoryZlib", 41, AnimFileBuilder::kStreamed, true}};
    // Declared before the engine, so the engine is destroyed before the animations and data it
    // points to.
    std::vector<std::unique_ptr<bv::TileAnimData>> data;
    std::vector<std::unique_ptr<TileAnimation>> anims;
    bv::AnimationEngine engine;
    for (const auto& k : kinds) {
        AnimFileBuilder b;
        b.pixelFormat = k.format;
        b.storage = k.storage;
        auto& idle = b.AddSequence("Idle");
        // Three 32 x 32 red frames, a bounds rect and a callback "Step".
        idle.AddFrames(3, 32, 32, kRed).AddRect("_bounds", 0, 0, 32, 32).AddCallback("Step", {1, 2, 3});
        Write(b, k.name);
        data.emplace_back(new bv::TileAnimData(k.name, k.inMemory, false));
        for (int i = 0; i < 3; ++i) {
            anims.emplace_back(new TileAnimation(data.back().get()));
            TileAnimation& a = *anims.back();
            a.SetLoop(true);
            // Each kind gets three animations that start on frames 0, 1 and 2 and each have their
            // own position, depth and rotation.
            a.Play(kIdle, i);
            a.SetPosition(Fixed(10 + 60 * i), Fixed(10 + 50 * int(data.size())), Fixed(i));
            a.SetZRotation(Fixed(i * 10));
            engine.AddAnimation(&a);
        }
    }
    UsePixelProjection();
    // Warm-up: every frame of every animation shown once.
    for (int i = 0; i < 6; ++i) {
        engine.Update(100);
        engine.Draw();
    }
    int allocations = 0;
    {
        // Counting covers only the twelve steady passes in this scope.
        bvtest::AllocationCounter counter;
        for (int i = 0; i < 12; ++i) {
            engine.Update(100);
            engine.Draw();
        }
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    for (auto& a : anims)
        engine.RemoveAnimation(a.get());
}

}  // namespace
