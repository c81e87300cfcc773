// The main menu, the activity picker and the play-again menu inside the
// title's scene flow: real menus built by the factory for 31, 32 and 35, art
// written per test, input through the device, the virtual clock.

#include "common/ActivityPicker.h"
#include "common/DedidEreMenu.h"
#include "common/GameSoundManager.h"
#include "common/MainMenu.h"
#include "common/PlayAgain.h"
#include "device/DeviceControl.h"
#include "engine/foundation/DownloadManager.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/foundation/Settings.h"
#include "framework/Button.h"
#include "framework/SoundSeqItem.h"
#include "engine/sound/Sound.h"
#include "tests/common/GameSceneFlowFixture.h"
#include "tests/support/AnimFileBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::GameSceneManager;

// Runs the front-end menus inside the scene-flow fixture. MenuScenes makes ids 31, 32 and 35 build
// the real MainMenu, ActivityPicker and PlayAgain and passes every other id to the fixture's
// factory. SetUp installs MenuScenes as the scene manager, sets the first-play flag and writes the
// background and button art that the menus load. Tests jump to a scene, Settle, drive input with
// Press or Tap (each spans two frames) and use NextScene to step until the id changes. The Peek
// structs read base-class members through member pointers taken in a derived struct. kA, kB, kDown
// and kRight are button bits passed to the device.
constexpr bv::u32 kA = 0x10, kB = 0x20, kDown = 0x2, kRight = 0x4;

/// The factory with the real menus; every other scene as the flow fixture
/// builds it.
class MenuScenes : public gametest::FlowSceneManager {
protected:
    // The three menus are built with null arguments, and the call returns true once one of them is
    // set as the current menu.
    bool BuildScene(bv::u32 id, bool firstVisit, bool newBadges, bool newDownloads) override
    {
        if (id == 31)
            SetCurrentMenu(new game::MainMenu(firstVisit, newBadges, newDownloads, nullptr, nullptr));
        else if (id == 32)
            SetCurrentMenu(new game::ActivityPicker(nullptr, nullptr));
        else if (id == 35)
            SetCurrentMenu(new game::PlayAgain(nullptr, nullptr));
        else
            return gametest::FlowSceneManager::BuildScene(id, firstVisit, newBadges, newDownloads);
        return true;
    }
};

/// The clip a queued sound item plays.
struct SoundPeek : bvfw::SoundSeqItem {
    // Returns an empty string for any item that is not a SoundSeqItem, so callers can skip waits
    // and other steps.
    static std::string Clip(bvfw::SequencerItem* item)
    {
        auto* sound = dynamic_cast<bvfw::SoundSeqItem*>(item);
        if (sound == nullptr)
            return "";
        // The member pointer is named through the derived struct but has the type of
        // SoundSeqItem's member, so it can be applied to the real item.
        bv::Sound* bvfw::SoundSeqItem::*member = &SoundPeek::m_pSound;
        return (sound->*member)->GetName();
    }
};

/// Reaches the base menu's script.
struct ScriptPeek : bvfw::Menu {
    static bvfw::Sequencer& Of(bvfw::Menu* menu)
    {
        // The sequencer is returned by reference, so the test sees the script as the menu consumes
        // it.
        bvfw::Sequencer bvfw::Menu::*member = &ScriptPeek::m_sequencer;
        return menu->*member;
    }
};

/// Reaches the base menu's background.
struct BackgroundPeek : bvfw::Menu {
    static bv::TileAnimation* Of(bvfw::Menu* menu)
    {
        // Only the raw pointer is handed out; the menu keeps ownership through its unique_ptr.
        std::unique_ptr<bv::TileAnimation> bvfw::Menu::*member = &BackgroundPeek::m_pBackground;
        return (menu->*member).get();
    }
};

