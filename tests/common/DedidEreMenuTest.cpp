// The mods menu inside the title's scene flow: art written per test with one
// exact colour per icon state (read back from the frame), the downloads
// installed as packages on the device stand-in, clips as short tones, taps
// through the device on a drawn frame.

#include "common/DedidEreMenu.h"

#include "common/GameSaveGame.h"
#include "common/GameTitle.h"
#include "engine/foundation/DownloadManager.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/foundation/Settings.h"
#include "engine/sound/SoundManager.h"
#include "framework/Button.h"
#include "framework/SequencerItem.h"
#include "tests/common/MenuSceneFixture.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using bvtest::AnimFileBuilder;
using game::DedidEreMenu;

// Fails the build if game::ModData ever gains a copy constructor, so the check runs at compile
// time rather than in any test.
static_assert(!std::is_copy_constructible<game::ModData>::value, "a mod's animations are owned once");

// The scene id the menu is installed under in SetUp and jumped to by Open; tests that leave the
// menu wait until the current scene id is no longer this one.
constexpr bv::u32 kScene = 34;
// The enum order must match DedidEreMenu::kModTable, since SetUp reads kModTable[m].name for m =
// 0..5. The tests also use the same value as the save's mod-used index: kCaptainGraw is 1, kKivvet
// is 2, kTeamwork is 5.
enum Mod { kTreasureHunt, kCaptainGraw, kKivvet, kWumzelCroc, kMusic, kTeamwork };
// Mod i: picture (48 x 48) at column i % 3, row i / 3; its check 56 px
// below, its cross (when it has one) 28 px right of the check.
constexpr int kColumnX[3] = {20, 120, 220};
// Example: kMusic is 4, so its column is 4 % 3 = 1 (x 120) and its row is 4 / 3 = 1 (y 120). Its
// check point is then (120, 176) and its cross point is (148, 176).
constexpr int kRowY[2] = {20, 120};
// Icons are 16 px square. A 56 px drop leaves 8 px below the 48 px picture, and a 28 px shift
// leaves 12 px between the check and the cross. The back button at (280, 210) lies inside the 320
// x 240 background bounds.
constexpr int kIconDrop = 56, kCrossShift = 28, kBackX = 280, kBackY = 210;

int PictureX(int mod) { return kColumnX[mod % 3]; }
int PictureY(int mod) { return kRowY[mod / 3]; }
// Only these two mods get no "Cross" point in the background, so nothing is drawn at their cross
// position and Icons() skips sampling it.
bool HasCross(int mod) { return mod != kTreasureHunt && mod != kTeamwork; }

// One colour per icon state; each channel 0 or 255, exact through 5-6-5.
struct StateColour {
    // The sequence name in M4_CheckCross, and also the string that ShownAt returns.
    const char* state;
    // Solid fill of that sequence's single frame. It differs from every other state, from the cyan
    // picture and from the black background, so one pixel identifies the state.
    AnimFileBuilder::Colour colour;
};
// Five entries in all; Icons() can only ever report these names, "picture", "background" or "?".
const StateColour kStates[] = {
    {"Locked", {255, 0, 0, 255}},   {"LitY", {0, 255, 0, 255}},     {"UnlitY", {0, 0, 255, 255}},
    {"LitX", {255, 255, 0, 255}},   {"UnlitX", {255, 0, 255, 255}},
};

/// Reaches the base menu's script.
struct ScriptPeek : bvfw::Menu {
    // ScriptPeek derives from Menu, so it may name the protected m_sequencer. The
    // pointer-to-member it forms has type Sequencer Menu::*, and that pointer can then be applied
    // to any Menu, not only to ScriptPeek objects.
    static bvfw::Sequencer& Of(bvfw::Menu* menu)
    {
        bvfw::Sequencer bvfw::Menu::*member = &ScriptPeek::m_sequencer;
        return menu->*member;
    }
};

