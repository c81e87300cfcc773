// The game title driven as the device's application manager drives it: the
// application object from CreateApp, Enter, frames, Suspend/Resume, Exit, on
// a device folder tree whose save record persists from run to run.

#include "common/GameApp.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "device/CAppManager.h"
#include "device/DeviceControl.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/Settings.h"
#include "engine/sound/SoundManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/sound/StreamingSound.h"
#include "engine/agent/Scene.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using bvtest::TempDir;

// Each Frame advances the device by 33 ms, about 30 frames a second. RunUntilScene's default of
// 900 frames is therefore about 30 s.
constexpr uint32_t kFrameMs = 33;
// The player slot used for the current player, the grade and the save path.
constexpr int32_t kPlayer = 0;

// Each test gets a fresh device folder tree with valid meta information. TearDown exits any
// application still entered, so a test that stops early still runs Exit before the tree goes.
class GameTitleTest : public bvtest::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        bvtest::UseSoftwareGL();
        tree_.reset(new bvtest::DeviceTree());
        // Save paths and grade lookups in these tests go through this player.
        device::SetCurrentPlayer(kPlayer);
        // A fresh load of the library starts unlocked; these runs share one.
        game::GameTitle::UnlockInput();
        WriteMeta(true);
    }
    void TearDown() override
    {
        // Exit comes before the tree is reset, because the tree holds the folders the title writes
        // to.
        if (app_)
            Exit();
        tree_.reset();
        DeviceTest::TearDown();
    }

    void WriteMeta(bool valid)
    {
        device::MetaInfoText meta;
        // The invalid case differs only in its empty package id. The save path below is built from
        // the valid id.
        meta.packageId = valid ? "TITLE-PACKAGE-00000001" : "";
        meta.productId = 4321;
        meta.partNumber = "PN-1";
        meta.packageVersion = "1.2.3";
        // An ASSERT inside a void helper returns only from the helper, and the calling test goes
        // on.
        ASSERT_TRUE(device::WriteMetaInfo(tree_->Folders().title, meta));
    }

    // A new application object, entered.
    void Enter()
    {
        // The application is kept in app_ before Enter, so TearDown can still call Exit if a later
        // assertion fails.
        app_ = CreateApp(nullptr);
        ASSERT_TRUE(app_);
        app_->Enter();
    }
    void Frame()
    {
        // Both device clocks advance by one frame before Update, so time and audio position stay
        // in step.
        device::AdvanceClock(kFrameMs);
        device::AdvanceAudio(kFrameMs);
        app_->Update();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Exit()
    {
        app_->Exit();
        // Resetting app_ after Exit is how TearDown knows that no Exit is still owed.
        app_.reset();
    }
    // The static_cast relies on CreateApp returning a GameApp, which
    // CreateAppHandsOverTheOnlyReference checks with dynamic_cast.
    game::GameApp& App() { return static_cast<game::GameApp&>(*app_); }
    bvfw::SceneManager& Scenes() { return *bvfw::SceneManager::sm_pInstance; }

    // Frames until the scene manager reports id (at most limit); true when it did.
    bool RunUntilScene(uint32_t id, int limit = 900)
    {
        // The id is checked before each frame, so no frame runs when the scene is already current.
        // A last check after the loop covers the final frame.
        for (int i = 0; i < limit; ++i) {
            if (Scenes().GetSceneId() == id)
                return true;
            Frame();
        }
        return Scenes().GetSceneId() == id;
    }

    std::string SavePath() const
    {
        // The folder is named after the player and the package id that WriteMeta writes when
        // valid.
        return tree_->Folders().playerData + "/" + std::to_string(kPlayer) + "/TITLE-PACKAGE-00000001/SaveGame.bin";
    }
    // The little-endian word at offset of the save file; 0 without a file.
    uint32_t SavedWord(size_t offset) const
    {
        const std::string bytes = TempDir::ReadFile(SavePath());
        uint32_t v = 0;
        // A file shorter than offset plus four bytes leaves v at 0 instead of reading past the
        // end; memcpy avoids an unaligned load.
        if (bytes.size() >= offset + 4)
            std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    }

    // Keeps the log's order, so the index into the result is the order of logging.
    static std::vector<device::ActivityLogRecord> Records(const std::string& kind)
    {
        std::vector<device::ActivityLogRecord> out;
        for (const device::ActivityLogRecord& r : device::ActivityLog())
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }

    std::unique_ptr<bvtest::DeviceTree> tree_;
    // A boost::shared_ptr because that is what CreateApp returns.
    boost::shared_ptr<CAppInterface> app_;
};

