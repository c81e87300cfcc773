#pragma once
// The device stand-in's control interface: how a test or the desktop host sets
// up the simulated tablet and reads back what the title did with it. Nothing in
// engine/, framework/ or common/ calls these; they talk to the platform classes.
//
// Each area's functions are defined beside the platform class they steer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace device {

enum class ClockMode : uint8_t;

/// Back to power-on defaults: the clock reads 0 and runs in the given mode,
/// debug output to stderr only, nothing captured. Tests call it first, with a
/// virtual clock, so every test starts from the same device at the same time.
void Reset(ClockMode clock);
/// Power-on with a real clock.
void Reset();

// --- Clock (CKernelMPI) -----------------------------------------------------

enum class ClockMode : uint8_t {
    Real,     ///< steady clock; sleeps block
    Virtual,  ///< the clock moves only by AdvanceClock and by task sleeps
};

/// Switching keeps the reading continuous: the clock neither jumps nor goes back.
void SetClockMode(ClockMode mode);
ClockMode GetClockMode();
/// Virtual mode: moves the clock forward. Ignored in real mode.
void AdvanceClock(uint32_t ms);
/// What CKernelMPI::GetElapsedTimeAsMSecs would answer now.
uint32_t ClockNow();

// --- Debug output (CDebugMPI) -----------------------------------------------

/// Keep every line the title writes, for DebugLines().
void CaptureDebugOutput(bool capture);
/// Also write lines to stderr (on by default; tests usually turn it off).
void TeeDebugOutput(bool toStderr);
/// The captured texts, each exactly as handed to DebugOut.
std::vector<std::string> DebugLines();
void ClearDebugLines();

// --- Input (CButtonMPI, CTouchEventQueue, CEventMPI) -------------------------
// Called on the game thread between frames; each takes effect at the title's
// next read of the buttons or the touch queue. Touch samples reach every touch
// queue registered with the event service; with none registered they are lost,
// as on the tablet.

/// The twelve-bit word the button service reports from now on (0x001 up, 0x002
/// down, 0x004 right, 0x008 left, 0x010 A, 0x020 B, 0x040 left shoulder, 0x080
/// right shoulder, 0x100 Menu/Home, 0x200 Hint, 0x400 Pause, 0x800 twelfth).
/// Bits above 0xFFF are dropped.
void SetButtons(uint32_t bits);
/// Adds bits to / takes bits from the current word.
void PressButtons(uint32_t bits);
void ReleaseButtons(uint32_t bits);
uint32_t GetButtons();

/// The stylus touches device pixel (x, y): one sample with the pressure (1 to
/// 100; 0 is taken as 1). While it stays down, every read of a touch queue
/// that finds no new sample gets one at the current position, as the driver
/// keeps reporting a held stylus.
void StylusDown(int16_t x, int16_t y, uint16_t pressure = 100);
/// One sample at the new position; ignored while the stylus is up.
void StylusMove(int16_t x, int16_t y);
/// A release sample (pressure 0) at the last position; ignored while up.
void StylusUp();
bool IsStylusDown();
/// One raw sample, outside the stylus model: no held state, no repeats.
/// Scripts the touch queue event by event.
void PostTouchEvent(uint16_t pressure, int16_t x, int16_t y);
/// Listeners registered with the event service (a live bv::Input holds one).
size_t EventListenerCount();

// --- Display (OskilOpenGLConfig, eglSwapBuffers) -----------------------------
// Every eglSwapBuffers on the current surface is a presented frame. When a
// frame callback is set or presented frames are kept, the frame is read back
// (RGB565) just before the swap.

/// One presented frame: RGB565 words, top row first (row 0 is the top of the
/// display, unlike GL's bottom-up rows).
struct Frame {
    uint32_t width = 0;
    uint32_t height = 0;
    /// 1 for the first frame presented since Reset.
    uint32_t index = 0;
    std::vector<uint16_t> pixels;