class FrontEndMenuTest : public gametest::SceneFlowTest {
protected:
    void SetUp() override
    {
        SceneFlowTest::SetUp();
        // The existing GameSceneManager is destroyed before the raw instance pointer is replaced
        // with MenuScenes.
        GameSceneManager::Destroy();
        bvfw::SceneManager::sm_pInstance = new MenuScenes();
        // The tour plays only while this flag is set, so tests that skip the tour clear it.
        GameSceneManager::m_bFirstPlayThisPowerOn = true;
        game::GameSoundManager::Create();
        const std::string folder = m_tree->Title("AnimData");
        // Points named after buttons place each button's origin. Adventure at (40, 40) with a 32
        // px hotspot means a tap at (50, 50) lands on it.
        WriteBackground(folder, "M1_Background", {"Idle", "GrawSkin", "CrocSkin", "KivvetSkin"},
                        {{"Adventure", 40, 40}, {"DedidEre", 140, 40}, {"TreasureRoom", 40, 140},
                         {"Badge", 140, 140}, {"BackgroundAnims", 200, 10}});
        WriteBackground(folder, "M1_BackgroundAnims", {"CaptainGraw", "WumzelCroc", "Kivvet"}, {});
        WriteBackground(folder, "M2_Background", {"Idle"},
                        {{"A1", 10, 10}, {"A2", 10, 50}, {"A3", 10, 90}, {"A4", 60, 90}, {"A5", 10, 130},
                         {"A7", 10, 170}, {"A8", 60, 170}, {"BackButton", 200, 200}});
        WriteBackground(folder, "M5_Background", {"Idle"}, {{"YesButton", 60, 100}, {"NoButton", 200, 100}});
        for (const char* name : {"M1_AdventureModeButton", "M1_TreasureRoomButton", "M1_DedidEreButton",
                                 "M1_BadgeButton", "M2_A1Button", "M2_A2Button", "M2_A3Button", "M2_A4Button",
                                 "M2_A5Button", "M2_A7Button", "M2_A8Button", "BackButton", "YesButton", "NoButton"})
            WriteButton(folder, name);
    }

    void TearDown() override
    {
        SceneFlowTest::TearDown();
        bv::SoundManager::Destroy();
    }

    struct Point {
        const char* name;
        int16_t x, y;
    };
    // Each sequence gets one 16 x 16 frame, full-screen bounds and every point, so skin sequences
    // share the button layout.
    static void WriteBackground(const std::string& folder, const char* name, std::vector<const char*> sequences,
                                std::vector<Point> points)
    {
        bvtest::AnimFileBuilder b;
        for (const char* s : sequences) {
            auto& seq = b.AddSequence(s).AddFrames(1, 16, 16, {0, 0, 0, 255}).AddRect("_bounds", 0, 0, 320, 240);
            for (const Point& p : points)
                seq.AddPoint(p.name, p.x, p.y);
        }
        b.WriteTo(folder, name);
    }
    static void WriteButton(const std::string& folder, const char* name)
    {
        bvtest::AnimFileBuilder b;
        // Every button gets all six states with a 32 x 32 Hotspot0 at its origin, so a tap up to
        // 32 px right of and below its point hits it.
        for (const char* state : {"Active", "Inactive", "Select", "Trigger", "Activate", "Prompt"})
            b.AddSequence(state)
                .AddFrames(2, 32, 32, {0, 255, 0, 255})
                .AddPoint("Origin", 0, 0)
                .AddRect("Hotspot0", 0, 0, 32, 32)
                .AddRect("_bounds", 0, 0, 32, 32);
        b.WriteTo(folder, name);
    }