// Each test writes its own art and clips, installs the menu at scene kScene, and then drives it
// only through frames, taps and presses.
class DedidEreMenuTest : public gametest::MenuSceneTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because the device tree and settings used below come from it.
        MenuSceneTest::SetUp();
        // Each test starts as the session's first visit; NothingAvailableIsSaidOnTheFirstVisitOnly
        // shows this flag decides whether the introduction line is spoken.
        game::enteredDedideresMenuDuringThisSession = false;
        // Registered only when Find returns null, so the name is never registered a second time;
        // tests that change it set it back to false at their end.
        if (bv::Settings::s_pSettings->Find("Unlock All Unlockables") == nullptr)
            bv::Settings::s_pSettings->RegisterBool("Unlock All Unlockables", false, "1.Global");

        AnimFileBuilder bg;
        // A single black 16 x 16 frame with 320 x 240 bounds. Black is what ShownAt reports as
        // "background" wherever nothing else is drawn.
        auto& idle = bg.AddSequence("Idle").AddFrames(1, 16, 16, {0, 0, 0, 255}).AddRect("_bounds", 0, 0, 320, 240);
        for (int m = 0; m < 6; ++m) {
            const std::string name = DedidEreMenu::kModTable[m].name;
            // Each mod has three named points: the picture at its column and row, the check
            // kIconDrop px below it, and optionally the cross kCrossShift px right of the check.
            idle.AddPoint(name, int16_t(PictureX(m)), int16_t(PictureY(m)));
            idle.AddPoint(name + "Check", int16_t(PictureX(m)), int16_t(PictureY(m) + kIconDrop));
            if (HasCross(m))
                idle.AddPoint(name + "Cross", int16_t(PictureX(m) + kCrossShift), int16_t(PictureY(m) + kIconDrop));
        }
        // Sits apart from the mod grid, so a tap at (288, 218) can reach only the back button.
        idle.AddPoint("BackButton", kBackX, kBackY);
        WriteAnim(bg, "M4_Background");

        // Pictures are solid cyan, 48 x 48, with a Hotspot0 covering the whole frame, so a tap at
        // the centre (+24, +24) lands inside it.
        AnimFileBuilder picture;
        for (const DedidEreMenu::ModRow& row : DedidEreMenu::kModTable)
            picture.AddSequence(row.name)
                .AddFrames(1, 48, 48, {0, 255, 255, 255})
                .AddPoint("Origin", 0, 0)
                .AddRect("Hotspot0", 0, 0, 48, 48)
                .AddRect("_bounds", 0, 0, 48, 48);
        WriteAnim(picture, "M4_Mod");
        // The icon sequences have no Hotspot0 rect, unlike the pictures and the back button.
        AnimFileBuilder icons;
        for (const StateColour& s : kStates)
            icons.AddSequence(s.state)
                .AddFrames(1, 16, 16, s.colour)
                .AddPoint("Origin", 0, 0)
                .AddRect("_bounds", 0, 0, 16, 16);
        WriteAnim(icons, "M4_CheckCross");
        AnimFileBuilder back;
        // All five back-button states share one grey frame, which ShownAt reports as "?".
        for (const char* state : {"Active", "Inactive", "Select", "Trigger", "Activate"})
            back.AddSequence(state)
                .AddFrames(1, 16, 16, {128, 128, 128, 255})
                .AddPoint("Origin", 0, 0)
                .AddRect("Hotspot0", 0, 0, 16, 16)
                .AddRect("_bounds", 0, 0, 16, 16);
        WriteAnim(back, "BackButton");

        // Every non-empty clip named in the menu's dialogue table gets a file, so any line the
        // script starts can be found.
        const game::M4Dialogue lines;
        for (const std::string& clip : lines.clips)
            if (!clip.empty())
                AddClip(clip);
        // Button sounds and the music clip used by the button and PlayMusic tests.
        for (const char* clip : {"h_OROM_HomeSfx_6", "h_OROM_BackSfx_6", "h_OROM_DefaultClickSfx_6",
                                 "h_OROM_HintButtonSfx_6", "MUS_PirateRock"})
            AddClip(clip);
        // The factory's bool argument is ignored, and the menu is built with both constructor
        // arguments null. m_manager is kept so tests can read the exit reasons it records.
        m_manager = gametest::MenuSceneManager::Install(
            kScene, [](bool) -> bvfw::Menu* { return new DedidEreMenu(nullptr, nullptr); });
    }

    void TearDown() override
    {
        // Install recreates the download manager, so it is destroyed here, ahead of the base
        // teardown.
        bv::DownloadManager::Destroy();
        MenuSceneTest::TearDown();
    }

    /// The packages with these six-digit ids are installed for player 0.
    void Install(std::vector<std::string> ids)
    {
        // As the tests use them, id 00000n makes mod n - 1 available: for example "000003" is
        // Kivvet and "000005" is the music.
        std::vector<std::string> folders;
        for (const std::string& id : ids)
            folders.push_back(m_tree->MakePackage(0, "pkg" + id, "ABCDEFGHIJKLMNOP" + id, "Mod", false));
        // The installed-package list is replaced rather than added to, so each call states the
        // whole set.
        device::SetInstalledPackages(0, folders);
        // The manager is rebuilt after the package list is set; Open must come after Install for
        // the menu to see the packages.
        bv::DownloadManager::Destroy();
        bv::DownloadManager::Create();
    }

    /// Builds the menu and draws its first frame.
    void Open()
    {
        // Clearing here means Started() reports only clips begun from this visit onwards.
        device::ClearAudioCalls();
        // A failed ASSERT here returns from Open only; the test goes on, and later checks fail
        // instead.
        ASSERT_TRUE(Scenes().Jump(kScene));
        ASSERT_TRUE(Settle());
        // The extra Step draws the first frame, so pixel reads and taps act on the menu as shown.
        Step();
    }

    // Valid only while scene kScene is current; after a leave, GetCurrentMenu is some other menu
    // and the cast is wrong.
    DedidEreMenu& Menu() { return *static_cast<DedidEreMenu*>(Scenes().GetCurrentMenu()); }
    bool ScriptEmpty() { return ScriptPeek::Of(&Menu()).IsEmpty(); }
    /// Steps until the script has run out and no voice plays (at most 10 s
    /// of frames), then one more frame.
    void RunScript()
    {
        // The work counts as busy while script items remain or sound channel 1 is still playing.
        // Test tones are short, so this usually settles within a few frames.
        auto busy = [this] { return !ScriptEmpty() || bv::SoundManager::sm_pInstance->IsPlaying(1); };
        for (int i = 0; i < 300 && busy(); ++i)
            Step();
        // Fails if 300 frames were not enough. The frame after it draws the final icon states
        // before any pixel is read.
        ASSERT_FALSE(busy());
        Step();
    }

    /// The state the frame shows at a point: an icon state, "picture",
    /// "background" or "?".
    static std::string ShownAt(int x, int y)
    {
        // Icon colours are tried first, then the picture's cyan, then black. Any other colour,
        // such as the grey back button or a blend, gives "?".
        const bvtest::Rgba c = bvtest::ReadPixel(x, y);
        for (const StateColour& s : kStates)
            if (c.r == s.colour.r && c.g == s.colour.g && c.b == s.colour.b)
                return s.state;
        if (c.r == 0 && c.g == 255 && c.b == 255)
            return "picture";
        if (c.r == 0 && c.g == 0 && c.b == 0)
            return "background";
        return "?";
    }
    // Samples the centre of the 16 px check. For Kivvet (mod 2) that is (220 + 8, 20 + 56 + 8) =
    // (228, 84).
    static std::string Check(int mod) { return ShownAt(PictureX(mod) + 8, PictureY(mod) + kIconDrop + 8); }
    static std::string Cross(int mod)
    {
        // For Kivvet this is (220 + 28 + 8, 84) = (256, 84).
        return ShownAt(PictureX(mod) + kCrossShift + 8, PictureY(mod) + kIconDrop + 8);
    }
    // Taps the centre of the 48 px picture, inside its Hotspot0.
    void TapPicture(int mod) { Tap(PictureX(mod) + 24, PictureY(mod) + 24); }
    void TapCheck(int mod) { Tap(PictureX(mod) + 8, PictureY(mod) + kIconDrop + 8); }
    void TapCross(int mod) { Tap(PictureX(mod) + kCrossShift + 8, PictureY(mod) + kIconDrop + 8); }

    /// Check and cross of every mod as drawn, e.g. "LitY/UnlitX".
    static std::vector<std::string> Icons()
    {
        std::vector<std::string> out;
        for (int m = 0; m < 6; ++m)
            out.push_back(Check(m) + "/" + (HasCross(m) ? Cross(m) : "-"));
        return out;
    }

    // Its m_reasons records each scene end the menu reports, in order.
    gametest::MenuSceneManager* m_manager = nullptr;
};

