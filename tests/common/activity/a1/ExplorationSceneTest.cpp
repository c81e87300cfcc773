// The exploration scene inside the real title on the placeholder folder:
// built by the title's factory for scene 12, driven through the device.

#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/GameTitle.h"
#include "common/MainMenu.h"
#include "framework/Button.h"
#include "common/activity/a1/ClickableObject.h"
#include "common/activity/a1/ExplorationScene.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Timer.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ExitReason.h"
#include "tests/common/activity/a1/ExplorationTestHelpers.h"
#include "tests/support/ActivityDriver.h"
#include "tests/support/AllocationCounter.h"
#include "tools/content/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bvtest::ActivityDriver;
using game::ClickableObject;
using game::ExplorationScene;
using game::GameSceneManager;

// Scene id that the title's factory builds the exploration scene for; tests pass it to Open and
// compare each settled scene's id against it.
constexpr bv::u32 kExploration = 12;

/// The RGB565 word of the generator's flat colour for an asset's sequence.
uint16_t Placeholder(const std::string& asset, const std::string& sequence)
{
    // The key joins asset and sequence with a slash, so each asset/sequence pair maps to its own
    // flat colour.
    const auto c = bvcontent::Canvas::ColourFor(asset + "/" + sequence);
    // Packs 8-bit channels into RGB565 by keeping the top 5, 6 and 5 bits: for example (255, 128,
    // 0) gives 31<<11 | 32<<5 | 0 = 63488 + 1024 = 64512.
    return uint16_t((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
}

/// Within one step per channel: filtering may move a channel by one.
::testing::AssertionResult Near(uint16_t actual, uint16_t expected)
{
    // Pulls one channel out by shift and mask (31 for the 5-bit fields, 63 for green).
    const auto close = [&](int shift, int mask) {
        const int a = (actual >> shift) & mask, e = (expected >> shift) & mask;
        // Both differences must be at most 1, so 20 against 21 passes and 19 against 21 fails.
        return a - e <= 1 && e - a <= 1;
    };
    // All three channels must pass; a single channel off by two fails the whole pixel.
    if (close(11, 31) && close(5, 63) && close(0, 31))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << actual << " is not near " << expected;
}

class ExplorationSceneTest : public bvtest::ActivityTest {
protected:
    // Returns nullptr when the driver cannot open the scene, so callers ASSERT on the result
    // before using it.
    ExplorationScene* Open(int screen)
    {
        // Set before Open because the scene reads the static screen while it is being built;
        // setting it afterwards would have no effect on this build.
        GameSceneManager::m_iExplorationScreen = screen;
        if (!Driver().Open(kExploration))
            return nullptr;
        return Driver().SceneAs<ExplorationScene>();
    }
    /// Everything but the save record's first-visit flags as a later power-on
    /// leaves them.
    static void LaterVisit()
    {
        // Only this flag changes; with it cleared, the scene does not hold input locked through
        // the welcome script.
        game::GameSaveGame::s_pSaveGame->SetData_FirstExplorationVisit(false);
    }
    bv::u32 SettledScene()
    {
        // The StepUntil result is ignored here, so a timeout is caught only by the caller's check
        // of the returned id.
        Driver().StepUntil([&] { return !Driver().Switching() && Driver().Scene() != nullptr; }, 300);
        return Driver().Scenes().GetSceneId();
    }
};

/// Clip names without the extension the sound services may have added.
std::vector<ActivityDriver::Clip> Heard(const ActivityDriver& d)
{
    // Works on a copy: only the names are rewritten, while the categories and times stay as
    // recorded.
    std::vector<ActivityDriver::Clip> heard = d.Clips();
    for (ActivityDriver::Clip& c : heard)
        c.name = bvtest::BareClip(c.name);
    return heard;
}

ClickableObject* Find(const std::vector<ClickableObject*>& list, const std::string& name)
{
    // Returns whatever the helper returns, including nullptr when no object has that name, so
    // callers ASSERT on it.
    return bvtest::FindClickable(list, name);
}

TEST_F(ExplorationSceneTest, FreshSaveOpensTheMiddleScreenWithTheWelcomeAndInputLockedToItsEnd)
{
    ActivityDriver& d = Driver();
    d.Start();
    // Precondition: Start leaves a fresh save with the first-visit flag set; the rest of this test
    // depends on it.
    ASSERT_TRUE(game::GameSaveGame::s_pSaveGame->GetData_FirstExplorationVisit());
    // Taken before the build so the delay of the first line is measured from the moment the scene
    // was created.
    const uint32_t built = device::ClockNow();
    ExplorationScene* scene = Open(2);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetScreen(), 2);
    // Building the scene marks the intro as played and clears the first-visit flag, so a later
    // build does not repeat the welcome.
    EXPECT_TRUE(GameSceneManager::m_bTitleIntroPlayed);
    EXPECT_FALSE(game::GameSaveGame::s_pSaveGame->GetData_FirstExplorationVisit());
    ASSERT_NE(scene->m_pTaviAnim, nullptr);
    // The hero's mouth follows the first line through four sequences.
    const std::vector<uint32_t> mouth = {bv::HashString("EX3_TaviLeanBack"), bv::HashString("EX3_TaviOneArm"),
                                         bv::HashString("EX3_TaviIdle10Talk"), bv::HashString("EX3_TaviIdle8")};
    // This entry is the reference that the played sequences must match later.
    EXPECT_EQ(scene->m_LipSyncMap["QTTV0016"], mouth);

    // From here on, every sequence played on the hero's animation is recorded so that
    // d.Sequences() can list it.
    d.Watch(scene->m_pTaviAnim, "Tavi");
    // Locked all through the script, and a D-pad press does nothing.
    d.ClearClips();
    // This press arrives while input is locked, so the later checks that the scene and screen are
    // unchanged prove it was ignored.
    d.Press(ActivityDriver::kRight);
    EXPECT_TRUE(scene->IsInputLocked());
    // A positive frame count means input unlocked within 1500 frames.
    const int frames = d.StepUntil([&] { return !scene->IsInputLocked(); }, 1500);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(d.Scene(), scene);
    EXPECT_EQ(scene->GetScreen(), 2);

    // Compared pairwise in order, by name and category only; the times are checked further down.
    const std::vector<ActivityDriver::Clip> expected = {
        {"QTTV0016", 1}, {"QTTV0017", 1}, {"QTTV0018", 1}, {"QTUN0001", 1}, {"SFX_VessaHappyBell", 10},
        {"QTTV0083", 1}, {"QTTV0085", 1}, {"SFX_PixieDust", 10},
    };
    const std::vector<ActivityDriver::Clip> heard = Heard(d);
    // Checked first so the indexed loop cannot read past the end of heard.
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard[i].name, expected[i].name);
        EXPECT_EQ(heard[i].category, expected[i].category);
    }
    // The mouth items play the lines' sequences on the hero, between his rests.
    std::vector<uint32_t> shown;
    for (const ActivityDriver::Played& p : d.Sequences())
        if (p.sequence != bv::HashString("EX3_Tavi"))
            shown.push_back(p.sequence);
    d.UnwatchAll();
    ASSERT_GE(shown.size(), mouth.size());
    // The first four mouth sequences must equal the map entry exactly and in the same order.
    EXPECT_EQ(std::vector<uint32_t>(shown.begin(), shown.begin() + 4), mouth);
    // A second's wait first, a second after the first line, two before the song.
    EXPECT_GE(heard[0].ms - built, 1000u);
    EXPECT_LE(heard[0].ms - built, 1100u);
    EXPECT_GE(heard[1].ms - heard[0].ms, 1000u);
    EXPECT_GE(heard[3].ms - heard[2].ms, 2000u);
    // The script ends by letting the inactivity timer run.
    ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 5), 0);
    ASSERT_NE(scene->GetInactivityTimer(), nullptr);
    EXPECT_TRUE(scene->GetInactivityTimer()->enabled);
    EXPECT_TRUE(scene->GetSequencer().IsEmpty());
}

