/*
 * Runs the game's top level. Enter creates the engine singletons, opens the screen transition
 * window and registers settings; Leave shuts them down. Each frame HandleInput advances host and
 * input, lets windows take input unless a transition is fading, then with cheats on reads the
 * first touch and controller 0 for hot-keys that open the settings scene, dump fonts and textures
 * or drive the accelerometer simulator. Update clamps the frame time and feeds it to sound,
 * scenes, windows and the overlay; Draw clears, draws windows, debug text and the gizmo, swaps
 * buffers and reports the frame status. Several engine steps are wrapped in profiler samples.
 */
#include "framework/Title.h"

#include "engine/3d/ModelManager.h"
#include "engine/3d/Quaternion.h"
#include "engine/foundation/DownloadManager.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Trigonometry.h"
#include "engine/foundation/Vector3.h"
#include "engine/foundation/WholePixels.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RenderStats.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Button.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "framework/BadgeManager.h"
#include "framework/NisScene.h"
#include "framework/SceneManager.h"
#include "framework/ScreenTransition.h"
#include "framework/UpdateStats.h"

#include <GLES/gl.h>

namespace bvfw {

namespace {

using bv::Fixed;
using bv::u32;

// When the current stylus touch went down, and how long the last finished
// touch was held (host ms); they live as long as the process.
u32 sSylusTriggerMS = 0;
u32 sSylusHeldMS = 0;

// One sample of a step profiler around a timed engine step.
class StepSample {
public:
    // Starts timing on construction and ends it at scope exit, so a braced block times just the
    // call inside it.
    explicit StepSample(bv::Profiler& p) : m_p(p) { m_p.Start(); }
    ~StepSample() { m_p.End(); }
    StepSample(const StepSample&) = delete;
    StepSample& operator=(const StepSample&) = delete;

private:
    bv::Profiler& m_p;
};

// The enumerators index the profiler array in StepProfiler, so both must keep the same order.
enum Step {
    eGameHostUpdate,
    eInputUpdate,
    eWindowManagerHandleInput,
    eSoundPlayerUpdate,
    eWindowManagerUpdate,
    eWindowManagerClear,
    eWindowManagerDraw,
    eScreenManagerSwapBuffers,
};

// Nothing reads these samples; they are there to look at in a debugger.
bv::Profiler& StepProfiler(Step step)
{
    // Built on first use and kept for the process, one profiler per step.
    static bv::Profiler profilers[] = {
        bv::Profiler("GameHost_Update"),       bv::Profiler("Input_Update"),
        bv::Profiler("WindowManager_HandleInput"), bv::Profiler("SoundPlayer_Update"),
        bv::Profiler("WindowManager_Update"),  bv::Profiler("WindowManager_Clear"),
        bv::Profiler("WindowManager_Draw"),    bv::Profiler("ScreenManager_SwapBuffers"),
    };
    return profilers[step];
}

bool BoolSetting(const char* name)
{
    // With no settings object every setting reads as false.
    return bv::Settings::s_pSettings != nullptr && bv::Settings::s_pSettings->GetBoolValue(name);
}

// The largest 16.16 value below 360.
const Fixed kAngleTop = Fixed::FromRaw((360 << 16) - 1);
// Each held frame turns a simulated angle by 3 degrees.
const Fixed kAngleStep = Fixed(3);

void TurnDown(Fixed& a)
{
    a -= kAngleStep;
    // Keeps the angle in (0, 360]: 2 - 3 = -1 becomes 359, and 3 - 3 = 0 becomes 360.
    while (a <= Fixed(0))
        a += Fixed(360);
}

void TurnUp(Fixed& a)
{
    a += kAngleStep;
    // 358 + 3 = 361 becomes 1; an angle of exactly 360 from TurnDown goes to 363 and then 3.
    while (a > kAngleTop)
        a -= Fixed(360);
}

// Direction bits acting on Y -, Y +, X +, X - per orientation of the main
// screen, so the D-pad turns the simulated device as the screen shows it.
const u32 kSimulatorPad[4][4] = {
    {8, 4, 2, 1},
    {2, 1, 4, 8},
    {1, 2, 8, 4},
    {4, 8, 1, 2},
};

// The gizmo: a slab of eight vertices and three axis lines.
const GLfixed kOne = 0x10000;
const GLfixed kSlab[8 * 3] = {
    -20 * kOne, -20 * kOne, 0,        20 * kOne, -20 * kOne, 0,        -20 * kOne, 20 * kOne, 0,
    20 * kOne,  20 * kOne,  0,        -20 * kOne, -20 * kOne, 5 * kOne, 20 * kOne, -20 * kOne, 5 * kOne,
    -20 * kOne, 20 * kOne,  5 * kOne, 20 * kOne,  20 * kOne,  5 * kOne,
};
const GLubyte kSlabColours[8 * 4] = {
    0, 0, 0, 80, 0, 0, 0, 80, 128, 128, 128, 80, 128, 128, 128, 80,
    192, 192, 192, 80, 192, 192, 192, 80, 255, 255, 255, 80, 255, 255, 255, 80,
};
// 36 indices: twelve triangles, two for each face of the slab.
const GLushort kSlabIndices[36] = {2, 3, 0, 0, 3, 1, 4, 5, 6, 6, 5, 7, 2, 0, 6, 6, 0, 4,
                                   0, 1, 4, 4, 1, 5, 1, 3, 5, 5, 3, 7, 3, 2, 7, 7, 2, 6};
// Each axis is one line from the origin 30 units out along x, y or z.
const GLfixed kAxes[3][6] = {
    {0, 0, 0, 30 * kOne, 0, 0},
    {0, 0, 0, 0, 30 * kOne, 0},
    {0, 0, 0, 0, 0, 30 * kOne},
};
const GLubyte kAxisColours[3][8] = {
    {255, 0, 0, 255, 255, 0, 0, 255},
    {0, 255, 0, 255, 0, 255, 0, 255},
    {0, 0, 255, 255, 0, 0, 255, 255},
};

const bv::Vector3 kWhite(Fixed(1), Fixed(1), Fixed(1));

}  // namespace

// The frame profiler starts idle; HandleInput ends and restarts it each frame.
Title::Title()
    : m_lastThrottleTime(0),
      m_audioFolder("Audio/"),
      m_frameProfiler("Title"),
      m_frameRate(0)
{
    // Handed to the settings in RegisterSettings; the callback ignores the context.
    m_autoOrientationNotifier.context = this;
    m_autoOrientationNotifier.callback = &Title::SettingAutoOrientationChanged;
    m_autoOrientationNotifier.busy = false;
}

Title::~Title() {}

void Title::Enter()
{
    // Singletons exist before anything below uses them: the path registry before the file lookup,
    // the window manager before the transition opens, the sound player before it is initialised,
    // settings before RegisterSettings.
    bv::GameHost::Create();
    bv::PathRegistry::Create();
    bv::ScreenManager::Create();
    bv::Settings::Create();
    bv::WindowManager::Create();
    bv::Input::Create(1);
    bv::FontManager::Create();
    bv::DebugOverlay::Create();
    bv::DownloadManager::Create();
    bv::SoundPlayer::Create(16, false);
    BadgeManager::Create();
    bv::ModelManager::Create();

    std::string transitionPath;
    (void)bv::PathRegistry::FindFile(bv::PathRegistry::sm_pInstance->m_modelPaths, "ScreenTransition.mmd",
                                     transitionPath);
    ScreenTransition::Create(transitionPath);
    bv::WindowManager::sm_pInstance->OpenWindow(ScreenTransition::sm_pInstance, true);

    bv::SoundPlayer::m_pSoundPlayer->Initialize(m_audioFolder);
    RegisterSettings();
    bv::Input::s_pInput->Update(0);
}

void Title::HandleInput()
{
    // The profiler spans from one HandleInput to the next, so its rate is read for the frame just
    // ended before it restarts.
    m_frameProfiler.End();
    m_frameRate = m_frameProfiler.m_rate;
    m_frameProfiler.Start();

    {
        StepSample s(StepProfiler(eGameHostUpdate));
        bv::GameHost::s_pGameHost->Update();
    }
    {
        StepSample s(StepProfiler(eInputUpdate));
        bv::Input::s_pInput->Update(0);
    }
    // While a fade runs or the screen is left black, no window and no
    // hot-key sees input.
    if (ScreenTransition::sm_pInstance != nullptr && ScreenTransition::sm_pInstance->IsFadedOrTransitioning())
        return;
    {
        // Windows see input only after host and input have advanced this frame.
        StepSample s(StepProfiler(eWindowManagerHandleInput));
        bv::WindowManager::sm_pInstance->HandleInput();
    }
    // Everything below is a hot-key, read only when AreCheatsEnabled is true.
    if (!AreCheatsEnabled())
        return;

    const u32 now = bv::GameHost::s_pGameHost->GetCurrentMilliseconds();
    bv::Screen* const screen = bv::ScreenManager::GetMainScreen();
    const bv::Screen::MultiTouchState* touch =
        screen != nullptr && !screen->m_touchStates.empty() ? &screen->m_touchStates[0] : nullptr;
    bool released = false;
    Fixed touchX, touchY;
    if (touch != nullptr) {
        // A press resets the held time and stamps its start; the release measures from that stamp,
        // and unsigned subtraction keeps the length right across a wrap of the ms clock.
        if (touch->triggered) {
            sSylusHeldMS = 0;
            sSylusTriggerMS = now;
        } else if (touch->released) {
            // Only a release sets touchX and touchY; on other frames they stay default-built and
            // go unread, since cornerHold needs released.
            released = true;
            touchX = touch->end.x;
            touchY = touch->end.y;
            sSylusHeldMS = now - sSylusTriggerMS;
        }
    }

    bv::Controller* const pad = bv::Input::s_pInput->GetController(0);
    // With no controller 0 both masks are zero, so no pad hot-key fires.
    const u32 held = pad != nullptr ? pad->held : 0;
    const u32 triggered = pad != nullptr ? pad->triggered : 0;
    const u32 shoulders = bv::Button::eLeftShoulder | bv::Button::eRightShoulder;

    // Hint held with both shoulders opens settings; with fewer shoulders it drives the simulator,
    // where a single shoulder turns the z angle.
    if (BoolSetting("Accelerometer simulator") && (held & bv::Button::eHint) != 0) {
        if ((held & shoulders) == shoulders)
            ShowSettingsScene();
        else
            RunAccelerometerSimulator(held);
    }

    // With no screen the mapping stays default-built and the corner tests run against it.
    bv::Rectangle rect;
    if (screen != nullptr)
        screen->GetVirtualPixelMapping(rect);
    // A release after a touch held longer than kCornerHoldMs, ending within kCornerSize of the
    // mapping's bottom edge.
    const bool cornerHold = released && sSylusHeldMS > kCornerHoldMs && touchY > rect.bottom - Fixed(kCornerSize);

    // Both shoulders held and hint newly pressed opens settings even with the simulator off.
    if ((held & shoulders) == shoulders && (triggered & bv::Button::eHint) != 0) {
        ShowSettingsScene();
        return;
    }
    // A hold in the bottom-right corner opens settings; one in the bottom-left dumps fonts and
    // textures.
    if (cornerHold && touchX > rect.right - Fixed(kCornerSize)) {
        ShowSettingsScene();
        return;
    }
    // With both shoulders held the branch above has already returned, so this needs the right
    // shoulder alone among the two.
    const bool dumpKeys = (held & bv::Button::eRightShoulder) != 0 && (triggered & bv::Button::eHint) != 0;
    if (dumpKeys || (cornerHold && touchX < Fixed(kCornerSize))) {
        if (bv::FontManager::sm_pInstance != nullptr)
            bv::FontManager::sm_pInstance->DumpFonts();
        bv::GLTexture::DumpTextures();
    }
}

void Title::RunAccelerometerSimulator(u32 held)
{
    const bv::Screen* const screen = bv::ScreenManager::GetMainScreen();
    // The low two bits of the main screen's orientation pick the row; without a screen row 0 is
    // used.
    const u32* row = kSimulatorPad[screen != nullptr ? (screen->m_orientation & 3u) : 0u];
    if ((held & row[0]) != 0)
        TurnDown(m_simAngleY);
    if ((held & row[1]) != 0)
        TurnUp(m_simAngleY);
    if ((held & row[2]) != 0)
        TurnUp(m_simAngleX);
    if ((held & row[3]) != 0)
        TurnDown(m_simAngleX);
    if ((held & bv::Button::eRightShoulder) != 0)
        TurnDown(m_simAngleZ);
    if ((held & bv::Button::eLeftShoulder) != 0)
        TurnUp(m_simAngleZ);

    bv::Accelerometer& accelerometer = bv::Input::s_pInput->GetAccelerometer();
    // With a real accelerometer the angles still change and the gizmo shows them, but no event is
    // sent over the real readings.
    if (accelerometer.HasAccelerometer())
        return;
    // Gravity starts as -z and is turned by -Y, then -X, then -Z; with all angles 0 the event
    // carries (0, 0, -1).
    bv::Vector3 v(Fixed(0), Fixed(0), Fixed(-1));
    v = bv::Quaternion(bv::Vector3(Fixed(0), Fixed(1), Fixed(0)), -m_simAngleY).Transform(v);
    v = bv::Quaternion(bv::Vector3(Fixed(1), Fixed(0), Fixed(0)), -m_simAngleX).Transform(v);
    v = bv::Quaternion(bv::Vector3(Fixed(0), Fixed(0), Fixed(1)), -m_simAngleZ).Transform(v);
    // Host seconds as 16.16; wraps like the device's after 32768 s.
    const bv::s64 seconds = (bv::s64(bv::GameHost::s_pGameHost->GetCurrentMilliseconds()) << 16) / 1000;
    accelerometer.FireAccelerometerEvent(bv::AccelerometerState(v.x, v.y, v.z, Fixed::FromRaw(bv::s32(bv::u32(seconds)))));
}

bv::u32 Title::Update()
{
    // The GL counters restart at each Update, so the figures PrintStatistics shows cover the
    // drawing done since.
    stat_num_texture_binds = 0;
    stat_num_triangles = 0;
    stat_num_draw = 0;
    stat_num_tileanim_triangles = 0;
    stat_num_tileanims = 0;
    stat_num_tileanim_draw = 0;

    const bv::GameHost& host = *bv::GameHost::s_pGameHost;
    u32 ms = host.frameDelta;
    // After a stall of more than a second the frame advances by the
    // frames-per-tick count times 1/60 s, whole part: nothing for any count
    // up to 60.
    if (ms > kMaxFrameMs)
        ms = u32((Fixed(u32(host.framesPerTick)) * Fixed::FromRaw(0x444)).ToInt());

    // Sound, scenes, windows, sound manager and overlay each get the same clamped ms; absent
    // singletons other than the window manager are skipped.
    if (bv::SoundPlayer::m_pSoundPlayer != nullptr) {
        StepSample s(StepProfiler(eSoundPlayerUpdate));
        bv::SoundPlayer::m_pSoundPlayer->Update(ms);
    }
    if (SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->Update(ms);
    {
        StepSample s(StepProfiler(eWindowManagerUpdate));
        bv::WindowManager::sm_pInstance->Update(ms);
    }
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->Update(ms);
    if (AreCheatsEnabled() && bv::DebugOverlay::sm_pInstance != nullptr)
        bv::DebugOverlay::sm_pInstance->Update(ms);
    // Returned so the caller works with the same clamped frame time.
    return ms;
}

void Title::Draw()
{
    {
        StepSample s(StepProfiler(eWindowManagerClear));
        bv::WindowManager::sm_pInstance->Clear();
    }
    {
        StepSample s(StepProfiler(eWindowManagerDraw));
        bv::WindowManager::sm_pInstance->Draw();
    }
    // Statistics are added to the overlay before it draws, so they show in the same frame.
    if (AreCheatsEnabled()) {
        PrintStatistics();
        if (bv::DebugOverlay::sm_pInstance != nullptr)
            bv::DebugOverlay::sm_pInstance->Draw();
    }
    // The gizmo goes after windows and overlay, on top of them, and before the swap.
    if (BoolSetting("Accelerometer simulator"))
        DrawOrientationGizmo();
    {
        StepSample s(StepProfiler(eScreenManagerSwapBuffers));
        bv::ScreenManager::GetPtr()->SwapBuffers(0);
    }
    // Status is taken after the swap, from the scene and transition as they stand then.
    ReportFrameStatus(GetFrameStatus());
}

Title::FrameStatus Title::GetFrameStatus()
{
    FrameStatus status;
    SceneManager* const scenes = SceneManager::sm_pInstance;
    bv::Scene* const scene = scenes != nullptr ? scenes->GetScene() : nullptr;
    status.sceneId = scenes != nullptr ? scenes->GetSceneId() : 0;
    const bool fading =
        ScreenTransition::sm_pInstance != nullptr && ScreenTransition::sm_pInstance->IsFadedOrTransitioning();
    // Input counts as locked with no scene, during a fade or black screen, or when the scene is
    // paused or locks input.
    status.inputLocked = scene == nullptr || fading || scene->IsPaused() || scene->IsInputLocked();
    status.cutScene = scene != nullptr && scene->IsA(NisScene::typeInfo);
    return status;
}

void Title::DrawOrientationGizmo()
{
    // Only depth is cleared, so the gizmo draws over the frame without erasing it.
    glClear(GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A 45-degree vertical field: tan 22.5, about 0.414, is the half height at the near plane of
    // 1.0, and the half width is that times the whole-pixel aspect; a 480 by 320 mapping gives
    // aspect 1.5 and half width about 0.62.
    const Fixed t = bv::tan(Fixed(22.5));
    bv::Rectangle rect;
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen())
        screen->GetVirtualPixelMapping(rect);
    const Fixed width = bv::FloorWhole(bv::Abs(rect.right - rect.left));
    const Fixed height = bv::FloorWhole(bv::Abs(rect.bottom - rect.top));
    const Fixed aspect = width / height;
    const Fixed x = aspect * t;
    glFrustumx(-x.raw, x.raw, -t.raw, t.raw, Fixed(1).raw, Fixed(100).raw);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The gizmo sits 80 units in front of the eye, inside the 1-to-100 depth range.
    glTranslatex(0, 0, Fixed(-80).raw);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_BLEND);
    // Rotations in X, Y, Z order about the slab's own axes; the raw 16.16 degrees go straight to
    // GL as GL_FIXED.
    glRotatex(m_simAngleX.raw, kOne, 0, 0);
    glRotatex(m_simAngleY.raw, 0, kOne, 0);
    glRotatex(m_simAngleZ.raw, 0, 0, kOne);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, kSlab);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, kSlabColours);
    glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, kSlabIndices);
    for (int axis = 0; axis < 3; ++axis) {
        glVertexPointer(3, GL_FIXED, 0, kAxes[axis]);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, kAxisColours[axis]);
        glDrawArrays(GL_LINES, 0, 2);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Blending and client states are switched off again; the matrices and shade model are left as
    // set.
    glDisable(GL_BLEND);
}