TEST_F(DedidEreMenuTest, DownloadsKivvetAndMusicInEnGbShowWhatIsAvailableAndSpeakTheGbLines)
{
    // Only this test sets a locale; the clip names it expects are the en-gb ones.
    device::SetLocale("en-gb");
    Install({"000003", "000005"});
    Open();
    // Available and off: unlit check, lit cross. The rest locked without cross.
    const std::vector<std::string> kShown = {"Locked/-",          "Locked/background", "UnlitY/LitX",
                                             "Locked/background", "UnlitY/LitX",       "Locked/-"};
    // Kivvet and the music are the available pair. The other four are locked, with nothing drawn
    // at their cross points.
    EXPECT_EQ(Icons(), kShown);
    // Something is available: no "nothing available" introduction.
    RunScript();
    // No clip starts at all, because with something available the first visit says nothing.
    EXPECT_TRUE(Started().empty());

    struct Row {
        int mod;
        std::vector<std::string> heard;
    };
    // Each picture tap speaks two clips. The two available mods end on QTNA0025, and the four
    // locked ones end on QTNA0020.
    const Row kRows[] = {
        {kKivvet, {"QTNA0029", "QTNA0025"}},
        {kMusic, {"QTNA0033", "QTNA0025"}},
        {kCaptainGraw, {"QTNA0102", "QTNA0020"}},
        {kWumzelCroc, {"QTNA0104", "QTNA0020"}},
        {kTreasureHunt, {"QTNA0101", "QTNA0020"}},
        {kTeamwork, {"QTNA0106", "QTNA0020"}},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(DedidEreMenu::kModTable[r.mod].name);
        // Cleared per row, so each row's Started() holds only that row's clips.
        device::ClearAudioCalls();
        TapPicture(r.mod);
        RunScript();
        EXPECT_EQ(Started(), r.heard);
        // Describing changes nothing: the icons are back where they were.
        EXPECT_EQ(Icons(), kShown);
    }
    // Describing stores nothing: both hashes stay "Idle", no mod-used flag is set and the menu
    // never exits.
    EXPECT_EQ(Save().GetData_SkinHash(), bv::HashString("Idle"));
    EXPECT_EQ(Save().GetData_MusicHash(), bv::HashString("Idle"));
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(Save().GetData_ModUsed(i)) << i;
    EXPECT_TRUE(m_manager->m_reasons.empty());
}