    template <class M>
    M* Current()
    {
        // Returns null when the current menu is not of type M.
        return dynamic_cast<M*>(Scenes().GetCurrentMenu());
    }
    /// One frame with the button bits down, one with them up.
    void Press(bv::u32 bits)
    {
        // The buttons are held for one frame and released on the next, so the menu sees a separate
        // press and release.
        device::PressButtons(bits);
        m_stepper->Step();
        device::ReleaseButtons(bits);
        m_stepper->Step();
    }
    void Tap(int x, int y)
    {
        device::StylusDown(int16_t(x), int16_t(y));
        m_stepper->Step();
        device::StylusUp();
        m_stepper->Step();
    }
    /// Steps until the scene changes from the one shown; the new id, or 0.
    bv::u32 NextScene()
    {
        const bv::u32 from = Scenes().GetSceneId();
        // NextScene counts a change only once Settle succeeds, and returns 0 after 400 steps
        // without one.
        for (int i = 0; i < 400; ++i) {
            m_stepper->Step();
            if (Scenes().GetSceneId() != from && Settle())
                return Scenes().GetSceneId();
        }
        return 0;
    }
};

TEST_F(FrontEndMenuTest, FreshSaveTourSpeaksTheFourButtonsThenUnlocksAndAdventureLeadsToTapTraining)
{
    ASSERT_TRUE(Save().GetData_FirstActivation());
    ASSERT_TRUE(Scenes().Jump(31));
    ASSERT_TRUE(Settle());
    game::MainMenu* menu = Current<game::MainMenu>();
    ASSERT_NE(menu, nullptr);
    // The first-run tour starts with input locked.
    EXPECT_TRUE(menu->IsInputLocked());

    struct Heard {
        std::string clip;
        bv::u32 ms;
    };
    std::vector<Heard> heard;
    bvfw::SequencerItem* last = nullptr;
    bvfw::Sequencer& script = ScriptPeek::Of(menu);
    // Each time a new item reaches the head of the script, its clip (if it is a sound) is recorded
    // with the host time.
    for (int i = 0; i < 400 && menu->IsInputLocked(); ++i) {
        if (!script.IsEmpty() && *script.begin() != last) {
            last = *script.begin();
            const std::string clip = SoundPeek::Clip(last);
            if (!clip.empty())
                heard.push_back({clip, bv::GameHost::HostMilliseconds()});
        }
        m_stepper->Step();
    }
    EXPECT_FALSE(menu->IsInputLocked());
    const char* kTour[] = {"QTNA0010", "QTNA0011", "QTNA0008", "QTNA0009"};
    ASSERT_EQ(heard.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Clip names are matched by containment.
        EXPECT_NE(heard[i].clip.find(kTour[i]), std::string::npos) << heard[i].clip;
        if (i > 0) {
            // A one-second wait between the lines (the placeholder clips are silent).
            EXPECT_GE(heard[i].ms - heard[i - 1].ms, 1000u);
            EXPECT_LT(heard[i].ms - heard[i - 1].ms, 1200u);
        }
    }
    // Ending the tour clears the first-play flag.
    EXPECT_FALSE(GameSceneManager::m_bFirstPlayThisPowerOn);
    EXPECT_EQ(menu->GetSelected(), nullptr);

    // The buttons were drawn: a tap on Adventure chooses it; tap training
    // was never completed, so it comes next.
    Tap(50, 50);
    // Tap training (scene 36) follows because it has never been completed.
    EXPECT_EQ(NextScene(), 36u);
}

TEST_F(FrontEndMenuTest, TheFirstRunTourStaysLockedThroughASuspend)
{
    ASSERT_TRUE(Save().GetData_FirstActivation());
    ASSERT_TRUE(Scenes().Jump(31));
    ASSERT_TRUE(Settle());
    game::MainMenu* menu = Current<game::MainMenu>();
    ASSERT_NE(menu, nullptr);
    m_stepper->Steps(5);
    ASSERT_TRUE(menu->IsInputLocked());
    // The menu is paused and resumed once, mid-tour.
    Scenes().PauseScene();
    Scenes().ResumeScene();
    EXPECT_FALSE(menu->IsPaused());
    EXPECT_TRUE(menu->IsInputLocked());
    // A tap on Adventure mid-tour chooses nothing; the tour still ends by
    // unlocking.
    Tap(50, 50);
    // The tap made while locked starts no scene switch.
    EXPECT_FALSE(Scenes().SwitchRunning());
    // The loop steps until the tour unlocks or the menu is replaced, and the next assertion rules
    // out the latter.
    for (int i = 0; i < 400 && Current<game::MainMenu>() == menu && menu->IsInputLocked(); ++i)
        m_stepper->Step();
    ASSERT_EQ(Current<game::MainMenu>(), menu);
    EXPECT_FALSE(menu->IsInputLocked());
    EXPECT_EQ(Scenes().GetSceneId(), 31u);
}