void Title::Throttle()
{
    if (!BoolSetting("Throttle Framerate"))
        return;
    bv::GameHost& host = *bv::GameHost::s_pGameHost;
    const u32 now = host.GetCurrentMilliseconds();
    // The first throttled frame only stamps the time.
    if (m_lastThrottleTime == 0) {
        m_lastThrottleTime = now;
        return;
    }
    // A whole-ms period: at 60 frames per second 1000 / 60 gives 16, so each frame takes at least
    // 16 ms.
    const u32 period = 1000u / host.targetFrameRate;
    const u32 elapsed = now - m_lastThrottleTime;
    // A frame at or past the period only restamps; otherwise the rest is slept off, 10 ms elapsed
    // sleeping 6, and the stamp is retaken after waking so the next period counts from then.
    if (elapsed >= period) {
        m_lastThrottleTime = now;
        return;
    }
    host.Sleep(period - elapsed);
    m_lastThrottleTime = host.GetCurrentMilliseconds();
}

void Title::Leave()
{
    // The sound player is shut down and the transition window closed while the window manager and
    // player still exist, before any singleton is destroyed.
    bv::SoundPlayer::m_pSoundPlayer->Shutdown();
    bv::WindowManager::sm_pInstance->CloseWindow(ScreenTransition::sm_pInstance);
    BadgeManager::Destroy();
    bv::SoundManager::Destroy();
    bv::SoundPlayer::Destroy();
    bv::DownloadManager::Destroy();
    bv::DebugOverlay::Destroy();
    bv::FontManager::Destroy();
    bv::GameHost::Destroy();
    ScreenTransition::Destroy();
    bv::ModelManager::Destroy();
    bv::WindowManager::Destroy();
    bv::Settings::Destroy();
    bv::ScreenManager::Destroy();
    bv::Input::Destroy();
    bv::PathRegistry::Destroy();
}