TEST_F(DedidEreMenuTest, DemonstrationFlashesTheCheckThenTheCross)
{
    Install({"000003"});
    Open();
    RunScript();
    device::ClearAudioCalls();
    TapPicture(kKivvet);
    // The check flashes with the cross unlit, 250 ms per state.
    std::vector<std::string> checks, crosses;
    // Only changes of state are recorded, so the lists count flashes rather than frames. The loop
    // stops as soon as the script runs out, even while a clip still plays.
    for (int i = 0; i < 300 && !ScriptEmpty(); ++i) {
        Step();
        const std::string c = Check(kKivvet), x = Cross(kKivvet);
        if (checks.empty() || checks.back() != c)
            checks.push_back(c);
        if (crosses.empty() || crosses.back() != x)
            crosses.push_back(x);
    }
    Step();
    // Nine check states starting and ending unlit. The cross is unlit from the first frame after
    // the tap and has ten states, ending lit, which is the off state drawn before the tap.
    const std::vector<std::string> kChecks = {"UnlitY", "LitY", "UnlitY", "LitY", "UnlitY",
                                              "LitY",   "UnlitY", "LitY", "UnlitY"};
    const std::vector<std::string> kCrosses = {"UnlitX", "LitX", "UnlitX", "LitX", "UnlitX",
                                               "LitX",   "UnlitX", "LitX", "UnlitX", "LitX"};
    EXPECT_EQ(checks, kChecks);
    EXPECT_EQ(crosses, kCrosses);
    // Two clips only: the description, then the how-to line.
    EXPECT_EQ(Started(), (std::vector<std::string>{"QTNA0028", "QTNA0024"}));
    EXPECT_EQ(Check(kKivvet), "UnlitY");
    EXPECT_EQ(Cross(kKivvet), "LitX");
}