TEST_F(FrontEndMenuTest, LaterOpeningSkipsTheTourAndADpadPressSelectsAdventure)
{
    // With both flags cleared, the menu opens unlocked with no tour.
    GameSceneManager::m_bFirstPlayThisPowerOn = false;
    Save().SetData_FirstActivation(false);
    ASSERT_TRUE(Scenes().Jump(31));
    ASSERT_TRUE(Settle());
    game::MainMenu* menu = Current<game::MainMenu>();
    ASSERT_NE(menu, nullptr);
    m_stepper->Steps(2);
    EXPECT_FALSE(menu->IsInputLocked());
    // The first D-pad press selects Adventure, and the second moves the selection down to the
    // treasure room.
    Press(kDown);
    EXPECT_EQ(menu->GetSelectedId(), game::MainMenu::eAdventure);
    Press(kDown);
    EXPECT_EQ(menu->GetSelectedId(), game::MainMenu::eTreasureRoom);
    // Treasure room chosen with A: its line, then the treasure room.
    Press(kA);
    EXPECT_EQ(NextScene(), 18u);
}

TEST_F(FrontEndMenuTest, SavedSkinShowsOnlyWithItsDownload)
{
    // One table pairs each skin with its package, the one the mods menu uses.
    struct Case {
        // Worked cases: CaptainGraw shows GrawSkin only with package 000002. WumzelCroc stays on
        // Idle with 000003 and shows CrocSkin with 000004. Kivvet shows with 000003. A saved
        // "Idle" shows nothing even with all three packages installed.
        const char* skin;
        std::vector<const char*> downloads;
        const char* background;
    };
    const Case kCases[] = {
        {"CaptainGraw", {}, "Idle"},
        {"CaptainGraw", {"000002"}, "GrawSkin"},
        {"WumzelCroc", {"000003"}, "Idle"},
        {"WumzelCroc", {"000004"}, "CrocSkin"},
        {"Kivvet", {"000003"}, "KivvetSkin"},
        {"Idle", {"000002", "000003", "000004"}, "Idle"},
    };
    GameSceneManager::m_bFirstPlayThisPowerOn = false;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.skin) + " " + std::to_string(c.downloads.size()));
        std::vector<std::string> folders;
        for (const char* id : c.downloads)
            folders.push_back(m_tree->MakePackage(0, std::string("pkg") + id, std::string("ABCDEFGHIJKLMNOP") + id,
                                                  "Skin", false));
        device::SetInstalledPackages(0, folders);
        // The download manager is rebuilt so that it picks up this case's installed packages.
        bv::DownloadManager::Destroy();
        bv::DownloadManager::Create();
        Save().SetData_SkinHash(bv::HashString(c.skin));
        ASSERT_TRUE(Scenes().Jump(31));
        game::MainMenu* menu = Current<game::MainMenu>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(BackgroundPeek::Of(menu)->GetCurrentSequenceHash(), bv::HashString(c.background));
        const bool shown = std::string(c.background) != "Idle";
        // A skin animation exists exactly when the background changes, and it plays the sequence
        // named after the skin.
        ASSERT_EQ(menu->GetSkinAnimation() != nullptr, shown);
        if (shown) {
            EXPECT_EQ(menu->GetSkinAnimation()->GetCurrentSequenceHash(), bv::HashString(c.skin));
        }
    }
    // No download manager built over these packages remains afterwards.
    bv::DownloadManager::Destroy();
}

