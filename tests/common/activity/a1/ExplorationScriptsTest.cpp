// The exploration scene's scripts against input and cues that come in the
// middle of them, inside the real title on the placeholder folder: what
// unlocks input, restores a look or ends the screen survives them, the palm
// tree waits for its coconuts to drop, and portals the treasure-hunt sign
// has hidden neither lead anywhere nor are suggested.

#include "common/GameActivityScene.h"
#include "common/GameSaveGame.h"
#include "common/GameSceneManager.h"
#include "common/activity/a1/ClickableObject.h"
#include "common/activity/a1/ExplorationScene.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Timer.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/Button.h"
#include "tests/common/activity/a1/ExplorationTestHelpers.h"
#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bvtest::ActivityDriver;
using game::ClickableObject;
using game::ExplorationScene;
using game::GameSceneManager;

constexpr bv::u32 kExploration = 12;

bv::u32 Hash(const std::string& s) { return bv::HashString(s.c_str()); }

std::string Bare(std::string name) { return bvtest::BareClip(std::move(name)); }

std::vector<std::string> Heard(const ActivityDriver& d)
{
    std::vector<std::string> names;
    for (const ActivityDriver::Clip& c : d.Clips())
        names.push_back(Bare(c.name));
    return names;
}

bool HeardAny(const ActivityDriver& d, const std::vector<std::string>& clips)
{
    const std::vector<std::string> heard = Heard(d);
    for (const std::string& c : clips)
        if (std::find(heard.begin(), heard.end(), c) != heard.end())
            return true;
    return false;
}

ClickableObject* Find(const std::vector<ClickableObject*>& list, const std::string& name)
{
    return bvtest::FindClickable(list, name);
}

class ExplorationScriptsTest : public bvtest::ActivityTest {
protected:
    void SetUp() override
    {
        bvtest::ActivityTest::SetUp();
        Driver().Start();
    }
    /// A later visit unless firstVisit: the save's first-exploration flag
    /// and the welcome as a later power-on leaves them.
    ExplorationScene* Open(int screen, bool firstVisit = false, int panDirection = 0)
    {
        ActivityDriver& d = Driver();
        game::GameSaveGame::s_pSaveGame->SetData_FirstExplorationVisit(firstVisit);
        GameSceneManager::m_bTitleIntroPlayed = !firstVisit;
        GameSceneManager::m_iExplorationScreen = screen;
        GameSceneManager::m_iExplorationPanDirection = panDirection;
        d.UnwatchAll();
        if (!d.Open(kExploration))
            return nullptr;
        return d.SceneAs<ExplorationScene>();
    }
    /// Waits for the screen's loading script.
    ExplorationScene* OpenSettled(int screen)
    {
        ExplorationScene* scene = Open(screen);
        if (scene != nullptr)
            Driver().StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300);
        return scene;
    }
    /// Taps the palm tree and waits for the coconuts it drops.
    bool StartCoconutGame(ExplorationScene* scene)
    {
        ActivityDriver& d = Driver();
        ClickableObject* palm = Find(scene->m_AnimatedClickables, "EX4_Coconuts");
        return palm != nullptr && d.TapAnimation(*palm->m_pAnim) &&
               d.StepUntil([&] { return !scene->m_Coconuts.empty(); }, 60) > 0 &&
               d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300) > 0;
    }
};

TEST_F(ExplorationScriptsTest, ASecondTapOnThePalmTreeWaitsForTheShakeToDropTheCoconuts)
{
    ActivityDriver& d = Driver();
    std::srand(7);
    ExplorationScene* scene = OpenSettled(3);
    ASSERT_NE(scene, nullptr);
    ClickableObject* palm = Find(scene->m_AnimatedClickables, "EX4_Coconuts");
    ASSERT_NE(palm, nullptr);
    ASSERT_TRUE(d.TapAnimation(*palm->m_pAnim));
    ASSERT_TRUE(scene->m_bCoconutGame);
    ASSERT_TRUE(scene->m_Coconuts.empty());
    const int state = palm->m_iState;

    // The second tap lands before the shake's cue: it only clicks.
    d.ClearClips();
    ASSERT_TRUE(d.TapAnimation(*palm->m_pAnim));
    EXPECT_EQ(palm->m_pAnim->GetCurrentSequenceHash(), Hash("EX4_Coconuts_Shake"));
    EXPECT_EQ(palm->m_iState, state);
    EXPECT_EQ(Heard(d), std::vector<std::string>{"h_OROM_DefaultClickSfx_6"});
    ASSERT_GT(d.StepUntil([&] { return !scene->m_Coconuts.empty(); }, 60), 0);
    EXPECT_EQ(int(scene->m_Coconuts.size()), scene->m_iCoconutTotal);

    // Once they are down the tree reacts again.
    ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300), 0);
    ASSERT_TRUE(d.TapAnimation(*palm->m_pAnim));
    EXPECT_NE(palm->m_iState, state);
}

