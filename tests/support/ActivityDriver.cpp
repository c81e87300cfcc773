/*
 * Runs the real title headless for scene tests and records what it did. The constructor builds a
 * device folder tree and points the title folder at content generated once per process, shared or
 * linked file by file, then resets process statics. Start enters the application, swaps in a scene
 * manager that records scene ends, and adds a sound rule that logs every clip into a list shared
 * with the driver. Each Step moves the virtual clock and audio on, updates the application and
 * polls watched animations. Unless every frame is drawn, the title renders into a one-pixel
 * surface, and the screen surface is drawn only when a frame is read back. Step needs Start first;
 * Open calls it.
 */
#include "tests/support/ActivityDriver.h"

#include "common/GameApp.h"
#include "common/GameTitle.h"
#include "device/CAppInterface.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundRule.h"
#include "tests/support/GLFixture.h"
#include "tests/support/GeneratedContent.h"
#include "tests/support/TempDir.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace bvtest {

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr char kPackageId[] = "TITLE-PACKAGE-00000001";

// A function-local static is built on first call, so hooks added by BV_ACTIVITY_STATIC_RESET
// during another file's static initialization always find the vector ready, whatever the
// initialization order.
std::vector<ActivityDriver::ResetHook>& Hooks()
{
    static std::vector<ActivityDriver::ResetHook> hooks;
    return hooks;
}

/// The build's placeholder folder, with the title's meta.inf added once (a
/// lock keeps concurrent test processes from writing it at once).
std::string MakeSharedContent()
{
    const std::string folder = GeneratedTitle();
    // The lock sits beside the folder; when it cannot be opened, meta.inf is written without it.
    // Closing the descriptor releases the flock.
    const int lock = ::open((folder + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
    // Checked under the lock, so a process that waits sees the file the first one wrote and writes
    // nothing.
    if (!TempDir::Exists(folder + "/meta.inf")) {
        device::MetaInfoText meta;
        meta.packageId = kPackageId;
        meta.productId = 4321;
        meta.partNumber = "PN-1";
        meta.packageVersion = "1.2.3";
        device::WriteMetaInfo(folder, meta);
    }
    if (lock >= 0)
        ::close(lock);
    return folder;
}

const std::string& SharedContent()
{
    // Made at most once per process, on first use, and shared by every driver after that.
    static const std::string folder = MakeSharedContent();
    return folder;
}

/// The folders of from made again under to, each file a link to its
/// original: a private title folder in milliseconds.
void LinkTree(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // The error_code overloads never throw: any failure ends the walk and is reported once below.
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        // The entry's path is moved from under from to under to: from "/gen", entry "/gen/a/b.png"
        // and to "/t" give "/t/a/b.png". The iterator yields a directory before its contents, so
        // each folder exists before links are made in it.
        const fs::path target = fs::path(to) / fs::relative(it->path(), from);
        if (it->is_directory())
            fs::create_directories(target, error);
        else
            fs::create_symlink(fs::absolute(it->path()), target, error);
        if (error)
            break;
    }
    EXPECT_FALSE(error) << "linking " << from << " into " << to << ": " << error.message();
}

/// Notes each sound the manager lets play, once, with the category it plays in.
class ClipRule : public bv::SoundRule {
public:
    // The list is held by shared_ptr, so it stays alive for as long as the rule holds it, even
    // after the driver is gone.
    explicit ClipRule(std::shared_ptr<std::vector<ActivityDriver::Clip>> clips)
        : bv::SoundRule(kAny, kAny, kAny, kPrePlay), m_clips(std::move(clips))
    {
    }
    bool Apply(bv::Sound* sound, bv::SoundCategoryData* owner, bv::SoundCategoryData* target,
               bv::SoundRuleResult&) override
    {
        // Run once per category as target; the owner's own turn is the one.
        if (owner == target)
            m_clips->push_back({sound->GetName(), owner->m_id, device::ClockNow()});
        return false;
    }

private:
    std::shared_ptr<std::vector<ActivityDriver::Clip>> m_clips;
};

}  // namespace

