#pragma once
// Runs the real title headless, as the tablet's application manager does,
// for end-to-end tests of one scene: the application object from CreateApp
// entered on a power-on device (virtual clock, lock-step audio) whose title
// folder holds the placeholder content generated from content/manifest.json,
// then the scene opened by id through the title's own factory. Frames go
// through the application object (input, update, draw, throttle), the
// clock and the audio mixer moved on by the frame's time first.
//
// What the title did is read back: every clip the sound manager let play,
// with its category, in order; the sequences watched animations played;
// every scene end asked for; badges, achievements, activity-log records, the
// save record's bytes and the last presented frame.
//
// Process-lifetime statics (the scene manager's shared exploration state,
// the title's input lock, an activity's own) are put back to their start-up
// values before the title enters and after it leaves; an activity registers
// its own with BV_ACTIVITY_STATIC_RESET.
//
// Use inside a bvtest::DeviceTest (ActivityTest below is one): the device is
// reset around each test. Game thread only.

#include "common/GameSceneManager.h"
#include "device/DeviceControl.h"
#include "engine/foundation/Types.h"
#include "framework/ExitReason.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAppInterface;

namespace bv {
class Camera;
class Scene;
class TileAnimation;
}  // namespace bv

namespace game {
class GameApp;
}  // namespace game

namespace bvtest {

class ActivityDriver {
public:
    /// Device button bits.
    enum Buttons : uint32_t {
        kUp = 0x001, kDown = 0x002, kRight = 0x004, kLeft = 0x008, kA = 0x010, kB = 0x020,
        kLeftShoulder = 0x040, kRightShoulder = 0x080, kHome = 0x100, kHint = 0x200, kPause = 0x400,
    };

    struct Options {
        int32_t player = 0;
        /// The frame's clock advance.
        uint32_t frameMs = 33;
        /// The placeholder folder from content/manifest.json (made once per
        /// process, shared read-only by every driver); false: an empty title
        /// folder the test fills through Tree().
        bool generatedContent = true;
        /// Every frame drawn onto the screen's surface.
        bool drawEveryFrame = false;
        /// With generatedContent: the tree's own title folder mirrors the
        /// generated one (a link per file), so the test may remove or replace
        /// files there (RemoveTitleFile, ReplaceTitleFile) before Start.
        bool privateContent = false;
    };

    /// A clip the sound manager let play: its name and category, and the
    /// device clock when it started (not compared).
    struct Clip {
        std::string name;
        bv::u32 category;
        uint32_t ms = 0;
        bool operator==(const Clip& o) const { return name == o.name && category == o.category; }
    };
    /// A sequence a watched animation started: the label given to Watch and
    /// the sequence's name hash.
    struct Played {
        std::string label;
        bv::u32 sequence;
        bool operator==(const Played& o) const { return label == o.label && sequence == o.sequence; }
    };

    typedef void (*ResetHook)();
    /// Adds a hook that puts process-lifetime statics back; run before the
    /// title enters and after it leaves. Returns true (for static
    /// registration).
    static bool AddStaticReset(ResetHook hook);
    /// Runs every registered hook and the title's own resets.
    static void ResetStatics();

    ActivityDriver();
    explicit ActivityDriver(const Options& options);
    /// Leaves the title when it is still entered.
    ~ActivityDriver();
    ActivityDriver(const ActivityDriver&) = delete;
    ActivityDriver& operator=(const ActivityDriver&) = delete;

    /// The device folders; the title folder is the shared generated one.
    DeviceTree& Tree() { return *m_tree; }
    /// The running title's folder.
    const std::string& TitleFolder() const { return m_titleFolder; }
    /// A file of a private title folder (Options::privateContent) removed,
    /// or its bytes replaced; the shared folder stays as it is.
    void RemoveTitleFile(const std::string& relative) const;
    void ReplaceTitleFile(const std::string& relative, const std::string& bytes) const;
    /// The save record's path for the driver's player.
    std::string SavePath() const;
    /// Writes a save record (and its backup) before Start.
    void WriteSave(const std::string& bytes) const;

    /// The application object made and entered: the title's singletons in
    /// its order, its first scene built. The scene manager is then replaced
    /// by one that records scene ends (the title's factory, unchanged).
    void Start();
    /// Start when needed, then drops the current scene and any switch under
    /// way and builds id through the title's factory, stepping until it
    /// plays. False when it was not built or never settled.
    bool Open(bv::u32 id, int limit = 200);
    /// The application's exit (the title leaves); nothing when not entered.
    void Exit();
    bool Entered() const { return bool(m_app); }

    game::GameApp& App();
    game::GameSceneManager& Scenes();
    /// The current scene; null during a switch.
    bv::Scene* Scene();
    template <typename T>
    T* SceneAs()
    {
        return dynamic_cast<T*>(Scene());
    }
    /// A scene switch is queued or running.
    bool Switching();

    // --- Frames -----------------------------------------------------------
    /// One frame after the options' frame time.
    void Step(int frames = 1);
    /// The frame time of the frames from now on (the options' until set).
    void SetFrameMs(uint32_t ms) { m_options.frameMs = ms; }
    uint32_t FrameMs() const { return m_options.frameMs; }
    /// Frames until at least ms of clock have passed.
    void StepMs(uint32_t ms);
    /// Steps until done() holds after a frame; the frames stepped, or -1
    /// after limit frames.
    int StepUntil(const std::function<bool()>& done, int limit = 300);
    uint32_t Frames() const { return m_frames; }

