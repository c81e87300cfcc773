#pragma once
// The full-screen window that hides scene changes. One instance
// (sm_pInstance), created by the framework title at start-up and kept open in
// the window manager's top list, so it draws over everything. Two modes:
//
// - Fader mode, the one in use: a fade to black (FadeOut) or from black
//   (FadeIn) over a number of milliseconds of the game host's clock, drawn by
//   an embedded bv::Fader. Each request holds the picture at its starting
//   level for the first five updates; the level still follows the clock, so
//   the fade ends at the requested time or at the sixth update, whichever
//   comes later.
// - Model mode: one sequence of the mesh model loaded at start-up
//   ("ScreenTransition.mmd"), played once, textured with a copy of the screen
//   (Capture) whose opacity falls over time. Set up at start-up; nothing in
//   the title starts it.
//
// A model that is missing, unreadable or without a "ScreenCapture" material
// leaves model mode unavailable; fades work as usual. Game thread only, with
// the GL context current for Initialize, Draw and Capture.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/graphics/Fader.h"
#include "engine/graphics/Window.h"
#include "engine/3d/ModelRenderer.h"
#include "framework/platform/ScreenTransition_pf.h"

#include <memory>
#include <string>

namespace bv {
class MaterialInstance;
class ModelInstance;
}  // namespace bv

namespace bvfw {

class ScreenTransition : public ScreenTransition_pf, public bv::Window {
    BV_RTTI_NAMED(ScreenTransition, bv::Window, "ScreenTransition")

public:
    /// Updates a new request waits before it advances.
    static constexpr bv::u32 kStartupFrames = 5;

    /// Makes the instance and sets up the model (a path; empty: none) unless
    /// one exists. The caller opens the window.
    static void Create(const std::string& modelName);
    /// Deletes the instance, if any, and clears sm_pInstance.
    static void Destroy();
    static ScreenTransition* sm_pInstance;

    ScreenTransition();
    /// Cleanup, then the renderer, name and fader go.
    ~ScreenTransition() override;

    /// Fader mode; the fader fades to opaque black (out) or to clear (in)
    /// over ms (0: at once), counted from this call.
    void FadeOut(bv::u16 ms);
    void FadeIn(bv::u16 ms);
    /// Fader mode: the fade is complete. Model mode: the model's sequence ended.
    bool IsTransitionComplete() const;
    /// Fader mode: a fade runs or the screen is left not clear. Model mode:
    /// the sequence has not ended.
    bool IsFadedOrTransitioning() const;

    /// Advances the running fade or model sequence, after the start-up frames.
    void Update(bv::u32 ms) override;
    void Draw() override;

    /// Sets up model mode from the model file at that path (empty: nothing).
    void Initialize(const std::string& modelName);
    /// Releases what Initialize set up.
    void Cleanup();
    /// Starts model mode: plays the sequence once while the capture's
    /// opacity falls by speed per ms. Without a model only the start-up
    /// frames are marked passed.
    void Play(const std::string& sequenceName, bv::Fixed speed);
    /// Copies the screen into the capture texture (platform half). Nothing
    /// without a capture material.
    void Capture();

    const bv::Fader& GetFader() const { return m_fader; }
    bv::u32 GetFrameCounter() const { return m_frameCounter; }
    bool IsFaderMode() const { return m_bFaderMode; }
    bool IsCaptured() const { return m_bCaptured; }
    const std::string& GetModelName() const { return m_modelName; }
    /// Null when no model is loaded.
    bv::ModelInstance* GetModelInstance() const { return m_pModelInstance; }
    bv::ModelRenderer& GetModelRenderer() { return m_renderer; }
    /// Null when the model has no "ScreenCapture" material (or no model).
    bv::MaterialInstance* GetCaptureMaterial() const { return m_pCaptureMaterial; }
    bv::u32 GetCaptureWidth() const { return m_captureWidth; }
    bv::u32 GetCaptureHeight() const { return m_captureHeight; }
    /// The capture texture's initial image; null without a model name.
    const bv::u16* GetCaptureBuffer() const { return m_pCaptureBuffer.get(); }

    /// tw for a screen side of w pixels: w when a power of two, else the next
    /// power of two above it; 0 from 32768 on.
    static bv::u32 TextureSide(bv::u32 w);

private:
    bv::u32 m_startupFrames;
    bv::u32 m_frameCounter;
    bv::Fader m_fader;
    std::string m_modelName;
    /// Owned.
    bv::ModelInstance* m_pModelInstance;
    bv::ModelRenderer m_renderer;
    /// The renderer's; null without one.
    bv::MaterialInstance* m_pCaptureMaterial;
    bv::u32 m_captureWidth;
    bv::u32 m_captureHeight;
    std::unique_ptr<bv::u16[]> m_pCaptureBuffer;
    bool m_bCaptured;
    bool m_bFaderMode;
    /// Opacity lost per millisecond in model mode.
    bv::Fixed m_fadeSpeed;
};

}  // namespace bvfw