TEST_F(FrontEndMenuTest, DedidEreButtonLeadsToTheModsMenuAndBackToTheMainMenu)
{
    GameSceneManager::m_bFirstPlayThisPowerOn = false;
    Save().SetData_FirstActivation(false);
    // Scene 34 as the title's own factory builds it.
    Scenes().Real().insert(34);
    WriteBackground(m_tree->Title("AnimData"), "M4_Background", {"Idle"}, {{"BackButton", 200, 200}});
    ASSERT_TRUE(Scenes().Jump(31));
    ASSERT_TRUE(Settle());
    m_stepper->Steps(2);
    // (150, 50) falls inside the DedidEre button placed at (140, 40).
    Tap(150, 50);
    ASSERT_EQ(NextScene(), 34u);
    game::DedidEreMenu* mods = Current<game::DedidEreMenu>();
    ASSERT_NE(mods, nullptr);
    // The mods menu holds one entry per kModCount.
    EXPECT_EQ(mods->GetMods().size(), size_t(game::DedidEreMenu::kModCount));
    m_stepper->Step();
    // B leaves the mods menu and returns to scene 31.
    Press(kB);
    EXPECT_EQ(NextScene(), 31u);
    EXPECT_NE(Current<game::MainMenu>(), nullptr);
}

TEST_F(FrontEndMenuTest, TimeAchievementsFollowTheSessionAndTotalPlayTime)
{
    // Each achievement is granted once and stays: the expectations add up.
    struct Case {
        bv::u32 sessionS;
        bv::u32 storedS;
        bool a2, a3, a4;
    };
    // Worked rows: at 799 s with 10000 s stored nothing is granted, and at 800 s achievement 4 is
    // granted. With 0 s stored, 2 is granted at 1200 s of session and 3 at 1800 s.
    const Case kCases[] = {
        {799, 10000, false, false, false}, {800, 10000, false, false, true}, {1199, 0, false, false, true},
        {1200, 0, true, false, true},      {1800, 0, true, true, true},
    };
    GameSceneManager::m_bFirstPlayThisPowerOn = false;
    ASSERT_TRUE(Scenes().Jump(31));
    game::MainMenu* menu = Current<game::MainMenu>();
    ASSERT_NE(menu, nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.sessionS);
        const bv::u32 nowMs = bv::GameHost::HostMilliseconds();
        // The clock only moves forward, so each row's session time must not be earlier than the
        // current host time.
        ASSERT_LE(nowMs, c.sessionS * 1000u);
        // The clock is advanced to exactly sessionS seconds of host time before the check.
        device::AdvanceClock(c.sessionS * 1000u - nowMs);
        Save().SetData_PlayTime(c.storedS);
        menu->CheckTimeAchievement();
        EXPECT_EQ(Save().GetData_Achievements(2), c.a2);
        EXPECT_EQ(Save().GetData_Achievements(3), c.a3);
        EXPECT_EQ(Save().GetData_Achievements(4), c.a4);
    }
}