/// The title's scene manager, factory unchanged, noting every scene end asked
/// for, and able to jump straight to a scene.
class ActivityDriver::Recorder : public game::GameSceneManager {
public:
    // Static, so the driver reads and clears it without holding a pointer to the recorder.
    static std::vector<bvfw::ExitReason::eExitReason>& Reasons()
    {
        static std::vector<bvfw::ExitReason::eExitReason> reasons;
        return reasons;
    }

    // The reason is noted before the base class decides, so ends the manager ignores are recorded
    // too.
    void DoneScene(bvfw::ExitReason::eExitReason reason) override
    {
        Reasons().push_back(reason);
        game::GameSceneManager::DoneScene(reason);
    }

    // Order matters: queued transitions are emptied and the pending data set before the current
    // scene is destroyed and the new one built. Returns whether CreateCurrScene succeeded.
    bool Jump(bv::u32 id)
    {
        m_TransitionSequencer.Empty();
        m_PendingSceneData = GetSceneDataFromTable(id);
        DestroyScene();
        game::GameTitle::UnlockInput();
        return CreateCurrScene();
    }

    bool Switching() { return !m_TransitionSequencer.IsEmpty(); }
};

bool ActivityDriver::AddStaticReset(ResetHook hook)
{
    Hooks().push_back(hook);
    return true;
}

// The title's statics go back first, then every hook runs in the order it was added.
void ActivityDriver::ResetStatics()
{
    game::GameTitle::UnlockInput();
    game::GameSceneManager::m_iExplorationScreen = 2;
    game::GameSceneManager::m_iExplorationNextScene = 0;
    game::GameSceneManager::m_iExplorationPanDirection = 0;
    game::GameSceneManager::m_iMessageBottleScreen = 0;
    game::GameSceneManager::m_iMessageBottleVo = 0;
    game::GameSceneManager::m_bTitleIntroPlayed = false;
    game::GameSceneManager::m_bFirstPlayThisPowerOn = true;
    for (bvfw::BadgeManager::Badge& b : game::GameTitle::s_Badges)
        b.earned = false;
    for (ResetHook hook : Hooks())
        hook();
}

ActivityDriver::ActivityDriver() : ActivityDriver(Options()) {}

// Three cases: generated and private content links the shared folder into the tree's own title
// folder; generated content alone repoints the device's title folder at the shared one; otherwise
// the tree's empty title folder stays in use.
ActivityDriver::ActivityDriver(const Options& options)
    : m_options(options), m_tree(new DeviceTree()), m_clips(std::make_shared<std::vector<Clip>>())
{
    UseSoftwareGL();
    device::SetAudioClock(device::AudioClock::LockStep);
    device::SetCurrentPlayer(m_options.player);
    device::KeepPresentedFrames(true);
    m_titleFolder = m_tree->Folders().title;
    if (m_options.generatedContent && m_options.privateContent) {
        LinkTree(SharedContent(), m_titleFolder);
    } else if (m_options.generatedContent) {
        device::DeviceFolders folders = m_tree->Folders();
        folders.title = SharedContent();
        device::SetFolders(folders);
        m_titleFolder = folders.title;
    }
    Recorder::Reasons().clear();
    ResetStatics();
}

// Exit runs while the device tree is still held, so the title leaves with its folders in place.
ActivityDriver::~ActivityDriver()
{
    Exit();
    m_tree.reset();
}

std::string ActivityDriver::SavePath() const
{
    // For player 0 and playerData "/p" this gives "/p/0/TITLE-PACKAGE-00000001/SaveGame.bin".
    return m_tree->Folders().playerData + "/" + std::to_string(m_options.player) + "/" + kPackageId + "/SaveGame.bin";
}

void ActivityDriver::RemoveTitleFile(const std::string& relative) const
{
    // A failed ASSERT_TRUE returns from this function at once, so the shared folder's file is
    // never removed.
    ASSERT_TRUE(m_options.privateContent) << "only a private title folder may change";
    std::error_code error;
    std::filesystem::remove(m_titleFolder + "/" + relative, error);
    EXPECT_FALSE(error) << relative << ": " << error.message();
}

