#pragma once
// The framework's title object: owns the life cycle of the engine
// singletons and runs the frame. A title derives from it; the application
// object calls Enter once, then per frame HandleInput, Update, Draw and
// Throttle in that order, and Leave once at the end. Enter creates the
// engine services in a fixed order, opens the full-screen transition in the
// top window list and registers the framework's debug settings; Leave shuts
// them down in another fixed order. A derived title creates its own
// singletons after this Enter and destroys them before this Leave.
//
// Developer aids work only while the platform reports cheats enabled:
// hot-keys and stylus corners that open the debug-settings scene or dump
// fonts and textures, the statistics lines of the debug overlay, and an
// accelerometer simulator turned with the D-pad and shoulders while Hint is
// held. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/SettingChangedNotifier.h"
#include "engine/foundation/Types.h"
#include "engine/graphics/Profiler.h"

#include <string>

namespace bvfw {

class Title {
public:
    /// Stylus hold (ms) beyond which a release in a bottom corner is a hot-key.
    static constexpr bv::u32 kCornerHoldMs = 3000;
    /// Size of the corner areas, virtual pixels.
    static constexpr bv::s32 kCornerSize = 15;
    /// A frame delta above this is a stall, not a frame.
    static constexpr bv::u32 kMaxFrameMs = 1000;

    Title();
    /// Destroys none of the singletons (Leave's business).
    virtual ~Title();
    Title(const Title&) = delete;
    Title& operator=(const Title&) = delete;

    virtual void Enter();
    virtual void HandleInput();
    /// Returns the frame time in ms handed to the services this frame.
    virtual bv::u32 Update();
    virtual void Draw();
    /// With "Throttle Framerate" on, sleeps out the rest of the frame period.
    virtual void Throttle();
    virtual void Leave();
    /// Asks the scene manager for the debug-settings scene (3); nothing when
    /// it is already current.
    virtual void ShowSettingsScene();
    /// Queues the enabled statistics lines on the debug overlay.
    virtual void PrintStatistics();
    virtual void RegisterSettings();

    /// Where a frame left the title: reported to the platform after each
    /// Draw, so automation can tell a round that can no longer end.
    struct FrameStatus {
        bv::u32 sceneId = 0;
        /// No input reaches the title's windows.
        bool inputLocked = false;
        bool cutScene = false;
    };
    /// Here: the scene manager's scene id; locked without a current scene,
    /// during a fade and while the scene is paused or locks its input; a
    /// cut-scene while the scene is a NisScene. A title adds its own locks.
    virtual FrameStatus GetFrameStatus();

    /// The auto-orientation notifier's callback: the main screen follows the
    /// setting "Auto orientation". Context and name are not used.
    static void SettingAutoOrientationChanged(void* context, const char* settingName);

    bv::u32 GetFrameRate() const { return m_frameRate; }
    bv::Fixed GetSimulatorAngleX() const { return m_simAngleX; }
    bv::Fixed GetSimulatorAngleY() const { return m_simAngleY; }
    bv::Fixed GetSimulatorAngleZ() const { return m_simAngleZ; }

protected:
    /// The platform's developer-cheats flag, asked afresh on every call.
    static bool AreCheatsEnabled();

    /// Host ms at the end of the last throttled frame; 0: none yet.
    bv::u32 m_lastThrottleTime;
    std::string m_audioFolder;
    /// One sample per frame, HandleInput to HandleInput.
    bv::Profiler m_frameProfiler;
    /// Frames per second over the last 20 frames.
    bv::u32 m_frameRate;
    /// Orientation of the simulated device, degrees in [0, 360).
    bv::Fixed m_simAngleX;
    bv::Fixed m_simAngleY;
    bv::Fixed m_simAngleZ;
    /// Registered with "Auto orientation".
    bv::SettingChangedNotifier m_autoOrientationNotifier;

private:
    /// Platform half: hands the status to the device (allocates nothing).
    static void ReportFrameStatus(const FrameStatus& status);
    void RunAccelerometerSimulator(bv::u32 held);
    void DrawOrientationGizmo();
};

}  // namespace bvfw