TEST_F(DedidEreMenuTest, TapDuringADemonstrationCancelsItAndTheIconsShowTheStateThatHolds)
{
    // All three skins available, CaptainGraw on.
    Install({"000002", "000003", "000004"});
    // Set before Open, so the menu starts with CaptainGraw as the saved skin.
    Save().SetData_SkinHash(bv::HashString("CaptainGraw"));
    Open();
    RunScript();
    EXPECT_EQ(Check(kCaptainGraw), "LitY");

    struct Case {
        const char* name;
        // Example: -1 - kKivvet = -3 taps Kivvet's picture, and 10 + kKivvet = 12 taps Kivvet's
        // cross.
        int tapOn;   // the second tap: a picture (-1 - mod), a check (mod) or a cross (10 + mod)
        bv::u32 skin;
        std::vector<std::string> heard;
        std::vector<std::string> icons;
    };
    const Case kCases[] = {
        // Switching another skin on: CaptainGraw's return shows it off.
        {"Kivvet on", kKivvet, bv::HashString("Kivvet"), {"QTNA0022", "QTNA0026"},
         {"Locked/-", "UnlitY/LitX", "LitY/UnlitX", "UnlitY/LitX", "Locked/background", "Locked/-"}},
        // Describing the demonstrated skin again: it ends showing on.
        {"again", -1 - kKivvet, bv::HashString("Kivvet"), {"QTNA0028", "QTNA0028", "QTNA0024"},
         {"Locked/-", "UnlitY/LitX", "LitY/UnlitX", "UnlitY/LitX", "Locked/background", "Locked/-"}},
        // Switching the demonstrated skin off.
        {"Kivvet off", 10 + kKivvet, bv::HashString("Idle"), {"QTNA0028", "QTNA0027"},
         {"Locked/-", "UnlitY/LitX", "UnlitY/LitX", "UnlitY/LitX", "Locked/background", "Locked/-"}},
    };
    // The cases run in order and share one menu. Case two starts with Kivvet on, left by case one,
    // and case three switches off the skin that case two demonstrated.
    const int kFirst[] = {kCaptainGraw, kKivvet, kKivvet};
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.name);
        device::ClearAudioCalls();
        TapPicture(kFirst[i]);
        // Into the flashing, with the description still playing.
        for (int f = 0; f < 10; ++f)
            Step();
        if (c.tapOn < 0)
            TapPicture(-1 - c.tapOn);
        else if (c.tapOn >= 10)
            TapCross(c.tapOn - 10);
        else
            TapCheck(c.tapOn);
        RunScript();
        // The clips started by both taps in the case, in order.
        EXPECT_EQ(Started(), c.heard);
        EXPECT_EQ(Save().GetData_SkinHash(), c.skin);
        EXPECT_EQ(Icons(), c.icons);
    }
}

TEST_F(DedidEreMenuTest, CancelledDemonstrationReturnsBeforeTheNewTapsStates)
{
    Install({"000003", "000005"});
    Open();
    RunScript();
    DedidEreMenu& menu = Menu();
    device::ClearAudioCalls();
    TapPicture(kKivvet);
    // Four frames leave the demonstration started but unfinished when the music's check is
    // pressed.
    for (int f = 0; f < 4; ++f)
        Step();
    // Switching the music on mid-demonstration: the switched-on line at
    // once, the flashes and the how-to line gone; only final states (id 1)
    // are left: Kivvet's return, then the music's.
    device::StylusDown(int16_t(PictureX(kMusic) + 8), int16_t(PictureY(kMusic) + kIconDrop + 8));
    Step();
    bvfw::Sequencer& script = ScriptPeek::Of(&menu);
    ASSERT_FALSE(script.IsEmpty());
    // Every item still queued must carry id 1. Any flash or how-to item left over would show a
    // different id.
    for (bvfw::SequencerItem* item : script)
        EXPECT_EQ(item->GetID(), 1u);
    device::StylusUp();
    // Heard in order: Kivvet's description, then the switched-on line (QTNA0026). The how-to line
    // that a finished demonstration ends with (QTNA0024 in
    // DemonstrationFlashesTheCheckThenTheCross) never starts.
    RunScript();
    const std::vector<std::string> heard = Started();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "QTNA0028");
    EXPECT_EQ(heard[1], "QTNA0026");
    EXPECT_EQ(Check(kKivvet), "UnlitY");
    EXPECT_EQ(Cross(kKivvet), "LitX");
    EXPECT_EQ(Check(kMusic), "LitY");
    EXPECT_EQ(Cross(kMusic), "UnlitX");
    EXPECT_EQ(Save().GetData_MusicHash(), bv::HashString("PirateRock"));
}