    // --- Input ------------------------------------------------------------
    void StylusDown(int x, int y) { device::StylusDown(int16_t(x), int16_t(y)); }
    void StylusMove(int x, int y) { device::StylusMove(int16_t(x), int16_t(y)); }
    void StylusUp() { device::StylusUp(); }
    /// Down for one frame at device pixel (x, y), then up for one frame.
    void Tap(int x, int y);
    /// Down at (x0, y0) for one frame, moved in steps equal parts of the way
    /// to (x1, y1) (one frame each), then up for one frame.
    void Drag(int x0, int y0, int x1, int y1, int steps = 2);
    /// Taps the centre of the animation's "Hotspot0" rectangle in its current
    /// sequence, else of its bounds; world points go through the camera to
    /// the screen when one is given. False when the centre is off the screen
    /// (nothing is tapped).
    bool TapAnimation(const bv::TileAnimation& animation, const bv::Camera* camera = nullptr);
    /// The screen point TapAnimation aims at.
    static void AimAt(const bv::TileAnimation& animation, const bv::Camera* camera, int& x, int& y);
    /// Buttons down for one frame, then up for one frame.
    void Press(uint32_t bits);
    void Hold(uint32_t bits) { device::PressButtons(bits); }
    void Release(uint32_t bits) { device::ReleaseButtons(bits); }

    // --- Read-back --------------------------------------------------------
    /// Every clip the sound manager let play since Start or ClearClips.
    const std::vector<Clip>& Clips() const { return *m_clips; }
    std::vector<std::string> ClipNames() const;
    void ClearClips() { m_clips->clear(); }
    /// Records the sequences the animation starts from now on, checked after
    /// every frame (a change of sequence, or a restart after its end). The
    /// animation must outlive the watch: Unwatch or UnwatchAll first.
    void Watch(const bv::TileAnimation* animation, const std::string& label);
    void Unwatch(const bv::TileAnimation* animation);
    void UnwatchAll() { m_watched.clear(); }
    const std::vector<Played>& Sequences() const { return m_played; }
    void ClearSequences() { m_played.clear(); }
    /// Every DoneScene asked of the manager since Start, taken or ignored.
    const std::vector<bvfw::ExitReason::eExitReason>& DoneReasons() const;
    void ClearDoneReasons();
    /// The badge table's earned flag.
    static bool BadgeEarned(bv::u32 badge);
    /// The achievement ids the device's player profile was given (one per
    /// badge or achievement awarded, repeats included).
    std::vector<uint32_t> DeviceBadges() const { return device::BadgesAdded(m_options.player); }
    /// The achievements logged (the log's id less 30), in order.
    static std::vector<uint32_t> AchievementsLogged();
    /// Activity-log records of the kind ("" = every record), in order.
    static std::vector<device::ActivityLogRecord> LogRecords(const std::string& kind = std::string());
    /// The save record file as it is on disk ("" when none).
    std::string SaveBytes() const;
    /// The 32-bit little-endian word at offset of the save file (0 when short).
    uint32_t SaveWord(size_t offset) const;
    /// The last frame, drawn onto the screen's surface and presented now when
    /// it was not; false before any frame.
    bool LastFrame(device::Frame& out);
    /// RGB565 pixel (x, y) of LastFrame; 0 before any.
    uint16_t Pixel(uint32_t x, uint32_t y);
    /// Debug lines the title printed since Start (or the last clear).
    static std::vector<std::string> DebugLines() { return device::DebugLines(); }

private:
    class Recorder;
    void Poll();

    Options m_options;
    std::unique_ptr<DeviceTree> m_tree;
    std::string m_titleFolder;
    boost::shared_ptr<CAppInterface> m_app;
    std::shared_ptr<std::vector<Clip>> m_clips;
    struct Watched {
        const bv::TileAnimation* animation;
        std::string label;
        bv::u32 sequence;
        bool ended;
    };
    std::vector<Watched> m_watched;
    std::vector<Played> m_played;
    uint32_t m_frames = 0;
    void DrawIfStale();
    void MakePixelSurface();
    void DropPixelSurface();
    /// The screen's surface made current, or the one-pixel one.
    void UseScreenSurface(bool screen);

    /// The last frame stepped was drawn onto the screen's surface.
    bool m_drawn = false;
    void* m_screenSurface = nullptr;
    void* m_pixelSurface = nullptr;
};

/// A power-on device with a driver (not started); the driver goes before the
/// device is reset.
class ActivityTest : public DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual ActivityDriver::Options DriverOptions() const { return ActivityDriver::Options(); }

    ActivityDriver& Driver() { return *m_driver; }

    std::unique_ptr<ActivityDriver> m_driver;
};

}  // namespace bvtest

/// Registers a function run before each driven title enters and after it
/// leaves, putting a class's process-lifetime statics back:
///     BV_ACTIVITY_STATIC_RESET(A3Statics) { A3Scene::s_count = 0; }
#define BV_ACTIVITY_STATIC_RESET(name)                                                              \
    static void BvActivityReset_##name();                                                           \
    static const bool bvActivityResetAdded_##name = bvtest::ActivityDriver::AddStaticReset(&BvActivityReset_##name); \
    static void BvActivityReset_##name()
