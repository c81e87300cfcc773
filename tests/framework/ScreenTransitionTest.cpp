// The screen transition on Mesa's llvmpipe under the virtual clock: fades
// over their start-up frames, read back from the frame buffer; the model set
// up from a mesh model file; the screen copy; model mode; the fade item.

#include "framework/FaderSeqItem.h"
#include "framework/ScreenTransition.h"
#include "framework/Sequencer.h"

#include "engine/3d/Material.h"
#include "engine/3d/MaterialInstance.h"
#include "engine/3d/ModelInstance.h"
#include "engine/3d/ModelManager.h"
#include "engine/foundation/GameHost.h"
#include "engine/graphics/ScreenManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GLFixture.h"
#include "tests/support/MeshModelBuilder.h"
#include "tests/support/TempDir.h"

#include "device/DeviceControl.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using bvfw::ScreenTransition;

class ScreenTransitionTest : public bvtest::DisplayTest {
protected:
    void SetUp() override
    {
        bvtest::DisplayTest::SetUp();
        bv::ModelManager::Create();
    }
    void TearDown() override
    {
        ScreenTransition::Destroy();
        bv::ModelManager::Destroy();
        bvtest::DisplayTest::TearDown();
    }

    // A model of two triangles: material 0 "Plain", material 1 "ScreenCapture"
    // (without the latter when capture is false); sequence "Idle" of three
    // key frames at 24 per second, not looping.
    std::string WriteModel(bool capture)
    {
        bvtest::MeshModelBuilder b = bvtest::MeshModelBuilder::Simple(4, 3);
        if (capture) {
            b.materials.push_back(bvtest::MeshModelBuilder::MakeMaterial("ScreenCapture"));
            bvtest::MeshModelBuilder::SubMesh second;
            second.material = 1;
            second.triangles.push_back(b.meshes[0].subMeshes[0].triangles.back());
            b.meshes[0].subMeshes[0].triangles.pop_back();
            b.meshes[0].subMeshes.push_back(second);
        }
        const std::string path = dir_ / (capture ? "ScreenTransition.mmd" : "NoCapture.mmd");
        b.WriteTo(path);
        return path;
    }

    // One frame of the title: the clock moves, the host ticks, the window updates.
    void Frame(ScreenTransition& t, bv::u32 ms = 33)
    {
        device::AdvanceClock(ms);
        bv::GameHost::s_pGameHost->Update();
        t.Update(ms);
    }

    // White screen, the transition drawn over it, the centre pixel read back.
    bvtest::Rgba DrawOverWhite(ScreenTransition& t)
    {
        glViewport(0, 0, 320, 240);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        t.Draw();
        return bvtest::ReadPixel(160, 120);
    }

    bvtest::TempDir dir_;
};

// 5-6-5 keeps 5 bits of red and blue: one step is about 8 of 255.
void ExpectGrey(const bvtest::Rgba& p, double level)
{
    const double expected = 255.0 * level;
    EXPECT_NEAR(p.r, expected, 9.0);
    EXPECT_NEAR(p.g, expected, 5.0);
    EXPECT_NEAR(p.b, expected, 9.0);
}

TEST_F(ScreenTransitionTest, FadeOutHoldsForFiveUpdatesThenFollowsTheClock)
{
    ScreenTransition::Create("");
    ScreenTransition& t = *ScreenTransition::sm_pInstance;
    t.FadeOut(500);
    EXPECT_FALSE(t.IsTransitionComplete());
    EXPECT_TRUE(t.IsFadedOrTransitioning());
    for (int frame = 1; frame <= 5; ++frame) {
        Frame(t);
        EXPECT_EQ(0, t.GetFader().GetLevel().raw) << "frame " << frame;
        EXPECT_EQ(bv::u32(frame), t.GetFrameCounter());
    }
    ExpectGrey(DrawOverWhite(t), 1.0);
    bool midChecked = false;
    int frame = 5;
    while (!t.IsTransitionComplete() && frame < 100) {
        Frame(t);
        ++frame;
        const bv::u32 elapsed = 33u * frame;
        if (elapsed < 500) {
            // The level is the share of the 500 ms passed since the request.
            EXPECT_NEAR(t.GetFader().GetLevel().ToFloat(), elapsed / 500.0, 0.001) << elapsed << " ms";
            if (!midChecked && elapsed >= 250) {
                // About half way: the white shows through at about half.
                ExpectGrey(DrawOverWhite(t), 1.0 - t.GetFader().GetLevel().ToFloat());
                midChecked = true;
            }
        }
    }
    EXPECT_TRUE(midChecked);
    EXPECT_EQ(16, frame);  // the first update at least 500 ms after the request: 528 ms
    EXPECT_EQ(bv::Fixed(1), t.GetFader().GetLevel());
    EXPECT_TRUE(t.IsFadedOrTransitioning());
    ExpectGrey(DrawOverWhite(t), 0.0);
}