TEST_F(DedidEreMenuTest, SkinsSwitchOneAnotherAndTwoDifferentModsEarnAchievementFive)
{
    // With this setting on, every mod is available without installing any package.
    bv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", true);
    Open();
    RunScript();
    // Everything is available and off.
    EXPECT_EQ(Icons(), (std::vector<std::string>{"UnlitY/-", "UnlitY/LitX", "UnlitY/LitX", "UnlitY/LitX",
                                                 "UnlitY/LitX", "UnlitY/-"}));

    device::ClearAudioCalls();
    TapCheck(kCaptainGraw);
    // A second tap on an already-on check says the switched-on line again, but it counts as one
    // mod used.
    TapCheck(kCaptainGraw);
    RunScript();
    EXPECT_EQ(Started(), (std::vector<std::string>{"QTNA0026", "QTNA0026"}));
    EXPECT_EQ(Save().GetData_SkinHash(), bv::HashString("CaptainGraw"));
    EXPECT_EQ(Menu().GetModsUsed(), 1u);
    // One distinct mod used is not enough for achievement 5.
    EXPECT_FALSE(Save().GetData_Achievements(5));
    EXPECT_EQ(Check(kCaptainGraw), "LitY");
    EXPECT_EQ(Cross(kCaptainGraw), "UnlitX");

    // Kivvet on: CaptainGraw's icons go off in the frame of the tap.
    device::StylusDown(int16_t(PictureX(kKivvet) + 8), int16_t(PictureY(kKivvet) + kIconDrop + 8));
    Step();
    device::StylusUp();
    // Read after a single Step, before RunScript, so the old skin's off state is drawn in the same
    // frame as the tap.
    EXPECT_EQ(Check(kCaptainGraw), "UnlitY");
    EXPECT_EQ(Cross(kCaptainGraw), "LitX");
    RunScript();
    EXPECT_EQ(Check(kKivvet), "LitY");
    EXPECT_EQ(Save().GetData_SkinHash(), bv::HashString("Kivvet"));
    // Indices 1 and 2 are CaptainGraw and Kivvet, by the enum order.
    EXPECT_TRUE(Save().GetData_ModUsed(1));
    EXPECT_TRUE(Save().GetData_ModUsed(2));
    EXPECT_EQ(Menu().GetModsUsed(), 2u);
    EXPECT_TRUE(Save().GetData_Achievements(5));

    // Off again through the cross; switching off a skin that is not on
    // leaves the one that is.
    TapCheck(kWumzelCroc);
    device::ClearAudioCalls();
    TapCross(kKivvet);
    RunScript();
    // Only the switched-off line plays, and the skin stays WumzelCroc because Kivvet was not the
    // one switched on.
    EXPECT_EQ(Started(), std::vector<std::string>{"QTNA0027"});
    EXPECT_EQ(Save().GetData_SkinHash(), bv::HashString("WumzelCroc"));
    EXPECT_EQ(Check(kWumzelCroc), "LitY");
    TapCross(kWumzelCroc);
    RunScript();
    EXPECT_EQ(Save().GetData_SkinHash(), bv::HashString("Idle"));
    EXPECT_EQ(Check(kWumzelCroc), "UnlitY");
    EXPECT_EQ(Cross(kWumzelCroc), "LitX");

    // The music: on through the check, off through the cross.
    TapCheck(kMusic);
    RunScript();
    EXPECT_EQ(Save().GetData_MusicHash(), bv::HashString("PirateRock"));
    EXPECT_EQ(Check(kMusic), "LitY");
    TapCross(kMusic);
    RunScript();
    EXPECT_EQ(Save().GetData_MusicHash(), bv::HashString("Idle"));
    EXPECT_EQ(Check(kMusic), "UnlitY");
    // Used flags are never cleared.
    for (int i : {1, 2, 3, 4})
        EXPECT_TRUE(Save().GetData_ModUsed(i)) << i;
    // Four distinct mods were used: CaptainGraw, Kivvet, WumzelCroc and the music.
    EXPECT_EQ(Menu().GetModsUsed(), 4u);
    // Set back because the setting outlives this test; SetUp only registers it when missing.
    bv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", false);
}

