/*
 * Shows a full-screen cover in one of two modes, selected by m_bFaderMode. FadeOut and FadeIn
 * choose fader mode; Play chooses model mode and can only do so when a model is loaded. Update
 * holds each request for m_startupFrames updates. After that it either steps the fader, or lowers
 * the capture material's opacity and animates the renderer. Draw sets a projection for whichever
 * mode is active. Initialize loads the model and sizes a zeroed capture texture up to power-of-two
 * sides. It sets the material's texture scale and offset so that only the screen-sized corner
 * shows. Cleanup releases these in reverse order.
 */
#include "framework/ScreenTransition.h"

#include "engine/3d/Material.h"
#include "engine/3d/MaterialInstance.h"
#include "engine/3d/ModelInstance.h"
#include "engine/3d/ModelManager.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <new>

namespace bvfw {

namespace {

// A frame time turned into 16.16 must not wrap negative after a long stall.
const bv::u32 kMaxFixedMs = 32767;

}  // namespace

ScreenTransition* ScreenTransition::sm_pInstance = nullptr;

void ScreenTransition::Create(const std::string& modelName)
{
    // A second Create keeps the existing instance and ignores the new model name.
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new ScreenTransition();
    sm_pInstance->Initialize(modelName);
}

void ScreenTransition::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

ScreenTransition::ScreenTransition()
    : m_startupFrames(kStartupFrames),
      m_frameCounter(0),
      m_pModelInstance(nullptr),
      m_pCaptureMaterial(nullptr),
      m_captureWidth(0),
      m_captureHeight(0),
      m_bCaptured(false),
      m_bFaderMode(true)
{
    SetScreen(bv::ScreenManager::GetMainScreen());
}

ScreenTransition::~ScreenTransition()
{
    Cleanup();
}

void ScreenTransition::FadeOut(bv::u16 ms)
{
    m_bFaderMode = true;
    // Resetting the counter starts the start-up hold again for each new request.
    m_frameCounter = 0;
    m_fader.FadeOut(ms);
}

void ScreenTransition::FadeIn(bv::u16 ms)
{
    m_bFaderMode = true;
    m_frameCounter = 0;
    m_fader.FadeIn(ms);
}

bool ScreenTransition::IsTransitionComplete() const
{
    if (m_bFaderMode)
        return m_fader.IsFadeComplete();
    // Only Play enters model mode, and it does so only after checking that a model exists.
    return m_pModelInstance->IsAnimEnded();
}

bool ScreenTransition::IsFadedOrTransitioning() const
{
    // A completed fade-out still counts, because its level stays non-zero.
    if (m_bFaderMode)
        return !m_fader.IsFadeComplete() || m_fader.GetLevel().raw != 0;
    return !m_pModelInstance->IsAnimEnded();
}

void ScreenTransition::Update(bv::u32 ms)
{
    if (IsTransitionComplete())
        return;
    // During the hold neither the fader nor the model is stepped.
    if (m_frameCounter < m_startupFrames) {
        ++m_frameCounter;
        return;
    }
    if (m_bFaderMode) {
        m_fader.Update(ms);
        return;
    }
    if (m_pCaptureMaterial != nullptr && m_pCaptureMaterial->GetMaterial() != nullptr) {
        bv::Fixed& alpha = const_cast<bv::Material*>(m_pCaptureMaterial->GetMaterial())->diffuse[3];
        // Example: speed 0.002 per ms at 16 ms a frame takes 0.032 each frame, so full opacity
        // reaches 0 after about 500 ms, where the clamp holds it.
        alpha -= m_fadeSpeed * bv::Fixed(std::min(ms, kMaxFixedMs));
        if (alpha.raw < 0)
            alpha = bv::Fixed();
    }
    m_renderer.Update(ms);
}

void ScreenTransition::Draw()
{
    if (m_bFaderMode) {
        // Cleared after a completed fade-in: nothing to cover.
        if (m_fader.GetTarget().raw == 0 && m_fader.IsFadeComplete())
            return;
        bv::ApplyOrthographicProjection(static_cast<const bv::Window*>(this), bv::Fixed(0), bv::Fixed(-1000));
        m_fader.Draw();
        return;
    }
    if (m_pModelInstance->IsAnimEnded())
        return;
    const bv::Vector2 size = GetSize();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Left 0, right width, bottom height, top 0: the origin is top-left and y grows downward, in
    // screen pixels.
    glOrthox(0, size.x.raw, size.y.raw, 0, 0, bv::Fixed(-1000).raw);
    glMatrixMode(GL_MODELVIEW);
    m_renderer.Draw();
}

bv::u32 ScreenTransition::TextureSide(bv::u32 w)
{
    // Examples: 512 stays 512, 640 becomes 1024, and 0 fails the first test and leaves the loop at
    // 1.
    if (w != 0 && (w & (w - 1)) == 0)
        return w;
    // Sides are later narrowed to u16 for the texture upload, so anything above 32768 could not be
    // stored.
    if (w >= 32768)
        return 0;
    bv::u32 side = 1;
    while (side < w)
        side <<= 1;
    return side;
}

void ScreenTransition::Initialize(const std::string& modelName)
{
    // Run first, so calling it again, including with an empty name, releases the previous model.
    Cleanup();
    if (modelName.empty())
        return;
    m_modelName = modelName;

    const bv::Screen* screen = bv::ScreenManager::GetMainScreen();
    const bv::u32 w = screen != nullptr ? bv::u32(screen->GetVirtualRectWidth().ToInt()) : 0u;
    const bv::u32 h = screen != nullptr ? bv::u32(screen->GetVirtualRectHeight().ToInt()) : 0u;
    m_captureWidth = w;
    m_captureHeight = h;
    const bv::u32 tw = TextureSide(w);
    const bv::u32 th = TextureSide(h);
    // Value-initialised, so the image is black; with nothrow it is null on failure, and the
    // texture setup below is then skipped.
    m_pCaptureBuffer.reset(new (std::nothrow) bv::u16[size_t(tw) * th]());

    bv::ModelManager* models = bv::ModelManager::sm_pInstance;
    bv::ModelFile* file = nullptr;
    if (models != nullptr) {
        models->Load(modelName, 0);
        file = models->GetModel(modelName);
    }
    if (file == nullptr) {
        // The transition still fades; only model mode is unavailable. A
        // model that failed to load has been named with its fault already.
        if (models == nullptr)
            bv::AutomationPrintf("TRANSITION: [%s] no model manager; fades only", modelName.c_str());
        return;
    }
    m_pModelInstance = new bv::ModelInstance(file);
    // Material 0 is forced to opaque white without vertex colours, so the texture shows unchanged.
    if (bv::Material* m = file->GetMaterial(0)) {
        for (bv::Fixed& c : m->diffuse)
            c = bv::Fixed(1);
        m->vertexColours = 0;
        m->alphaTest = 1;
    }

    m_renderer.AddModel(m_pModelInstance);
    // The model is drawn as a flat overlay, so lighting, culling and depth testing are off.
    m_renderer.m_bLighting = false;
    m_renderer.m_bCullFaces = false;
    m_renderer.m_bDepthTest = false;

    m_pCaptureMaterial = m_renderer.GetMaterialInstance(bv::HashString("ScreenCapture"));
    if (m_pCaptureMaterial != nullptr && m_pCaptureMaterial->GetMaterial() != nullptr) {
        // The record lives in the loaded model's image, which is ours to set.
        bv::Material* m = const_cast<bv::Material*>(m_pCaptureMaterial->GetMaterial());
        // The screen copy fills the first w columns and h rows of the texture.
        m->textureScale[0] = bv::Fixed(w) / bv::Fixed(tw);
        m->textureScale[1] = -(bv::Fixed(h) / bv::Fixed(th));
        m->textureOffset[0] = bv::Fixed(0);
        m->textureOffset[1] = -(bv::Fixed(th - h) / bv::Fixed(th));
    } else {
        bv::AutomationPrintf("TRANSITION: [%s] no ScreenCapture material", modelName.c_str());
        // Cleared, so every later capture step is skipped.
        m_pCaptureMaterial = nullptr;
    }

    // Centred on the screen at a depth of twice its longer side: 800x480 gives (400, 240, 1600).
    m_pModelInstance->SetPosition(bv::Vector3(bv::Fixed(w) / bv::Fixed(2), bv::Fixed(h) / bv::Fixed(2),
                                              bv::Fixed(2 * std::max(w, h))));

    if (m_pCaptureMaterial != nullptr && m_pCaptureBuffer != nullptr) {
        // 5-6-5 like the frame buffer, which has no alpha to copy.
        bv::GLTexture& texture = m_pCaptureMaterial->GetTexture();
        texture.Free();
        texture.Initialize(bv::TextureFormat::eRGB);
        texture.Allocate();
        // Uploads the blank buffer at the padded power-of-two size, which defines the texture's
        // dimensions.
        texture.Update(bv::u16(tw), bv::u16(th), bv::PixelFormat::eRGB565, m_pCaptureBuffer.get());
    }
}

void ScreenTransition::Cleanup()
{
    if (m_pModelInstance != nullptr) {
        // Removed from the renderer before deletion, and the file is read before the instance
        // goes; UnLoad still needs m_modelName, which is cleared only at the end.
        m_renderer.RemoveModel(m_pModelInstance);
        bv::ModelFile* file = m_pModelInstance->GetModelFile();
        delete m_pModelInstance;
        m_pModelInstance = nullptr;
        m_pCaptureMaterial = nullptr;
        if (bv::ModelManager::sm_pInstance != nullptr) {
            bv::ModelManager::sm_pInstance->ReleaseModel(file);
            bv::ModelManager::sm_pInstance->UnLoad(m_modelName);
        }
    }
    m_pCaptureBuffer.reset();
    m_bCaptured = false;
    m_modelName.clear();
}

void ScreenTransition::Play(const std::string& sequenceName, bv::Fixed speed)
{
    if (m_pModelInstance == nullptr) {
        // Without a model the mode is unchanged, and only the start-up hold is cut short for the
        // current fade.
        m_frameCounter = m_startupFrames;
        return;
    }
    m_fadeSpeed = speed;
    m_frameCounter = 0;
    m_bFaderMode = false;
    if (m_pCaptureMaterial != nullptr && m_pCaptureMaterial->GetMaterial() != nullptr)
        const_cast<bv::Material*>(m_pCaptureMaterial->GetMaterial())->diffuse[3] = bv::Fixed(1);
    m_pModelInstance->Play(bv::HashString(sequenceName.c_str()), 0);
    // With looping off the sequence ends, which is what IsTransitionComplete waits for.
    m_pModelInstance->m_bLoop = false;
}

}  // namespace bvfw
