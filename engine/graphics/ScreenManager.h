#pragma once
// The singleton that brings up the display through the platform's OpenGL ES
// configuration, owns the screens (exactly one here, screen 0, 320 x 240),
// selects the viewport and presents frames. Created at start-up after the game
// host and before the settings registry; destroyed at exit. Everything that
// needs the screen asks the manager for screen 0.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/Screen.h"
#include "engine/platform/ScreenManager_pf.h"

namespace bv {

class ScreenManager : public ScreenManager_pf {
public:
    /// Does nothing when the manager exists; otherwise constructs it and
    /// calls Initialize, after which GL calls draw to the display.
    static void Create();
    /// Destroys the manager if any, then (always) the OpenGL wrapper.
    static void Destroy();
    /// Both return the instance (null when there is none).
    static ScreenManager* Get() { return sm_pInstance; }
    static ScreenManager* GetPtr() { return sm_pInstance; }
    /// Screen 0 of the manager; null when there is no manager or it is not
    /// initialised.
    static Screen* GetMainScreen() { return sm_pInstance != nullptr ? sm_pInstance->GetScreen(0) : nullptr; }

    /// Screen `index` (only 0 exists once initialised); null otherwise.
    Screen* GetScreen(u32 index = 0) { return index < m_screenCount ? &m_screens[index] : nullptr; }
    const Screen* GetScreen(u32 index = 0) const { return index < m_screenCount ? &m_screens[index] : nullptr; }
    u32 GetScreenCount() const { return m_screenCount; }

    /// Creates the GL configuration and the OpenGL wrapper, sets the swap
    /// interval to 1 and sets up screen 0. The texture bind cache and the
    /// sprite batches' GL state start empty, as the new context does.
    void Initialize();
    /// Viewport (0, 0, 320, 240); the id is not used.
    void SetActiveScreen(u32 screenId);
    /// Presents the frame (eglSwapBuffers); the id is not used.
    void SwapBuffers(u32 screenId);
    /// Screen 0, with the local position equal to the global one; always true.
    bool GlobalToScreen(const Vector2& global, Screen*& screen, Vector2& local);

    static ScreenManager* sm_pInstance;

private:
    ScreenManager();
    ~ScreenManager();

    u32 m_screenCount;
};

}  // namespace bv