TEST_F(DedidEreMenuTest, TreasureHuntAndTeamworkPicturesDescribeAndSwitchOnOnce)
{
    Install({"000001", "000006"});
    Open();
    RunScript();
    struct Row {
        int mod;
        const char* line;
        int used;
    };
    // Both mods have no cross. Their picture tap both describes the mod and switches it on, with a
    // single clip.
    for (const Row r : {Row{kTreasureHunt, "QTNA0021", 0}, Row{kTeamwork, "QTNA0034", 5}}) {
        SCOPED_TRACE(r.line);
        device::ClearAudioCalls();
        TapPicture(r.mod);
        RunScript();
        EXPECT_EQ(Started(), std::vector<std::string>{r.line});
        EXPECT_TRUE(Save().GetData_ModUsed(r.used));
        EXPECT_EQ(Check(r.mod), "LitY");
        // No cross to switch it off with.
        EXPECT_EQ(Cross(r.mod), "background");
    }
    // Each picture tap also sets the mod's own save flag.
    EXPECT_TRUE(Save().GetData_ExtraTreasures());
    EXPECT_TRUE(Save().GetData_TeamworkTrophy());
    EXPECT_TRUE(Save().GetData_Achievements(5));
    // Their checks switch them on too, without the switched-on line.
    device::ClearAudioCalls();
    TapCheck(kTeamwork);
    RunScript();
    // The check tap starts QTNA0034 again, the same clip as the picture tap.
    EXPECT_EQ(Started(), std::vector<std::string>{"QTNA0034"});
    EXPECT_TRUE(Save().GetData_TeamworkTrophy());
}

TEST_F(DedidEreMenuTest, SavedEffectsWithoutTheirDownloadAreWithdrawnUnlessEverythingIsUnlocked)
{
    // The save is shared across both iterations, so every saved effect is set again before each
    // Open.
    for (const bool unlockAll : {false, true}) {
        SCOPED_TRACE(unlockAll);
        bv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", unlockAll);
        Save().SetData_SkinHash(bv::HashString("Kivvet"));
        Save().SetData_MusicHash(bv::HashString("PirateRock"));
        Save().SetData_ExtraTreasures(true);
        Save().SetData_TeamworkTrophy(true);
        for (int i = 0; i < 6; ++i)
            Save().SetData_ModUsed(i, true);
        Open();
        // Without the setting, the skin and music fall back to "Idle" and both flags clear; with
        // it, all are kept.
        EXPECT_EQ(Save().GetData_SkinHash(), bv::HashString(unlockAll ? "Kivvet" : "Idle"));
        EXPECT_EQ(Save().GetData_MusicHash(), bv::HashString(unlockAll ? "PirateRock" : "Idle"));
        EXPECT_EQ(Save().GetData_ExtraTreasures(), unlockAll);
        EXPECT_EQ(Save().GetData_TeamworkTrophy(), unlockAll);
        // Used flags survive in both iterations, even when their effects are withdrawn.
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(Save().GetData_ModUsed(i)) << i;
        const std::vector<std::string> kLocked(6, "Locked/-");
        if (unlockAll) {
            EXPECT_EQ(Icons(), (std::vector<std::string>{"LitY/-", "UnlitY/LitX", "LitY/UnlitX", "UnlitY/LitX",
                                                         "LitY/UnlitX", "LitY/-"}));
        } else {
            std::vector<std::string> shown = Icons();
            // Only the check half is compared, because the cross half differs between mods with
            // and without a cross point.
            for (std::string& s : shown)
                s = s.substr(0, s.find('/'));
            EXPECT_EQ(shown, std::vector<std::string>(6, "Locked"));
        }
    }
    bv::Settings::s_pSettings->SetBoolValue("Unlock All Unlockables", false);
}

TEST_F(DedidEreMenuTest, NothingAvailableIsSaidOnTheFirstVisitOnly)
{
    Open();
    RunScript();
    EXPECT_EQ(Started(), std::vector<std::string>{"QTNA0019"});
    EXPECT_TRUE(game::enteredDedideresMenuDuringThisSession);
    Open();
    RunScript();
    EXPECT_TRUE(Started().empty());
    // A first visit with something available says nothing either.
    game::enteredDedideresMenuDuringThisSession = false;
    Install({"000004"});
    Open();
    RunScript();
    EXPECT_TRUE(Started().empty());
}