TEST_F(ExplorationSceneTest, DpadRightPansOneScreenEndsWithReasonSixAndTheNextScreenShowsTheBottle)
{
    ActivityDriver& d = Driver();
    d.Start();
    // With the flag cleared and the intro marked played, the scene opens with no welcome lock.
    LaterVisit();
    GameSceneManager::m_bTitleIntroPlayed = true;
    ExplorationScene* scene = Open(2);
    ASSERT_NE(scene, nullptr);
    // Two frames let the scene settle before the pixel check and the press.
    d.Step(2);
    ASSERT_FALSE(scene->IsInputLocked());
    // Samples the background at a fixed point; Near allows a difference of one step per channel.
    EXPECT_TRUE(Near(Driver().Pixel(260, 60), Placeholder("A1_BG3", "Idle")));

    d.ClearClips();
    // Cleared so that the only exit reason recorded is the one from this pan.
    d.ClearDoneReasons();
    d.Press(ActivityDriver::kRight);
    ASSERT_EQ(d.Scene(), scene);
    EXPECT_TRUE(scene->IsInputLocked());
    // The camera target and both statics change as soon as the button is pressed, before any frame
    // is stepped.
    EXPECT_EQ(scene->GetCamera().m_ownTarget.x, bv::Fixed(480));
    EXPECT_EQ(scene->GetScreen(), 3);
    EXPECT_EQ(GameSceneManager::m_iExplorationScreen, 3);
    // In this run the bottle's screen follows the new screen, so screen 3 builds the bottle
    // portal.
    EXPECT_EQ(GameSceneManager::m_iMessageBottleScreen, 3);
    ASSERT_FALSE(d.Clips().empty());
    EXPECT_EQ(Heard(d).front(), (ActivityDriver::Clip{"h_OROM_MenuSelectSfx_6", 10}));

    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 300), 0);
    // The pan ends with exactly one eSameScene report, after which the manager builds scene 12
    // again.
    EXPECT_EQ(d.DoneReasons(), std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eSameScene});
    ASSERT_EQ(SettledScene(), kExploration);
    // Fetched again because the scene was rebuilt; the old pointer must not be used after this
    // point.
    scene = d.SceneAs<ExplorationScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetScreen(), 3);
    ClickableObject* bottle = Find(scene->m_Portals, "EX2_TeamTreasureHunt");
    ASSERT_NE(bottle, nullptr);
    d.Step(3);
    EXPECT_FALSE(scene->IsInputLocked());
    EXPECT_TRUE(Near(Driver().Pixel(260, 60), Placeholder("A1_BG4", "Idle")));
    // The ring in front of the bottle, both at the bottle's point.
    EXPECT_TRUE(Near(Driver().Pixel(221, 171), Placeholder("A1_Highlight", "EX2_TeamTreasureHunt")));
    // Both samples sit near the bottle's point: the ring in front and the highlight behind it.
    EXPECT_TRUE(Near(Driver().Pixel(210, 160), Placeholder("A1_Clickables", "EX3_Highlight")));
}