TEST_F(ScreenTransitionTest, FadingAllocatesNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    ScreenTransition::Create(WriteModel(true));
    ScreenTransition& t = *ScreenTransition::sm_pInstance;
    // Mesa builds its pipeline on the first draw of the quad; the counter
    // leaves Mesa's allocations out, but each one costs it a stack walk.
    t.FadeOut(0);
    t.Draw();
    t.FadeIn(0);
    t.FadeOut(500);
    int allocations = 0;
    {
        bvtest::AllocationCounter counter;
        while (!t.IsTransitionComplete())
            Frame(t);
        t.Draw();
        t.FadeIn(300);
        while (!t.IsTransitionComplete())
            Frame(t);
        t.Draw();
        allocations = counter.Count();
    }
    EXPECT_EQ(0, allocations);
}

TEST_F(ScreenTransitionTest, InstantFadesAndWhatEachLeavesOnScreen)
{
    ScreenTransition::Create("");
    ScreenTransition& t = *ScreenTransition::sm_pInstance;
    EXPECT_FALSE(t.IsFadedOrTransitioning());
    ExpectGrey(DrawOverWhite(t), 1.0);

    t.FadeOut(0);
    EXPECT_TRUE(t.IsTransitionComplete());
    EXPECT_TRUE(t.IsFadedOrTransitioning());  // left black
    ExpectGrey(DrawOverWhite(t), 0.0);
    for (int i = 0; i < 10; ++i)
        Frame(t);
    EXPECT_TRUE(t.IsFadedOrTransitioning());
    ExpectGrey(DrawOverWhite(t), 0.0);

    // A fade-in draws the quad until it completes.
    t.FadeIn(200);
    for (int i = 0; i < 5; ++i)
        Frame(t);
    ExpectGrey(DrawOverWhite(t), 0.0);
    Frame(t);
    ExpectGrey(DrawOverWhite(t), 1.0 - t.GetFader().GetLevel().ToFloat());
    while (!t.IsTransitionComplete())
        Frame(t);
    EXPECT_FALSE(t.IsFadedOrTransitioning());
    ExpectGrey(DrawOverWhite(t), 1.0);

    t.FadeOut(0);
    t.FadeIn(0);
    EXPECT_FALSE(t.IsFadedOrTransitioning());
    ExpectGrey(DrawOverWhite(t), 1.0);
}

TEST_F(ScreenTransitionTest, WindowTakesTheScreenAndItsSize)
{
    ScreenTransition::Create("");
    ScreenTransition& t = *ScreenTransition::sm_pInstance;
    EXPECT_EQ(bv::ScreenManager::GetMainScreen(), t.GetScreen());
    EXPECT_EQ(bv::Vector2(bv::Fixed(320), bv::Fixed(240)), t.GetSize());
    EXPECT_TRUE(t.GetVisible());
    EXPECT_EQ(bv::u32(bv::Window::eClosed), t.GetWindowState());
    EXPECT_STREQ("ScreenTransition", t.GetTypeInfo()->name);
    EXPECT_EQ(&bv::Window::typeInfo, t.GetTypeInfo()->parent);
    // A second Create changes nothing.
    ScreenTransition::Create(WriteModel(true));
    EXPECT_EQ(&t, ScreenTransition::sm_pInstance);
    EXPECT_EQ(nullptr, t.GetModelInstance());
}

TEST_F(ScreenTransitionTest, WithoutAModelPlayOnlyPassesTheStartupFrames)
{
    const std::string missing = dir_ / "Missing.mmd";
    const std::string garbage = dir_ / "Garbage.mmd";
    bvtest::TempDir::WriteFile(garbage, std::string("BV3DMESH and then nothing sensible at all"));
    for (const std::string& name : {std::string(), missing, garbage}) {
        SCOPED_TRACE(name);
        device::ClearDebugLines();
        ScreenTransition::Create(name);
        if (!name.empty()) {
            // One line for the file, from the model loader, and no more.
            const std::vector<std::string> lines = device::DebugLines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
        }
        ScreenTransition& t = *ScreenTransition::sm_pInstance;
        EXPECT_EQ(nullptr, t.GetModelInstance());
        EXPECT_EQ(nullptr, t.GetCaptureMaterial());
        t.FadeOut(100);
        t.Play("Idle", bv::Fixed(1));
        EXPECT_TRUE(t.IsFaderMode());
        EXPECT_EQ(ScreenTransition::kStartupFrames, t.GetFrameCounter());
        t.Capture();
        EXPECT_FALSE(t.IsCaptured());
        // The fade still runs, without the start-up frames.
        Frame(t, 150);
        EXPECT_TRUE(t.IsTransitionComplete());
        ScreenTransition::Destroy();
    }
}