// A use_count of 1 shows that CreateApp keeps no other reference to the object.
TEST_F(GameTitleTest, CreateAppHandsOverTheOnlyReference)
{
    boost::shared_ptr<CAppInterface> app = CreateApp(nullptr);
    ASSERT_TRUE(app);
    EXPECT_EQ(app.use_count(), 1);
    EXPECT_NE(dynamic_cast<game::GameApp*>(app.get()), nullptr);
}

TEST_F(GameTitleTest, EnterLogsTheTitleStartFromTheMetaInformation)
{
    Enter();
    EXPECT_EQ(device::AllocOverideEnableCount(), 1u);
    const std::vector<device::ActivityLogRecord> starts = Records("TitleStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Number("productId"), 4321);
    EXPECT_EQ(starts[0].Text("partNumber"), "PN-1");
    EXPECT_EQ(starts[0].Text("packageVersion"), "1.2.3");
    // The number and text fields echo WriteMeta's values: 4321, PN-1 and 1.2.3.
    EXPECT_EQ(starts[0].Number("titleFlag"), 1);
    EXPECT_EQ(Scenes().GetSceneId(), game::GameTitle::kFirstScene);
}

TEST_F(GameTitleTest, StartWalksLogoAndTitleCardThenHomeOnTheMainMenuReturnsToTheSystem)
{
    // The Home clip is written into the title folder so the return to the system has a file to
    // start.
    TempDir::WriteFile(tree_->Title("Audio/h_OROM_HomeSfx_6.ogg"),
                       TempDir::ReadFile(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_mono.ogg"));
    Enter();
    std::vector<uint32_t> seen = {Scenes().GetSceneId()};
    // Records each scene change until the main menu, for at most 900 frames. The last id, 31, is
    // the main menu at which the loop stops.
    for (int i = 0; i < 900 && Scenes().GetSceneId() != game::GameTitle::kMainMenuScene; ++i) {
        Frame();
        if (Scenes().GetSceneId() != seen.back())
            seen.push_back(Scenes().GetSceneId());
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{11, 10, 31}));
    ASSERT_EQ(Scenes().GetSceneId(), game::GameTitle::kMainMenuScene);
    // The menu fades in before the title takes buttons again.
    for (int i = 0; i < 60; ++i)
        Frame();

    // The mask 0x100 is held for exactly one frame and then released, so the press is seen once.
    device::SetButtons(0x100);
    Frame();
    device::SetButtons(0);
    // m_bLockInput is static, so it stays set after this test; SetUp clears it for the next one.
    EXPECT_TRUE(game::GameTitle::m_bLockInput);
    EXPECT_TRUE(App().GetTitle().IsHomeExit());
    // The Home clip plays out before the return to the system.
    int frames = 0;
    // Counts frames until the device records the pop. More than three frames shows the return
    // waited instead of happening on the press.
    for (; frames < 300 && device::PopAppCount() == 0; ++frames)
        Frame();
    EXPECT_EQ(device::PopAppCount(), 1u);
    EXPECT_GT(frames, 3);
    bool homeClip = false;
    // Scans every audio call for a file start whose path names the Home clip.
    for (const device::AudioCall& call : device::AudioCalls())
        homeClip = homeClip || (call.kind == device::AudioCall::StartFile &&
                                call.path.find("h_OROM_HomeSfx_6") != std::string::npos);
    EXPECT_TRUE(homeClip);
    Exit();
    const std::vector<device::ActivityLogRecord> exits = Records("TitleExit");
    ASSERT_EQ(exits.size(), 1u);
    // Leaving through Home gives exit code 1; ExitWithoutHome gets 3.
    EXPECT_EQ(exits[0].Number("exitCode"), 1);
    // The exit record is the last entry in the log.
    EXPECT_EQ(device::ActivityLog().back().kind, "TitleExit");
}

TEST_F(GameTitleTest, ExitWithoutHomeLogsTheMainExitReason)
{
    Enter();
    Frames(3);
    Exit();
    const std::vector<device::ActivityLogRecord> exits = Records("TitleExit");
    ASSERT_EQ(exits.size(), 1u);
    // Reason 1 (the manager's reason at construction) gives code 3.
    EXPECT_EQ(exits[0].Number("exitCode"), 3);
}

TEST_F(GameTitleTest, InvalidMetaInformationLogsTheDefaults)
{
    WriteMeta(false);
    Enter();
    const std::vector<device::ActivityLogRecord> starts = Records("TitleStart");
    ASSERT_EQ(starts.size(), 1u);
    // With an empty package id the start record carries product 99 and placeholder texts instead
    // of the written values.
    EXPECT_EQ(starts[0].Number("productId"), 99);
    EXPECT_EQ(starts[0].Text("partNumber"), "PartNumber");
    EXPECT_EQ(starts[0].Text("packageVersion"), "PackageVersion");
}

TEST_F(GameTitleTest, GradeReportPrintsTheRecordsAndTheProfilesGrades)
{
    // Grade 1 prints both PreK flags as 0, and grade 255 prints both as 1; old and new grades
    // match in each case.
    const struct {
        uint32_t grade;
        const char* lines;
    } cases[] = {
        {1, "iOldGrade = 1\niNewGrade = 1\nbWasPreK = 0\nbNowPreK = 0\n"},
        {255, "iOldGrade = 255\niNewGrade = 255\nbWasPreK = 1\nbNowPreK = 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade);
        // The grade is set before Enter, because the report is already in the debug lines when
        // Enter returns.
        device::SetPlayerGrade(kPlayer, c.grade);
        device::ClearDebugLines();
        Enter();
        std::string all;
        for (const std::string& line : device::DebugLines())
            if (line.rfind("iOldGrade", 0) == 0 || line.rfind("iNewGrade", 0) == 0 || line.rfind("bWasPreK", 0) == 0 ||
                line.rfind("bNowPreK", 0) == 0 || line.rfind("Grade has", 0) == 0)
                all += line;
        // Reading the record has taken the profile's grade already.
        EXPECT_EQ(all, c.lines);
        // Exit each round so the next Enter makes a fresh application object.
        Exit();
    }
}

TEST_F(GameTitleTest, TitleStartsCountUpAndTheFourthLogsAchievement10AsPlatformId40)
{
    // Runs 4 and 6 log achievements with platform ids 40 and 41; every other run logs none.
    const std::map<uint32_t, int64_t> awarded = {{4, 40}, {6, 41}};
    for (uint32_t run = 1; run <= 6; ++run) {
        SCOPED_TRACE(run);
        // The log is cleared per run, so only this run's awards are counted.
        device::ClearActivityLog();
        Enter();
        Frames(2);
        Exit();
        // After every run the save is 404 bytes with a .bak companion, and word 316 equals the run
        // number.
        EXPECT_EQ(TempDir::ReadFile(SavePath()).size(), 404u);
        EXPECT_TRUE(std::filesystem::exists(SavePath() + ".bak"));
        EXPECT_EQ(SavedWord(316), run);
        const std::vector<device::ActivityLogRecord> earned = Records("AchievementEarned");
        if (awarded.count(run) != 0) {
            ASSERT_EQ(earned.size(), 1u);
            EXPECT_EQ(earned[0].Number("achievementId"), awarded.at(run));
        } else {
            EXPECT_TRUE(earned.empty());
        }
    }
}

// A main save copy with flipped bytes beside an intact companion: the title
// plays on with the companion's progress, and its first save (the change
// from the logo to the title card) keeps the intact copy as the companion.
TEST_F(GameTitleTest, ADamagedSaveIsRestoredFromItsCompanionWhichTheFirstSaveKeeps)
{
    // A first run writes a valid save for the test to edit.
    Enter();
    Frames(2);
    Exit();
    std::string intact = TempDir::ReadFile(SavePath());
    ASSERT_EQ(intact.size(), 404u);
    intact[308] = 77;  // Dubloons
    intact[248 + 5] = 1;  // badge 5
    std::string damaged = intact;
    // Every byte from offset 4 on becomes 0xFF; the first four bytes are left as they were.
    for (size_t i = 4; i < damaged.size(); ++i)
        damaged[i] = char(0xFF);
    TempDir::WriteFile(SavePath(), damaged);
    // The companion holds the edited copy, which is still intact.
    TempDir::WriteFile(SavePath() + ".bak", intact);
    device::ClearDebugLines();

    Enter();
    // Scene 10 is the title card. Reaching it and running one more frame lets the first save
    // happen.
    ASSERT_TRUE(RunUntilScene(10));
    Frame();
    // The companion is unchanged, so the first save did not copy the damaged main file over it.
    EXPECT_EQ(TempDir::ReadFile(SavePath() + ".bak"), intact);
    const std::string main = TempDir::ReadFile(SavePath());
    ASSERT_EQ(main.size(), 404u);
    EXPECT_EQ(SavedWord(308), 77u);
    for (size_t badge = 0; badge < 31; ++badge)
        EXPECT_EQ(uint8_t(main[248 + badge]), badge == 5 ? 1 : 0) << "badge " << badge;
    EXPECT_EQ(SavedWord(316), 2u);  // title starts: the intact copy's one, and this one
    EXPECT_TRUE(game::GameTitle::s_Badges[5].earned);
    int restored = 0;
    for (const std::string& line : device::DebugLines())
        restored += line.find("restored from the companion") != std::string::npos;
    // The restore is reported exactly once in the debug output.
    EXPECT_EQ(restored, 1);
}

TEST_F(GameTitleTest, PlayTimeAccumulatesOverSessions)
{
    Enter();
    // An hour passes in a single clock step. The saved total allows one extra second for the
    // frame's 33 ms and rounding.
    device::AdvanceClock(3600 * 1000);
    Frame();
    Exit();
    const uint32_t first = SavedWord(292);
    EXPECT_GE(first, 3600u);
    EXPECT_LE(first, 3601u);
    Enter();
    device::AdvanceClock(10 * 1000);
    Frame();
    Exit();
    // The second session adds its ten seconds to the first total instead of replacing it.
    EXPECT_GE(SavedWord(292), first + 10);
    EXPECT_LE(SavedWord(292), first + 11);
}

TEST_F(GameTitleTest, TitleSettingsAndTheFrameworkValuesItChanges)
{
    // The settings and host values are read after Enter.
    Enter();
    bv::Settings& s = *bv::Settings::s_pSettings;
    EXPECT_TRUE(s.GetBoolValue("Unlock All Games"));
    EXPECT_FALSE(s.GetBoolValue("Unlock All Unlockables"));
    EXPECT_EQ(s.GetU32Value("ZimbleVally SubLevel"), 1u);
    EXPECT_EQ(s.GetU32Value("DiraDeza Level"), 1u);
    EXPECT_TRUE(s.GetBoolValue("Throttle Framerate"));
    EXPECT_EQ(s.GetU32Value("Background Music Level"), 60u);
    EXPECT_EQ(s.GetU32Value("Sound Duck Amount"), 15u);
    EXPECT_EQ(s.GetU32Value("Sound Duck Step"), 5u);
    EXPECT_EQ(bv::GameHost::s_pGameHost->targetFrameRate, 30u);
    EXPECT_EQ(bv::GameHost::s_pGameHost->framesPerTick, 2u);
}

// Plays a looping copy of the clip in each category; the manager owns them.
void PlayLoops(const std::vector<uint32_t>& categories)
{
    // One looping sound per category, each under the name Loop, which SetUp writes as
    // Audio/Loop.ogg.
    for (uint32_t c : categories) {
        bv::StreamingSound sound("Loop", true);
        sound.SetLoop(true);
        bv::SoundManager::sm_pInstance->Play(&sound, c, true);
    }
}

bool CategoryPaused(uint32_t category)
{
    // Null is returned when the category plays nothing, and that counts as not paused.
    bv::Sound* const sound = bv::SoundManager::sm_pInstance->GetSound(category);
    return sound != nullptr && sound->IsPaused();
}

// Pause and resume calls the audio service saw, per voice.
std::map<uint32_t, int> PauseBalance()
{
    // Pause adds one and Resume subtracts one per voice id, so a balanced voice ends at 0. Voices
    // never paused or resumed do not appear.
    std::map<uint32_t, int> balance;
    for (const device::AudioCall& call : device::AudioCalls()) {
        if (call.kind == device::AudioCall::Pause)
            ++balance[call.id];
        else if (call.kind == device::AudioCall::Resume)
            --balance[call.id];
    }
    return balance;
}

// Enters, plays Loop as music and in categories 0, 1, 11 and 12, and checks that all are playing.
// It then clears the audio calls so PauseBalance counts only what Suspend and Resume do.
class GameTitleSuspendTest : public GameTitleTest {
protected:
    void SetUp() override
    {
        GameTitleTest::SetUp();
        TempDir::WriteFile(tree_->Title("Audio/Loop.ogg"),
                           TempDir::ReadFile(std::string(BV_SOURCE_DIR) + "/tests/data/sound/tone_stereo.ogg"));
        Enter();
        Frames(2);
        bv::SoundManager::sm_pInstance->PlayBackgroundMusic("Loop", true);
        PlayLoops({0, 1, 11, 12});
        Frame();
        ASSERT_TRUE(Music().IsPlaying());
        for (uint32_t c : {0u, 1u, 11u, 12u}) {
            ASSERT_NE(bv::SoundManager::sm_pInstance->GetSound(c), nullptr) << c;
            ASSERT_TRUE(bv::SoundManager::sm_pInstance->GetSound(c)->IsPlaying()) << c;
        }
        device::ClearAudioCalls();
    }
    // Dereferences without a null check; valid once SetUp has started the music.
    bv::StreamingSound& Music() { return *bv::SoundManager::sm_pInstance->GetBackgroundMusic(); }
    bool ScenePaused() { return Scenes().GetScene() != nullptr && Scenes().GetScene()->IsPaused(); }
};

TEST_F(GameTitleSuspendTest, SuspendPausesMusicCategories1To11AndTheSceneAndResumeBalancesEveryCount)
{
    // Whether a scene exists decides whether Suspend is expected to pause one.
    const bool haveScene = Scenes().GetScene() != nullptr;
    // Two rounds show that a second Suspend and Resume pair works after the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        app_->Suspend();
        EXPECT_TRUE(Music().IsPaused());
        // Categories 0 and 12 lie outside 1 to 11 and keep playing.
        EXPECT_FALSE(CategoryPaused(0));
        EXPECT_TRUE(CategoryPaused(1));
        EXPECT_TRUE(CategoryPaused(11));
        EXPECT_FALSE(CategoryPaused(12));
        EXPECT_EQ(ScenePaused(), haveScene);
        app_->Resume();
        EXPECT_FALSE(Music().IsPaused());
        for (uint32_t c : {0u, 1u, 11u, 12u})
            EXPECT_FALSE(CategoryPaused(c)) << c;
        EXPECT_FALSE(ScenePaused());
        // Every voice Suspend paused was resumed the same number of times.
        for (const auto& voice : PauseBalance())
            EXPECT_EQ(voice.second, 0) << "voice " << voice.first;
        Frame();
    }
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(GameTitleSuspendTest, WithTheExitPopUpOpenOnlyInputIsSuspended)
{
    game::GameSceneManager& scenes = static_cast<game::GameSceneManager&>(Scenes());
    // The exit pop-up is opened before Suspend, which then leaves music, sounds and scene running.
    bv::WindowManager::sm_pInstance->OpenWindow(&scenes.GetExitPopUp(), true);
    ASSERT_NE(scenes.GetExitPopUp().GetWindowState(), bv::Window::eClosed);
    app_->Suspend();
    EXPECT_FALSE(Music().IsPaused());
    for (uint32_t c : {0u, 1u, 11u, 12u})
        EXPECT_FALSE(CategoryPaused(c)) << c;
    EXPECT_FALSE(ScenePaused());
    app_->Resume();
    // No pause or resume reached the audio service at all.
    EXPECT_TRUE(PauseBalance().empty());
    bv::WindowManager::sm_pInstance->CloseWindow(&scenes.GetExitPopUp());
}

}  // namespace