// The entry is a symlink; removing it deletes only the link, and the write then makes a real file
// in its place.
void ActivityDriver::ReplaceTitleFile(const std::string& relative, const std::string& bytes) const
{
    // Writing through the link would change the shared file.
    RemoveTitleFile(relative);
    TempDir::WriteFile(m_titleFolder + "/" + relative, bytes);
}

void ActivityDriver::WriteSave(const std::string& bytes) const
{
    TempDir::WriteFile(SavePath(), bytes);
    // The backup gets the same bytes, so both copies agree.
    TempDir::WriteFile(SavePath() + ".bak", bytes);
}

void ActivityDriver::Start()
{
    // A second call does nothing, so Open can call Start each time.
    if (m_app)
        return;
    m_app = CreateApp(nullptr);
    m_app->Enter();
    // The title's manager has built the first scene; the recorder takes its
    // place (same factory, same tables) before any frame runs.
    game::GameSceneManager::Destroy();
    // Open and Switching cast this instance to Recorder, so they rely on Start having installed
    // it.
    bvfw::SceneManager::sm_pInstance = new Recorder();
    // Without a sound manager no rule is added and Clips stays empty.
    if (bv::SoundManager::sm_pInstance != nullptr)
        bv::SoundManager::sm_pInstance->AddRule(new ClipRule(m_clips));
    if (!m_options.drawEveryFrame)
        MakePixelSurface();
}

// The pbuffer uses the current context's config, found by its id, so it can be made current with
// the same context. Any failure returns early and leaves m_pixelSurface null, and every frame then
// draws to the screen as with drawEveryFrame.
void ActivityDriver::MakePixelSurface()
{
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLContext context = eglGetCurrentContext();
    const EGLSurface screen = eglGetCurrentSurface(EGL_DRAW);
    EGLint id = 0;
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (display == EGL_NO_DISPLAY || context == EGL_NO_CONTEXT || screen == EGL_NO_SURFACE ||
        eglQueryContext(display, context, EGL_CONFIG_ID, &id) != EGL_TRUE)
        return;
    const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
    if (eglChooseConfig(display, wanted, &config, 1, &count) != EGL_TRUE || count != 1)
        return;
    const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    const EGLSurface pixel = eglCreatePbufferSurface(display, config, size);
    if (pixel == EGL_NO_SURFACE)
        return;
    m_screenSurface = screen;
    m_pixelSurface = pixel;
    UseScreenSurface(false);
}

void ActivityDriver::DropPixelSurface()
{
    if (m_pixelSurface == nullptr)
        return;
    // The title's display config restores what was current only when its
    // own surface still is.
    UseScreenSurface(true);
    // Once the screen surface is current again, the pbuffer is no longer bound and can be
    // destroyed.
    eglDestroySurface(eglGetCurrentDisplay(), static_cast<EGLSurface>(m_pixelSurface));
    m_pixelSurface = nullptr;
    m_screenSurface = nullptr;
}

bool ActivityDriver::Open(bv::u32 id, int limit)
{
    Start();
    Recorder* const scenes = static_cast<Recorder*>(bvfw::SceneManager::sm_pInstance);
    if (!scenes->Jump(id))
        return false;
    // The check comes before each step, so a scene that is ready at once returns true with no
    // frame stepped; after limit frames the result is false.
    for (int i = 0; i < limit; ++i) {
        if (!scenes->Switching() && scenes->GetScene() != nullptr)
            return true;
        Step();
    }
    return false;
}

void ActivityDriver::Exit()
{
    if (!m_app)
        return;
    m_watched.clear();
    // Dropped while the title is still entered, so the title's display code finds its own surface
    // current when it leaves.
    DropPixelSurface();
    m_app->Exit();
    m_app.reset();
    // Statics are reset after leaving as well as before entering, so the next driver in the
    // process starts clean.
    ResetStatics();
}