TEST_F(ExplorationSceneTest, RightOnTheLastScreenAndLeftOnTheFirstOnlyClick)
{
    ActivityDriver& d = Driver();
    d.Start();
    LaterVisit();
    GameSceneManager::m_bTitleIntroPlayed = true;
    const struct {
        int screen;
        uint32_t button;
    } kEdges[] = {{4, ActivityDriver::kRight}, {0, ActivityDriver::kLeft}};
    for (const auto& edge : kEdges) {
        SCOPED_TRACE(edge.screen);
        // Each edge opens its own scene, so no state from the previous case carries over.
        ExplorationScene* scene = Open(edge.screen);
        ASSERT_NE(scene, nullptr);
        d.Step(2);
        d.ClearClips();
        d.ClearDoneReasons();
        d.Press(edge.button);
        // Thirty frames give any pan time to begin, which makes the checks below meaningful.
        d.Step(30);
        const std::vector<ActivityDriver::Clip> click = {{"h_OROM_DefaultClickSfx_6", 8}};
        // The only sound is the default click, with no exit reason and no change of screen.
        EXPECT_EQ(Heard(d), click);
        EXPECT_TRUE(d.DoneReasons().empty());
        EXPECT_EQ(d.Scene(), scene);
        EXPECT_EQ(scene->GetScreen(), edge.screen);
        EXPECT_EQ(GameSceneManager::m_iExplorationScreen, edge.screen);
        EXPECT_FALSE(scene->IsInputLocked());
    }
}