    uint16_t At(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

/// Called on the presenting thread with each frame, before the swap returns.
/// An empty function removes it.
void SetFrameCallback(std::function<void(const Frame&)> callback);
/// Keep a copy of the last presented frame for LastPresentedFrame.
void KeepPresentedFrames(bool keep);
/// False when no frame has been kept since Reset.
bool LastPresentedFrame(Frame& out);
/// Swaps of any surface since Reset, kept or not.
uint32_t PresentedFrameCount();
/// The interval last given to eglSwapInterval since Reset; -1 when none.
int32_t LastSwapInterval();
/// True when eglSwapBuffers and eglSwapInterval, as this process binds them,
/// are the device's: its library must come before libEGL in the lookup order
/// (link it ahead of EGL). False means presented frames are not seen; the
/// display says so once on stderr when it is brought up.
bool SwapsReachTheDevice();
/// Writes the frame as an 8-bit RGB PNG (each 5- or 6-bit channel v widened to
/// round(v * 255 / max), as GL reads it back; v is the top bits of the byte).
/// False, with one line on stderr, on failure.
bool WriteFramePng(const Frame& frame, const std::string& path);

// --- Folders, player and packages (CSystemData, ZKP::CSystem, BaseUtils, -----
// --- ZKP::CMetaInfo, ZKP::CMicroDownloads, fopenAtomic) ----------------------
// Power-on: every folder empty (the platform "cannot supply" it), package id
// "TITLE-PACKAGE-00000001", player 0, locale "en-us", cheats off, no packages.

/// The folders CSystemData reports. Empty = the device has none.
struct DeviceFolders {
    std::string base;         ///< GetBasePath
    std::string cart;         ///< GetCartPath
    std::string title;        ///< GetCurrentTitlePath: assets, meta.inf, App.so
    std::string downloads;    ///< GetDownloadsPath
    std::string playerData;   ///< GetLocalDataPath gives playerData/<player>/<package id>
    std::string systemAudio;  ///< FindAudio looks for shared sounds here
};
/// The stand-in's layout under root: root/Base, root/Cart, root/Cart/Title,
/// root/Downloads, root/Data, root/Base/Audio. Creates nothing on disk; an
/// empty root gives empty folders.
DeviceFolders FoldersUnder(const std::string& root);
void SetFolders(const DeviceFolders& folders);
DeviceFolders GetFolders();
/// CSystemData::GetCurrentGamePackageID.
void SetGamePackageID(const std::string& id);
/// ZKP::CSystem's answers.
void SetCurrentPlayer(int32_t player);
void SetLocale(const std::string& locale);
void SetCheatsEnabled(bool enabled);
/// What ZKP::CMicroDownloads::get(player) lists, in this order. Folders are
/// taken as given: they need not exist or hold meta information.
void SetInstalledPackages(int32_t player, const std::vector<std::string>& folders);

/// The values of a meta.inf (format: device/CMetaInfo.h).
struct MetaInfoText {
    std::string packageId;
    uint32_t productId = 0;
    std::string shortName;
    std::string partNumber;
    std::string packageVersion;
};
/// Writes folder/meta.inf, creating the folder. False when it cannot.
bool WriteMetaInfo(const std::string& folder, const MetaInfoText& info);

/// Paths with an atomic write open (fopenAtomic not yet closed or aborted).
std::vector<std::string> OpenAtomicWrites();

// --- File faults (fopenAtomic, fopenDevice) ----------------------------------
// Failures injected into the file layer, so that a save path can be shown to
// survive a failure at every point of its writes. They reach the streams that
// fopenAtomic and fopenDevice (writing modes) open while faults are set, for
// the path given; a stream opened with none set is the C library's own, so
// faults cost nothing when off. Each fault fires at most once (a full disk
// then stays full); setting faults again, clearing them or Reset ends them.

/// How the chosen write call fails. A write call is one write(2) the stream
/// makes to the file (its buffer going out, or a large write passing it by).
enum class WriteFault : uint8_t {
    None,
    /// The call writes only the bytes before the fault point and returns
    /// their count (possibly 0). Not an error: the rest goes with the next
    /// call, as the C library does.
    Short,
    /// The disk fills at the fault point: the call writes the bytes before it
    /// and returns their count, or fails with ENOSPC when there are none, and
    /// every later write call fails with ENOSPC until faults are set again.
    NoSpace,
};

struct FileFaults {
    /// The file the faults reach, as given to fopenAtomic or fopenDevice.
    /// Empty: every file.
    std::string path;
    WriteFault write = WriteFault::None;
    /// The write fault hits the Nth write call (1 is the first) made since
    /// the faults were set; its fault point is the middle of the call (Short)
    /// or its start (NoSpace). 0: the fault hits by offset instead.
    uint32_t writeCall = 0;
    /// With writeCall 0: the fault hits the first write call whose bytes
    /// cover file offset K (this value), and the fault point is K.
    uint32_t writeOffset = 0;
    /// The next flush fails with EIO: fcloseAtomic's (nothing committed), or
    /// the one an ordinary stream makes at its close (fclose fails, the bytes
    /// written stay).
    bool flush = false;
    /// fcloseAtomic's next fsync of the written bytes fails with EIO.
    bool fsync = false;
    /// fcloseAtomic's next rename fails with EIO; nothing is renamed.
    bool rename = false;
    /// The next sync of the folder after a rename fails with EIO.
    bool folderSync = false;
};
/// Replaces the faults set before and starts counting write calls anew.
void SetFileFaults(const FileFaults& faults);
void ClearFileFaults();

/// What the file layer saw since the faults were last set.
struct FileFaultsSeen {
    uint32_t writeCalls = 0;  ///< write calls on streams the faults reach
    bool writeFired = false;
    bool flushFired = false;
    bool fsyncFired = false;
    bool renameFired = false;
    bool folderSyncFired = false;
};
FileFaultsSeen FileFaultsReport();

// --- Picture gallery (CGalleryIO) -------------------------------------------
// CGalleryIO::SaveFile keeps each picture as a binary PPM (P6), the next free
// PictureNNNN.ppm of the gallery folder (created when missing), written with
// fopenAtomic, so the file faults reach it. Power-on: saves succeed, none
// recorded.

/// The base folder + "/Gallery"; empty (every save fails) without a base folder.
std::string GalleryFolder();
/// While on, SaveFile keeps nothing and returns an empty path.
void SetGallerySaveFails(bool fail);

/// One SaveFile call, as the title made it.
struct GallerySave {
    /// The path returned; empty when nothing was kept.
    std::string path;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bytesPerRow = 0;
    uint32_t format = 0;
    uint32_t contentType = 0;
    std::string name;
    bool flag = false;
};
/// Every SaveFile call since Reset, oldest first.
std::vector<GallerySave> GallerySaves();

// --- Audio (CAudioMPI) -------------------------------------------------------
// The mixer thread produces 16-bit stereo at kAudioRate frames a second. Reset
// drops every voice without a message and picks the audio clock from the
// kernel clock: lock-step with a virtual clock, real time otherwise.

constexpr uint32_t kAudioRate = 16000;

enum class AudioClock : uint8_t {
    RealTime,  ///< the mixer keeps up with the steady clock; the host pulls it
    LockStep,  ///< the mix moves only by AdvanceAudio: the same calls give the same bytes
};
void SetAudioClock(AudioClock clock);
AudioClock GetAudioClock();
/// Lock-step: the mixer thread mixes the next ms of output (the host calls it
/// once per frame with the frame's milliseconds) and posts the messages of
/// the voices that ended; returns when both are done. Ignored in real time.
void AdvanceAudio(uint32_t ms);
/// Real time: up to frames stereo frames of the mix, oldest first, for the
/// host's audio output; silence for what is not mixed yet. Returns frames.
uint32_t ReadAudioOutput(int16_t* out, uint32_t frames);

/// Voices that can play at once (power-on 16, at least 1).
void SetAudioVoiceLimit(uint32_t voices);
uint32_t PlayingVoiceCount();

/// Keep every mixed frame (interleaved left, right) for TakeAudioOutput.
void KeepAudioOutput(bool keep);
std::vector<int16_t> TakeAudioOutput();
/// Writes the mix from now on to a 16-bit stereo WAV file, completed by
/// StopAudioCapture (or Reset). False when the file cannot be created.
bool StartAudioCapture(const std::string& path);
void StopAudioCapture();

/// One call the title made to the audio service.
struct AudioCall {
    enum Kind : uint8_t {
        StartFile, StartMemory, Stop, StopAll, Pause, Resume, PauseAll, ResumeAll,
        SetVolume, SetPan, SetPriority, SetMasterVolume,
    };
    Kind kind;
    /// The voice (the id given back for starts; kNoAudioID when refused).
    uint32_t id = 0;
    /// StartFile: the path as given.
    std::string path;
    /// StartMemory: the samples and their byte count.
    const void* samples = nullptr;
    uint32_t byteCount = 0;
    uint8_t volume = 0;
    uint8_t priority = 0;
    int8_t pan = 0;
    uint32_t payload = 0;
    uint32_t flags = 0;
};
/// The newest calls (at least the last 2048), oldest first.
std::vector<AudioCall> AudioCalls();
void ClearAudioCalls();

// --- Player profiles and milestones (ZKP::CPlayerProfile, CMilestones) -------
// Power-on: every player's grade kDefaultPlayerGrade, no badges, no milestones.

constexpr uint32_t kDefaultPlayerGrade = 1;
/// What CPlayerProfile::GetGrade answers for that player from now on.
void SetPlayerGrade(int32_t player, uint32_t grade);
/// Every badge id AddBadge recorded for the player since Reset, repeats
/// included, oldest first.
std::vector<uint32_t> BadgesAdded(int32_t player);
/// CMilestones' list, oldest first; Set replaces it.
std::vector<std::string> Milestones();
void SetMilestones(const std::vector<std::string>& names);

// --- Activity log (CLogFile, LogData::Quillmere records) --------------------
// Every record appended is kept, in order, until Reset or ClearActivityLog.
// Power-on: a profile is set, the log is empty.

/// One constructor argument of a record.
struct ActivityLogField {
    std::string name;
    bool isText = false;
    int64_t number = 0;
    std::string text;
};

/// One appended record: its class's name without the leading 'C'
/// ("TitleStart", "ActivityExit", "LevelUp", ...) and its constructor
/// arguments, in order, by name (productId, partNumber, packageVersion,
/// titleFlag, exitCode, activityName, firstText, secondText, activityBonus,
/// questionId, text, levelText, achievementId, wordListId, tutorialName).
struct ActivityLogRecord {
    std::string kind;
    std::vector<ActivityLogField> fields;

    /// The named number; 0 when the record has none of that name.
    int64_t Number(const std::string& name) const
    {
        for (const ActivityLogField& f : fields)
            if (f.name == name && !f.isText)
                return f.number;
        return 0;
    }
    /// The named text; empty when the record has none of that name.
    std::string Text(const std::string& name) const
    {
        for (const ActivityLogField& f : fields)
            if (f.name == name && f.isText)
                return f.text;
        return std::string();
    }
};

/// What CLogFile::IsProfileSet answers from now on.
void SetLogProfileSet(bool set);
/// Every record appended since Reset (or ClearActivityLog), oldest first.
std::vector<ActivityLogRecord> ActivityLog();
void ClearActivityLog();
/// One JSON object on one line: {"record":kind, then each field by name}.
std::string ActivityLogJson(const ActivityLogRecord& record);
/// Writes every kept record as JSON lines to path (replacing the file). False,
/// with one line on stderr, when it cannot be written whole.
bool WriteActivityLogJsonLines(const std::string& path);

// --- Curriculum lists (ZKP::CCyo) --------------------------------------------
// One list per curriculum type (0 words, 2 math facts); a CCyo reads and sets
// the statuses of its type's list as it stands. Power-on: no lists.

struct CurriculumEntry {
    /// The word, or the math-fact level text ("1.2").
    std::string value;
    /// The word's voice clip.
    std::string audio;
    /// 0 not mastered, 1 mastered.
    uint32_t status = 0;
};

struct CurriculumList {
    std::string id;
    /// Correct answers that master an entry.
    uint32_t completion = 0;
    std::vector<CurriculumEntry> entries;
};

/// The device offers this list for the type from now on (replacing any).
void SetCurriculumList(uint32_t type, const CurriculumList& list);
/// The device has no list of the type: CCyo::IsLoaded answers false.
void RemoveCurriculumList(uint32_t type);
/// The type's list as it stands (statuses as set since); false when none.
bool GetCurriculumList(uint32_t type, CurriculumList& out);

// --- Application manager (CAppManager, AllocOverideEnable) -------------------
// The title's requests are only recorded; the host acts on them after the
// frame that made them. Power-on: none recorded.

/// PopApp calls since Reset.
uint32_t PopAppCount();
/// One PushApp call: the application's path and its launch data.
struct AppPush {
    std::string path;
    std::string launchData;
};
/// Every PushApp call since Reset, oldest first.
std::vector<AppPush> AppsPushed();
/// AllocOverideEnable calls since Reset.
uint32_t AllocOverideEnableCount();

// --- Calendar (time()) -------------------------------------------------------
// The C library's time() as the title sees it. Power-on: the host's own.

/// From now on time() starts at seconds and moves with the kernel clock
/// (whole seconds of it), virtual or real. The title seeds its random numbers
/// from it, so a fixed start repeats a run.
void SetCalendar(uint32_t seconds);

// --- View frame (CGameViewFrameIO) --------------------------------------------
// Every frame the title asked for is recorded. Power-on: none.

struct ViewFrameChange {
    std::string name;
    std::string fallback;
};
/// Every ChangeViewFrame call since Reset, oldest first.
std::vector<ViewFrameChange> ViewFrameChanges();

// --- Title status (device/TitleStatus.h) -------------------------------------
// What the title's frame loop reported last. Power-on: no report.

struct TitleStatus {
    /// Reports since Reset.
    uint32_t reports = 0;
    uint32_t sceneId = 0;
    bool inputLocked = false;
    bool cutScene = false;
};
TitleStatus LastTitleStatus();

}  // namespace device