game::GameApp& ActivityDriver::App() { return static_cast<game::GameApp&>(*m_app); }

game::GameSceneManager& ActivityDriver::Scenes() { return *game::GameSceneManager::Get(); }

bv::Scene* ActivityDriver::Scene() { return Scenes().GetScene(); }

bool ActivityDriver::Switching() { return static_cast<Recorder&>(Scenes()).Switching(); }

void ActivityDriver::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // Clock and audio move first, so the update sees the new frame's time.
        device::AdvanceClock(m_options.frameMs);
        device::AdvanceAudio(m_options.frameMs);
        m_app->Update();
        // The title's swap names the screen's surface, so nothing flushes
        // what it drew on the one-pixel one.
        if (m_pixelSurface != nullptr)
            glFlush();
        // True only when there is no pixel surface, that is, when the update drew onto the screen.
        m_drawn = m_pixelSurface == nullptr;
        ++m_frames;
        Poll();
    }
}

void ActivityDriver::StepMs(uint32_t ms)
{
    // Unsigned subtraction keeps the elapsed time right across a clock wrap. With 33 ms frames and
    // ms 100, four frames run: 99 is still short, 132 is not.
    const uint32_t start = device::ClockNow();
    while (device::ClockNow() - start < ms)
        Step();
}

int ActivityDriver::StepUntil(const std::function<bool()>& done, int limit)
{
    // The count starts at 1: done holding after the first frame returns 1.
    for (int i = 1; i <= limit; ++i) {
        Step();
        if (done())
            return i;
    }
    return -1;
}

void ActivityDriver::Poll()
{
    for (Watched& w : m_watched) {
        const bv::u32 sequence = w.animation->GetCurrentSequenceHash();
        const bool ended = w.animation->IsAnimEnded();
        // A changed hash is a new sequence; a sequence that had ended and now has not is a restart
        // of the same one. The state is stored either way for the next frame.
        if (sequence != w.sequence || (w.ended && !ended))
            m_played.push_back({w.label, sequence});
        w.sequence = sequence;
        w.ended = ended;
    }
}

void ActivityDriver::Tap(int x, int y)
{
    StylusDown(x, y);
    Step();
    StylusUp();
    Step();
}

void ActivityDriver::Drag(int x0, int y0, int x1, int y1, int steps)
{
    StylusDown(x0, y0);
    Step();
    for (int k = 1; k <= steps; ++k) {
        // Integer division lands the last step exactly on the end: from 0 to 10 in 3 steps gives
        // 3, 6, 10.
        StylusMove(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
        Step();
    }
    StylusUp();
    Step();
}

void ActivityDriver::AimAt(const bv::TileAnimation& animation, const bv::Camera* camera, int& x, int& y)
{
    static constexpr bv::u32 kHotspot = bv::HashString("Hotspot0");
    const bv::u32 sequence = animation.GetCurrentSequenceHash();
    // Without a Hotspot0 series for the current sequence, the cell's bounding rectangle is aimed
    // at instead.
    const bv::Rectangle r = animation.HasRectSeries(kHotspot, sequence) ? animation.GetRect(kHotspot, -1, sequence)
                                                                          : animation.GetCellBoundingRect();
    // The midpoint is taken on raw fixed-point values, summed in 64 bits so two large coordinates
    // cannot overflow: raw 100 and 300 give 200.
    bv::Vector3 centre(bv::Fixed::FromRaw(int32_t((int64_t(r.left.raw) + r.right.raw) / 2)),
                       bv::Fixed::FromRaw(int32_t((int64_t(r.top.raw) + r.bottom.raw) / 2)), bv::Fixed());
    if (camera != nullptr)
        centre = camera->WorldToScreen(centre);
    x = centre.x.ToInt();
    y = centre.y.ToInt();
}

bool ActivityDriver::TapAnimation(const bv::TileAnimation& animation, const bv::Camera* camera)
{
    int x = 0, y = 0;
    AimAt(animation, camera, x, y);
    // The screen is kScreenWidth by kScreenHeight; a centre outside it is not tapped.
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight)
        return false;
    Tap(x, y);
    return true;
}