TEST_F(ExplorationSceneTest, TheFifthDifferentScreenEarnsBadgeZero)
{
    ActivityDriver& d = Driver();
    d.Start();
    LaterVisit();
    GameSceneManager::m_bTitleIntroPlayed = true;
    // 0x0F marks bits 0 to 3, screens 0 through 3, as already visited.
    game::GameSaveGame::s_pSaveGame->SetData_VisitedScreens(0x0F);
    ASSERT_NE(Open(3), nullptr);
    EXPECT_FALSE(ActivityDriver::BadgeEarned(0));
    // Screen 3 was already marked, so opening it changes nothing and earns no badge.
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_VisitedScreens(), 0x0F);
    ASSERT_NE(Open(4), nullptr);
    EXPECT_TRUE(ActivityDriver::BadgeEarned(0));
    // Screen 4 adds bit 4: 0x0F | 0x10 = 0x1F, all five screens, which earns badge 0.
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_VisitedScreens(), 0x1F);
    EXPECT_EQ(d.DeviceBadges(), std::vector<uint32_t>{1});
    // Built again: asked again, and the manager ignores it.
    ASSERT_NE(Open(1), nullptr);
    // The list still holds a single entry after the second build.
    EXPECT_EQ(d.DeviceBadges(), std::vector<uint32_t>{1});
}

TEST_F(ExplorationSceneTest, HomeStoresTheMiddleScreenForTheNextVisit)
{
    ActivityDriver& d = Driver();
    d.Start();
    LaterVisit();
    GameSceneManager::m_bTitleIntroPlayed = true;
    ExplorationScene* scene = Open(3);
    ASSERT_NE(scene, nullptr);
    d.Step(2);
    d.Press(ActivityDriver::kHome);
    // The press resets the stored screen to 2 at once and disables the inactivity timer.
    EXPECT_EQ(GameSceneManager::m_iExplorationScreen, 2);
    EXPECT_EQ(scene->GetScreen(), 2);
    EXPECT_FALSE(scene->GetInactivityTimer()->enabled);
}

TEST_F(ExplorationSceneTest, NewTreasureNoticeOnTheFirstScreenSpeaksAndIsCleared)
{
    ActivityDriver& d = Driver();
    d.Start();
    LaterVisit();
    GameSceneManager::m_bTitleIntroPlayed = true;
    // Set before the build because the scene reads the notice flag and clears it while it is being
    // built.
    game::GameSaveGame::s_pSaveGame->SetData_NewTreasureNotice(true);
    ExplorationScene* scene = Open(0);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(game::GameSaveGame::s_pSaveGame->GetData_NewTreasureNotice());
    ASSERT_NE(scene->m_pTreasureRoomAnim, nullptr);
    ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300), 0);
    // The notice line is the last clip heard once the queue has drained.
    EXPECT_EQ(Heard(d).back(), (ActivityDriver::Clip{"QTNA0015", 1}));
    // Seen once: the next visit says nothing but the parrot's entrance.
    d.ClearClips();
    ASSERT_NE(Open(0), nullptr);
    d.Step(30);
    // With the notice consumed, the same screen plays only the entrance sound.
    EXPECT_EQ(Heard(d), (std::vector<ActivityDriver::Clip>{{"SFX_KivvetEnter", 1}}));
}