TEST_F(FrontEndMenuTest, PickerWithUnlockAllGamesOffEnablesThePlayedActivities)
{
    ASSERT_NE(bv::Settings::s_pSettings, nullptr);
    // With Unlock All Games off, buttons are enabled by the saved play counts.
    bv::Settings::s_pSettings->SetBoolValue("Unlock All Games", false);
    // With play counts for scenes 13 and 15, buttons 1 and 3 are enabled, and button 7 is enabled
    // without a count.
    Save().SetData_SceneCount(13, 1);
    Save().SetData_SceneCount(15, 2);
    ASSERT_TRUE(Scenes().Jump(32));
    ASSERT_TRUE(Settle());
    game::ActivityPicker* picker = Current<game::ActivityPicker>();
    ASSERT_NE(picker, nullptr);
    const bool kEnabled[game::ActivityPicker::kButtonCount] = {false, true, false, true, false, false, false, true};
    for (int i = 0; i < game::ActivityPicker::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picker->GetButton(i)->IsEnabled(), kEnabled[i]);
    }
    // The first D-pad press selects A1 though it is disabled; A starts it.
    m_stepper->Steps(2);
    // The first press selects A1 (id 1) even though it is disabled, and A still starts it in scene
    // 12.
    Press(kDown);
    EXPECT_EQ(picker->GetSelectedId(), 1u);
    Press(kA);
    EXPECT_EQ(NextScene(), 12u);
}

TEST_F(FrontEndMenuTest, ATapWithADpadPressInTheSameFrameLeavesByTheTappedButton)
{
    // A child taps one button while pressing the D-pad: the tapped button is
    // chosen, and the press must not move the selection the scene's end
    // reads (the main menu would speak the treasure room's line and open the
    // badge book; the picker would start activity 5 instead of 3).
    struct Case {
        const char* what;
        bv::u32 scene;
        int x, y;
        bv::u32 bits;
        bv::u32 next;
    };
    const Case kCases[] = {
        {"main menu: Treasure Room and right", 31, 50, 150, kRight, 18},
        {"picker: A3 and down", 32, 20, 100, kDown, 14},
    };
    GameSceneManager::m_bFirstPlayThisPowerOn = false;
    Save().SetData_FirstActivation(false);
    // Every activity open, as the title's settings have it by default.
    ASSERT_NE(bv::Settings::s_pSettings, nullptr);
    // The setting is registered if it is missing, then forced on so every picker button is
    // enabled.
    if (bv::Settings::s_pSettings->Find("Unlock All Games") == nullptr)
        bv::Settings::s_pSettings->RegisterBool("Unlock All Games", true, "1.Global");
    bv::Settings::s_pSettings->SetBoolValue("Unlock All Games", true);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Scenes().Jump(c.scene));
        ASSERT_TRUE(Settle());
        m_stepper->Steps(2);
        // The first D-pad press selects a button; the next one would move it.
        Press(kDown);
        ASSERT_NE(Scenes().GetCurrentMenu()->GetSelected(), nullptr);
        // The press and the tap go down in the same frame and are both released after that one
        // Step.
        device::PressButtons(c.bits);
        device::StylusDown(int16_t(c.x), int16_t(c.y));
        m_stepper->Step();
        device::ReleaseButtons(c.bits);
        device::StylusUp();
        // The next scene must be the tapped button's: 18 for Treasure Room, 14 for A3.
        EXPECT_EQ(NextScene(), c.next);
    }
}

TEST_F(FrontEndMenuTest, PlayAgainAnswersYesWithSameSceneAndNoWithBack)
{
    // Scene 37 asks after activity 1 (scene 21): Yes plays it again, No
    // returns to the picker.
    struct Case {
        bv::u32 button;
        bv::u32 selected;
        bv::u32 next;
    };
    // A selects Yes and replays scene 21; B selects No and returns to the picker (scene 32).
    for (const Case c : {Case{kA, game::PlayAgain::kYesId, 21}, Case{kB, game::PlayAgain::kNoId, 32}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Scenes().Jump(37));
        ASSERT_TRUE(Settle());
        game::PlayAgain* menu = Current<game::PlayAgain>();
        ASSERT_NE(menu, nullptr);
        m_stepper->Step();
        // Answered while the prompt is still queued.
        Press(c.button);
        EXPECT_EQ(menu->GetSelectedId(), c.selected);
        // Once answered, the menu locks its input until the scene ends.
        EXPECT_TRUE(menu->IsInputLocked());
        EXPECT_EQ(NextScene(), c.next);
    }
}

}  // namespace