TEST_F(ScreenTransitionTest, ModelSetUpForThe320By240Screen)
{
    ScreenTransition::Create(WriteModel(true));
    ScreenTransition& t = *ScreenTransition::sm_pInstance;
    ASSERT_NE(nullptr, t.GetModelInstance());
    ASSERT_NE(nullptr, t.GetCaptureMaterial());
    EXPECT_EQ(320u, t.GetCaptureWidth());
    EXPECT_EQ(240u, t.GetCaptureHeight());

    const bv::Material* m0 = t.GetModelInstance()->GetMaterial(0);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(bv::Fixed(1), m0->diffuse[c]);
    EXPECT_EQ(0, m0->vertexColours);
    EXPECT_EQ(1, m0->alphaTest);

    const bv::Material* capture = t.GetCaptureMaterial()->GetMaterial();
    EXPECT_EQ(bv::Fixed(0.625), capture->textureScale[0]);
    EXPECT_EQ(bv::Fixed(-0.9375), capture->textureScale[1]);
    EXPECT_EQ(bv::Fixed(0), capture->textureOffset[0]);
    EXPECT_EQ(bv::Fixed(-0.0625), capture->textureOffset[1]);

    const bv::Vector3 expected(bv::Fixed(160), bv::Fixed(120), bv::Fixed(640));
    EXPECT_EQ(expected, t.GetModelInstance()->GetPosition());
    EXPECT_FALSE(t.GetModelRenderer().m_bLighting);
    EXPECT_FALSE(t.GetModelRenderer().m_bCullFaces);
    EXPECT_FALSE(t.GetModelRenderer().m_bDepthTest);

    // A black 512 x 256 texture of 5-6-5 pixels.
    const bv::GLTexture& texture = t.GetCaptureMaterial()->GetTexture();
    EXPECT_EQ(512, texture.GetWidth());
    EXPECT_EQ(256, texture.GetHeight());
    EXPECT_EQ(GLenum(GL_RGB), texture.GetGLFormat());
    const std::vector<bvtest::Rgba> texels = bvtest::ReadTexture(texture.GetTextureId(), 512, 256);
    ASSERT_EQ(512u * 256u, texels.size());
    for (const bvtest::Rgba& p : texels)
        ASSERT_TRUE(p.r == 0 && p.g == 0 && p.b == 0);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    t.Cleanup();
    EXPECT_EQ(nullptr, t.GetModelInstance());
    EXPECT_EQ(nullptr, t.GetCaptureBuffer());
    EXPECT_TRUE(t.GetModelName().empty());
    EXPECT_EQ(nullptr, bv::ModelManager::sm_pInstance->GetModel(WriteModel(true)));  // unloaded
}

TEST_F(ScreenTransitionTest, TextureSidesArePowersOfTwo)
{
    const bv::u32 cases[][2] = {{320, 512}, {240, 256}, {256, 256}, {1, 1}, {3, 4}, {32767, 32768},
                                {32768, 32768}, {40000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], ScreenTransition::TextureSide(c[0])) << c[0];
}

TEST_F(ScreenTransitionTest, CaptureCopiesTheScreenIntoTheSameTexels)
{
    ScreenTransition::Create(WriteModel(true));
    ScreenTransition& t = *ScreenTransition::sm_pInstance;
    ASSERT_NE(nullptr, t.GetCaptureMaterial());

    // A frame where every pixel differs from its neighbours in any direction:
    // a 5-6-5 texture of value x + 320 y drawn texel for pixel.
    std::vector<bv::u16> pattern(512 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x)
            pattern[y * 512 + x] = bv::u16(x + 320 * y);
    GLuint source = 0;
    glGenTextures(1, &source);
    glBindTexture(GL_TEXTURE_2D, source);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 512, 256, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, pattern.data());
    glViewport(0, 0, 320, 240);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(0, 320 << 16, 0, 240 << 16, -(1 << 16), 1 << 16);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor4x(1 << 16, 1 << 16, 1 << 16, 1 << 16);
    const GLshort quad[] = {0, 0, 512, 0, 0, 256, 512, 256};
    const GLshort uv[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_SHORT, 0, quad);
    glTexCoordPointer(2, GL_SHORT, 0, uv);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &source);

    t.Capture();
    EXPECT_TRUE(t.IsCaptured());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    const std::vector<bvtest::Rgba> screen = bvtest::ReadFrameBuffer();  // top row first
    const std::vector<bvtest::Rgba> texels =
        bvtest::ReadTexture(t.GetCaptureMaterial()->GetTexture().GetTextureId(), 512, 256);
    ASSERT_EQ(320u * 240u, screen.size());
    ASSERT_EQ(512u * 256u, texels.size());
    // Texel (x, y) holds frame-buffer pixel (x, y), both counted from the
    // bottom; beyond the screen the texture stays black.
    int wrong = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            const bvtest::Rgba& got = texels[y * 512 + x];
            bvtest::Rgba want = {0, 0, 0, 255};
            if (x < 320 && y < 240)
                want = screen[(239 - y) * 320 + x];
            if (got.r != want.r || got.g != want.g || got.b != want.b) {
                if (++wrong <= 5)
                    ADD_FAILURE() << "texel (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(0, wrong);
    // The pattern really is distinct: a one-line shift would show.
    EXPECT_FALSE(screen[0].r == screen[320].r && screen[0].g == screen[320].g && screen[0].b == screen[320].b);
}