void ActivityDriver::Press(uint32_t bits)
{
    Hold(bits);
    Step();
    Release(bits);
    Step();
}

std::vector<std::string> ActivityDriver::ClipNames() const
{
    std::vector<std::string> names;
    for (const Clip& c : *m_clips)
        names.push_back(c.name);
    return names;
}

void ActivityDriver::Watch(const bv::TileAnimation* animation, const std::string& label)
{
    Unwatch(animation);
    m_watched.push_back({animation, label, animation->GetCurrentSequenceHash(), animation->IsAnimEnded()});
}

void ActivityDriver::Unwatch(const bv::TileAnimation* animation)
{
    m_watched.erase(std::remove_if(m_watched.begin(), m_watched.end(),
                                   [&](const Watched& w) { return w.animation == animation; }),
                    m_watched.end());
}

const std::vector<bvfw::ExitReason::eExitReason>& ActivityDriver::DoneReasons() const { return Recorder::Reasons(); }

void ActivityDriver::ClearDoneReasons() { Recorder::Reasons().clear(); }

bool ActivityDriver::BadgeEarned(bv::u32 badge)
{
    return badge < game::GameTitle::kBadgeCount && game::GameTitle::s_Badges[badge].earned;
}

std::vector<uint32_t> ActivityDriver::AchievementsLogged()
{
    std::vector<uint32_t> ids;
    for (const device::ActivityLogRecord& r : LogRecords("AchievementEarned"))
        ids.push_back(uint32_t(r.Number("achievementId")) - 30u);
    return ids;
}

std::vector<device::ActivityLogRecord> ActivityDriver::LogRecords(const std::string& kind)
{
    std::vector<device::ActivityLogRecord> out;
    for (const device::ActivityLogRecord& r : device::ActivityLog())
        if (kind.empty() || r.kind == kind)
            out.push_back(r);
    return out;
}

std::string ActivityDriver::SaveBytes() const
{
    return TempDir::Exists(SavePath()) ? TempDir::ReadFile(SavePath()) : std::string();
}

uint32_t ActivityDriver::SaveWord(size_t offset) const
{
    const std::string bytes = SaveBytes();
    if (bytes.size() < offset + 4)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
    // The bytes are assembled little-endian: 01 02 03 04 gives 0x04030201.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void ActivityDriver::DrawIfStale()
{
    // Draws only when the title is entered, a frame has been stepped and the last frame did not
    // reach the screen.
    if (!m_app || m_frames == 0 || m_drawn)
        return;
    // The title draws onto the screen's surface, then the one-pixel surface is made current again
    // for the frames that follow.
    UseScreenSurface(true);
    App().GetTitle().Draw();
    UseScreenSurface(false);
    m_drawn = true;
}

void ActivityDriver::UseScreenSurface(bool screen)
{
    // With no pixel surface both stored handles are null, equal to EGL_NO_SURFACE, so nothing is
    // made current.
    EGLSurface s = static_cast<EGLSurface>(screen ? m_screenSurface : m_pixelSurface);
    if (s != EGL_NO_SURFACE)
        eglMakeCurrent(eglGetCurrentDisplay(), s, s, eglGetCurrentContext());
}

bool ActivityDriver::LastFrame(device::Frame& out)
{
    DrawIfStale();
    return device::LastPresentedFrame(out);
}

uint16_t ActivityDriver::Pixel(uint32_t x, uint32_t y)
{
    device::Frame frame;
    // No frame yet, or a point outside it, gives 0.
    if (!LastFrame(frame) || x >= frame.width || y >= frame.height)
        return 0;
    return frame.At(x, y);
}

void ActivityTest::SetUp()
{
    DeviceTest::SetUp();
    // The driver is made after the device is reset and destroyed before TearDown resets it again.
    m_driver.reset(new ActivityDriver(DriverOptions()));
}

void ActivityTest::TearDown()
{
    m_driver.reset();
    DeviceTest::TearDown();
}

}  // namespace bvtest