// A line cue empties the script in the middle of a script that locked input:
// its unlock, and the end of the coconut game, still run.
TEST_F(ExplorationScriptsTest, ALineCueKeepsTheWelcomesUnlockAndTheEndOfTheCoconutGame)
{
    ActivityDriver& d = Driver();
    ExplorationScene* scene = Open(2, true);
    ASSERT_NE(scene, nullptr);
    d.Step(3);
    ASSERT_TRUE(scene->IsInputLocked());
    scene->PlaySyncedAudioClickable(Hash("SFX_KivvetSignDown"), scene->m_AnimatedClickables.front());
    ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300), 0);
    EXPECT_FALSE(scene->IsInputLocked());

    std::srand(3);
    scene = OpenSettled(3);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(StartCoconutGame(scene));
    const uint32_t doubloons = game::GameSaveGame::s_pSaveGame->GetData_Dubloons();
    const int total = scene->m_iCoconutTotal;
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(d.TapAnimation(*scene->m_Coconuts[size_t(n - 1)]->m_pAnim));
        if (n < total) {
            ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300), 0);
        }
    }
    ASSERT_TRUE(scene->IsInputLocked());
    ASSERT_TRUE(scene->m_bCoconutGame);
    // In the frame after the last slice: the palm tree's own line cue.
    d.Step(1);
    scene->PlaySyncedAudioClickable(Hash("SFX_MonkeyTreeShake"), Find(scene->m_AnimatedClickables, "EX4_Coconuts"));
    ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 600), 0);
    EXPECT_FALSE(scene->m_bCoconutGame);
    EXPECT_TRUE(scene->m_Coconuts.empty());
    EXPECT_FALSE(scene->IsInputLocked());
    d.Step(2);
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_Dubloons(), doubloons + 3);
}

// The arrival from a pan as the scene's first frame sees it on a later
// visit: the pan intro's steps queued, input already unlocked by the intro.
TEST_F(ExplorationScriptsTest, ATapInThePanArrivalsFirstFrameLeavesTheBackButtonShown)
{
    ActivityDriver& d = Driver();
    ExplorationScene* scene = OpenSettled(1);
    ASSERT_NE(scene, nullptr);
    bvfw::Button& back = *scene->GetBackButton();
    ClickableObject* object = Find(scene->m_AnimatedClickables, "EX2_Guitar");
    ASSERT_NE(object, nullptr);
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        GameSceneManager::m_iExplorationPanDirection = direction;
        scene->LoadPanIntro();
        scene->UnlockInput();
        ASSERT_FALSE(back.IsVisible());
        ASSERT_TRUE(d.TapAnimation(*object->m_pAnim));
        ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300), 0);
        EXPECT_TRUE(back.IsVisible());
        EXPECT_FALSE(scene->IsInputLocked());
    }
}

// Input that ends the screen empties the script, kept steps too: an unlock
// left from the welcome does not open input again during the exit.
TEST_F(ExplorationScriptsTest, APortalTakenDuringALaterWelcomeKeepsInputLocked)
{
    ActivityDriver& d = Driver();
    GameSceneManager::m_bTitleIntroPlayed = false;
    game::GameSaveGame::s_pSaveGame->SetData_FirstExplorationVisit(false);
    GameSceneManager::m_iExplorationScreen = 2;
    GameSceneManager::m_iExplorationPanDirection = 0;
    ASSERT_TRUE(d.Open(kExploration));
    ExplorationScene* scene = d.SceneAs<ExplorationScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->IsInputLocked());
    ClickableObject* portal = Find(scene->m_Portals, "EX3_TreasureChest");
    ASSERT_NE(portal, nullptr);
    d.ClearDoneReasons();
    ASSERT_TRUE(d.TapAnimation(*portal->m_pAnim));
    ASSERT_TRUE(scene->IsInputLocked());
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty() || !scene->IsInputLocked(); }, 600), 0);
    EXPECT_TRUE(scene->IsInputLocked());
    EXPECT_EQ(d.DoneReasons().size(), 1u);
}

TEST_F(ExplorationScriptsTest, PortalsTheSignHasHiddenNeitherLeadAnywhereNorAreSuggested)
{
    ActivityDriver& d = Driver();
    std::srand(5);
    ExplorationScene* scene = OpenSettled(2);
    ASSERT_NE(scene, nullptr);
    scene->GetInactivityTimer()->SetEnabled(false);
    ClickableObject* sign = Find(scene->m_AnimatedClickables, "EX3_TTH");
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(d.TapAnimation(*sign->m_pAnim));
    ASSERT_GT(d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300), 0);

    for (const char* name : {"EX3_DiraDeza", "EX3_ZimbleValley", "EX3_RiduVariv", "EX3_TreasureRoom"}) {
        SCOPED_TRACE(name);
        ClickableObject* portal = Find(scene->m_Portals, name);
        ASSERT_NE(portal, nullptr);
        ASSERT_FALSE(portal->m_pAnim->IsVisible());
        GameSceneManager::m_iExplorationNextScene = -1;
        d.ClearDoneReasons();
        ASSERT_TRUE(d.TapAnimation(*portal->m_pAnim));
        EXPECT_FALSE(scene->IsInputLocked());
        EXPECT_EQ(GameSceneManager::m_iExplorationNextScene, -1);
        EXPECT_EQ(scene->GetScreen(), 2);
        d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300);
        EXPECT_TRUE(d.DoneReasons().empty());
    }

    // A cycle of suggestions and more: only the parrot moves.
    d.Watch(scene->m_pHighlightAnim, "Ring");
    d.ClearSequences();
    for (int reminder = 1; reminder <= 6; ++reminder) {
        SCOPED_TRACE(reminder);
        d.ClearClips();
        scene->InactivityTimerCallback(0);
        d.StepUntil([&] { return scene->GetSequencer().IsEmpty(); }, 300);
        EXPECT_FALSE(HeardAny(d, {"QTNA1010", "QTNA0108", "QTNA0109", "QTNA0110"}));
    }
    EXPECT_TRUE(d.Sequences().empty());
    d.UnwatchAll();

    // The chest and the bottle stay shown and still lead out.
    ClickableObject* chest = Find(scene->m_Portals, "EX3_TreasureChest");
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->m_pAnim->IsVisible());
    ASSERT_TRUE(d.TapAnimation(*chest->m_pAnim));
    EXPECT_TRUE(scene->IsInputLocked());
    EXPECT_EQ(GameSceneManager::m_iExplorationNextScene, 6);
}

}  // namespace