TEST_F(ExplorationSceneTest, WithTheFirstVisitFlagClearADpadPressCutsTheWelcomeShort)
{
    ActivityDriver& d = Driver();
    d.Start();
    LaterVisit();
    // Unlike the other tests, the intro is not marked as played here, but with the first-visit
    // flag cleared the scene still opens unlocked.
    ExplorationScene* scene = Open(2);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->IsInputLocked());
    d.Step(2);
    // The welcome script is still queued, which is what the press cuts short.
    EXPECT_FALSE(scene->GetSequencer().IsEmpty());
    d.ClearClips();
    d.Press(ActivityDriver::kRight);
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 300), 0);
    for (const ActivityDriver::Clip& c : Heard(d))
        EXPECT_EQ(c.name.rfind("QTTV", 0), std::string::npos) << c.name;
    EXPECT_EQ(SettledScene(), kExploration);
    EXPECT_EQ(GameSceneManager::m_iExplorationScreen, 3);
}

TEST_F(ExplorationSceneTest, DroppingTheSceneMidScriptFreesEverythingItQueued)
{
    ActivityDriver& d = Driver();
    // Opened without Start, so no save flags are set beforehand.
    ExplorationScene* scene = Open(2);
    ASSERT_NE(scene, nullptr);
    d.Step(40);
    ASSERT_FALSE(scene->GetSequencer().IsEmpty());
    // The next scene is built over it; the sanitizers see any queued item
    // that outlives an animation it names.
    ASSERT_TRUE(d.Open(game::GameTitle::kMainMenuScene));
    // No assertions follow: a queued item that touches a freed animation shows up under the
    // sanitizers.
    d.Step(5);
}

TEST_F(ExplorationSceneTest, ASteadyFrameAllocatesNothing)
{
    if (!bvtest::AllocationCounter::Available())
        GTEST_SKIP() << "no allocation hook in this build";
    ActivityDriver& d = Driver();
    d.Start();
    LaterVisit();
    GameSceneManager::m_bTitleIntroPlayed = true;
    ExplorationScene* scene = Open(3);
    ASSERT_NE(scene, nullptr);
    d.Step(60);
    // Counting starts only after 60 frames of warm-up, so one-time allocations at startup are
    // excluded.
    bvtest::AllocationCounter count;
    scene->Update(33);
    d.Step(1);
    // Counts everything from the counter's construction: one direct Update plus one driver step
    // must allocate nothing.
    EXPECT_EQ(count.Count(), 0);
}

TEST_F(ExplorationSceneTest, AdventureOnTheMainMenuLeadsToTheMiddleScreen)
{
    ActivityDriver& d = Driver();
    d.Start();
    game::GameSaveGame::s_pSaveGame->SetData_TapTrainingDone(true);
    // Both flags are set before the menu opens, and the wait below expects its input to unlock
    // within 600 frames.
    GameSceneManager::m_bFirstPlayThisPowerOn = false;
    ASSERT_TRUE(d.Open(game::GameTitle::kMainMenuScene));
    auto* menu = dynamic_cast<game::MainMenu*>(d.Scenes().GetCurrentMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_GT(d.StepUntil([&] { return !menu->IsInputLocked(); }, 600), 0);
    // The tap lands on the Adventure button's own animation.
    ASSERT_TRUE(d.TapAnimation(*menu->GetButton(game::MainMenu::eAdventure)->GetAnimation()));
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 300), 0);
    EXPECT_EQ(SettledScene(), kExploration);
    ExplorationScene* scene = d.SceneAs<ExplorationScene>();
    ASSERT_NE(scene, nullptr);
    // The scene built from the menu starts on screen 2.
    EXPECT_EQ(scene->GetScreen(), 2);
}

}  // namespace