TEST_F(DedidEreMenuTest, ButtonsClickHomeBAndTheBackButtonLeaveWithReasonZero)
{
    Install({"000003"});
    struct Row {
        const char* name;
        // These bit values are passed to Press as they stand; a row with 0 taps the back button at
        // (288, 218) instead.
        bv::u32 bits;  // 0: tap the back button
        std::string sound;
        bool leaves;
    };
    const Row kRows[] = {
        {"up", 0x1, "h_OROM_DefaultClickSfx_6", false},  {"A", 0x10, "h_OROM_DefaultClickSfx_6", false},
        {"shoulder", 0x80, "h_OROM_DefaultClickSfx_6", false}, {"hint", 0x200, "h_OROM_HintButtonSfx_6", false},
        {"home", 0x100, "h_OROM_HomeSfx_6", true},      {"B", 0x20, "h_OROM_BackSfx_6", true},
        {"back button", 0, "h_OROM_BackSfx_6", true},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        // Each row reopens the menu, including the rows after a leaving one.
        game::GameTitle::UnlockInput();
        Open();
        RunScript();
        // The previous row's sound has ended (one at a time in its category).
        Step(10);
        m_manager->m_reasons.clear();
        device::ClearAudioCalls();
        if (r.bits != 0)
            Press(r.bits);
        else
            Tap(kBackX + 8, kBackY + 8);
        const std::vector<std::string> s = Started();
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s[0], r.sound);
        // An exit reason is recorded exactly when the row leaves.
        ASSERT_EQ(m_manager->m_reasons.empty(), !r.leaves);
        if (!r.leaves) {
            // Buttons that do not leave select the back button.
            EXPECT_EQ(Menu().GetSelectedId(), DedidEreMenu::kBackButtonId);
            continue;
        }
        EXPECT_EQ(m_manager->m_reasons[0], bvfw::ExitReason::eLeave);
        // The scene table leads back to the main menu.
        for (int i = 0; i < 200 && Scenes().GetSceneId() == kScene; ++i)
            Step();
        ASSERT_TRUE(Settle());
        // Leaving this menu ends at scene 31.
        EXPECT_EQ(Scenes().GetSceneId(), 31u);
    }
}

TEST_F(DedidEreMenuTest, LeavingWritesTheModsIntoThePlayersSaveFile)
{
    Install({"000001", "000003", "000005"});
    Open();
    RunScript();
    TapCheck(kKivvet);
    RunScript();
    TapCheck(kMusic);
    RunScript();
    TapPicture(kTreasureHunt);
    RunScript();
    // 0x20 is the B button from the previous test's rows, which leaves the menu.
    Press(0x20);
    for (int i = 0; i < 200 && Scenes().GetSceneId() == kScene; ++i)
        Step();
    ASSERT_TRUE(Settle());

    const std::string file = bvtest::TempDir::ReadFile(bv::PathRegistry::sm_pInstance->m_playerDataPath + "/SaveGame.bin");
    // The mod fields take the last 16 bytes: offset 388 + 4 + 4 + 1 + 1 + 6 = 404.
    ASSERT_EQ(file.size(), 404u);
    // Reads the four bytes little-endian: the byte at `at` is the lowest, and the byte at `at + 3`
    // is shifted by 24.
    auto u32At = [&file](size_t at) {
        return bv::u32(bv::u8(file[at])) | bv::u32(bv::u8(file[at + 1])) << 8 | bv::u32(bv::u8(file[at + 2])) << 16 |
               bv::u32(bv::u8(file[at + 3])) << 24;
    };
    EXPECT_EQ(u32At(388), bv::HashString("Kivvet"));
    EXPECT_EQ(u32At(392), bv::HashString("PirateRock"));
    EXPECT_EQ(file[396], 1);  // extra treasures
    EXPECT_EQ(file[397], 0);  // teamwork trophy
    // The used flags are TreasureHunt (0), Kivvet (2) and the music (4); the rest stay 0.
    const char kUsed[6] = {1, 0, 1, 0, 1, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(file[398 + i], kUsed[i]) << i;
}

TEST_F(DedidEreMenuTest, PlayMusicStreamsTheRecordsClip)
{
    Open();
    device::ClearAudioCalls();
    // The clip started is named by the third field; the first two fields do not appear in it.
    game::MusicData music = {"PirateRock", "000005", "MUS_PirateRock"};
    Menu().PlayMusic(music);
    EXPECT_EQ(Started(), std::vector<std::string>{"MUS_PirateRock"});
}

}  // namespace