void Title::ShowSettingsScene()
{
    SceneManager* const manager = SceneManager::sm_pInstance;
    if (manager == nullptr)
        return;
    // A copy of the scene data is changed and written back before DoneScene, so the quit exit
    // leads to scene 3.
    SceneData data = manager->GetSceneData();
    // Already in scene 3 nothing happens, so a hot-key held over several frames does not end the
    // scene again.
    if (data.id == 3)
        return;
    data.nextScene[ExitReason::eQuit] = 3;
    manager->SetSceneData(data);
    manager->DoneScene(ExitReason::eQuit);
}

void Title::PrintStatistics()
{
    bv::DebugOverlay* const overlay = bv::DebugOverlay::sm_pInstance;
    if (overlay == nullptr)
        return;
    if (BoolSetting("Print FPS")) {
        // Green at 30 fps or more, yellow from 20, white below.
        const bv::Vector3 colour = m_frameRate >= 30   ? bv::Vector3(Fixed(0), Fixed(1), Fixed(0))
                                   : m_frameRate >= 20 ? bv::Vector3(Fixed(1), Fixed(1), Fixed(0))
                                                       : kWhite;
        overlay->AddString(false, colour, "FPS: %u", m_frameRate);
    }
    if (BoolSetting("Print Update Times")) {
        overlay->AddString(false, kWhite, "u.bck(ms): %u", stat_update_background);
        overlay->AddString(false, kWhite, "u.plr(ms): %u", stat_update_player);
        overlay->AddString(false, kWhite, "u.agt(ms): %u", stat_update_agents);
        overlay->AddString(false, kWhite, "u.ani(ms): %u", stat_update_animations);
    }
    if (BoolSetting("Print Textures"))
        bv::GLTexture::DebugPrintTextures();
    if (BoolSetting("Print Fonts") && bv::FontManager::sm_pInstance != nullptr)
        bv::FontManager::sm_pInstance->DebugPrintFonts();
    if (BoolSetting("Print Playing Sounds") && bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->DebugPrintPlayingSounds();
    (void)BoolSetting("Print Paths");
    if (BoolSetting("Print GL Stats")) {
        overlay->AddString(false, kWhite, "#tri/#draw: %u/%u", stat_num_triangles, stat_num_draw);
        overlay->AddString(false, kWhite, "#TA/#tri/#draw: %u/%u/%u", stat_num_tileanims, stat_num_tileanim_triangles,
                           stat_num_tileanim_draw);
    }
    if (BoolSetting("Print Texture Stats")) {
        overlay->AddString(false, kWhite, "#tex/#bind: %u/%u", stat_num_textures, stat_num_texture_binds);
        // Bytes become megabytes by dividing twice by 1024: 3,145,728 bytes show as 3.00 MB.
        const float toMB = 1.0f / 1024.0f;
        const float total = float(stat_total_used_texture_memory) * toMB * toMB;
        const float max = float(stat_max_used_texture_memory) * toMB * toMB;
        overlay->AddString(false, kWhite, "TexMem tot/max: %4.2f MB/%4.2f MB", double(total), double(max));
    }
}

void Title::RegisterSettings()
{
    // The names registered here must match the strings read through BoolSetting and GetBoolValue
    // exactly.
    bv::Settings& s = *bv::Settings::s_pSettings;
    s.RegisterU32("Sound Duck Amount", 10, 0, 100, 5, "1.Global");
    s.RegisterU32("Sound Duck Step", 4, 1, 10, 1, "1.Global");
    s.RegisterU32("Background Music Level", 60, 0, 100, 5, "1.Global");
    s.RegisterBool("Throttle Framerate", false, "2.Debug");
    s.RegisterBool("Erase Save Game", false, "2.Debug");
    s.RegisterBool("Award All Badges", false, "1.Global");
    s.RegisterBool("Disable Random Exhaustive Shuffling", false, "1.Global");
    s.RegisterBool("Print FPS", false, "2.Debug");
    s.RegisterBool("Draw Physics", false, "2.Debug");
    s.RegisterBool("Print Playing Sounds", false, "2.Debug");
    s.RegisterBool("Kill All Sounds", false, "2.Debug");
    s.RegisterBool("Print Entity Names", false, "2.Debug");
    s.RegisterBool("Print Update Times", false, "2.Debug");
    s.RegisterBool("Print Textures", false, "2.Debug");
    s.RegisterBool("Print Fonts", false, "2.Debug");
    s.RegisterBool("Print Paths", false, "2.Debug");
    s.RegisterBool("Run Automated Test", false, "2.Debug");
    s.RegisterBool("Show Animation Test Scene", false, "2.Debug");
    s.RegisterBool("Show Sound Test Scene", false, "2.Debug");
    s.RegisterBool("Panic Now", false, "2.Debug");
    // Only this setting carries a notifier, so only its changes call
    // SettingAutoOrientationChanged.
    s.RegisterBool("Auto orientation", false, "2.Debug", &m_autoOrientationNotifier);
    s.RegisterBool("Accelerometer simulator", false, "2.Debug");
    s.RegisterBool("Print GL Stats", false, "2.Debug");
    s.RegisterBool("Print Texture Stats", false, "2.Debug");
}

void Title::SettingAutoOrientationChanged(void*, const char*)
{
    bv::Screen* const screen = bv::ScreenManager::GetMainScreen();
    // The new value is read back from the settings rather than passed in; without a screen or
    // settings the change is ignored.
    if (screen != nullptr && bv::Settings::s_pSettings != nullptr)
        screen->EnableAutoOrientation(bv::Settings::s_pSettings->GetBoolValue("Auto orientation"));
}

}  // namespace bvfw