TEST_F(ScreenTransitionTest, ModelModePlaysOnceWhileTheCaptureFades)
{
    ScreenTransition::Create(WriteModel(true));
    ScreenTransition& t = *ScreenTransition::sm_pInstance;
    bv::Material* capture = const_cast<bv::Material*>(t.GetCaptureMaterial()->GetMaterial());
    capture->diffuse[3] = bv::Fixed(0.25);
    // 0.001 of full opacity per ms.
    t.Play("Idle", bv::Fixed::FromRaw(65));
    EXPECT_FALSE(t.IsFaderMode());
    EXPECT_EQ(bv::Fixed(1), capture->diffuse[3]);
    EXPECT_FALSE(t.GetModelInstance()->m_bLoop);
    EXPECT_FALSE(t.IsTransitionComplete());
    EXPECT_TRUE(t.IsFadedOrTransitioning());
    for (int i = 0; i < 5; ++i)
        Frame(t);
    EXPECT_EQ(bv::Fixed(1), capture->diffuse[3]);
    Frame(t, 10);
    EXPECT_EQ(bv::Fixed(1).raw - 650, capture->diffuse[3].raw);
    // Drawn while it plays, without a GL error.
    DrawOverWhite(t);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    int frames = 0;
    while (!t.IsTransitionComplete() && frames < 100) {
        Frame(t, 200);
        ++frames;
        EXPECT_GE(capture->diffuse[3].raw, 0);
    }
    EXPECT_LT(frames, 100);
    EXPECT_FALSE(t.IsFadedOrTransitioning());
    ExpectGrey(DrawOverWhite(t), 1.0);  // ended: nothing drawn

    // A fade returns to fader mode.
    t.FadeOut(0);
    EXPECT_TRUE(t.IsFaderMode());
    ExpectGrey(DrawOverWhite(t), 0.0);
}

TEST_F(ScreenTransitionTest, ModelWithoutACaptureMaterialStillPlays)
{
    ScreenTransition::Create(WriteModel(false));
    ScreenTransition& t = *ScreenTransition::sm_pInstance;
    ASSERT_NE(nullptr, t.GetModelInstance());
    EXPECT_EQ(nullptr, t.GetCaptureMaterial());
    t.Capture();
    EXPECT_FALSE(t.IsCaptured());
    t.Play("Idle", bv::Fixed(1));
    EXPECT_FALSE(t.IsFaderMode());
    int frames = 0;
    while (!t.IsTransitionComplete() && frames < 100) {
        Frame(t, 100);
        ++frames;
    }
    EXPECT_LT(frames, 100);
}

TEST_F(ScreenTransitionTest, FadeItemRunsUntilTheTransitionIsComplete)
{
    ScreenTransition::Create("");
    ScreenTransition& t = *ScreenTransition::sm_pInstance;
    bvfw::Sequencer s;
    s.AppendItem(new bvfw::FaderSeqItem(500, 0, false));
    s.AppendItem(new bvfw::FaderSeqItem(0, 0, true));
    // The title's order: scripts run, then the windows update.
    int frames = 0;
    bool completeBefore = false;
    while (!s.IsEmpty() && frames < 100) {
        device::AdvanceClock(33);
        bv::GameHost::s_pGameHost->Update();
        s.Update(33);
        if (s.HasSeqID(0) == 1) {
            // The fade-out item ended in the frame after the fade completed.
            EXPECT_TRUE(completeBefore);
            break;
        }
        t.Update(33);
        completeBefore = t.IsTransitionComplete();
        ++frames;
    }
    EXPECT_TRUE(t.IsFadedOrTransitioning());
    s.Update(33);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(t.IsFadedOrTransitioning());
}

}  // namespace
