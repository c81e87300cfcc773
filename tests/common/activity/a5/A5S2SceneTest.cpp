// The clue hunt on the real title and the placeholder content: a scripted
// child finds the three treasures (the crew member walks to each, the villain
// comes once, the X shows where the last one was), then taps the X or leaves
// it for 10 s and gets the round's collectible; the wrong-answer and hint
// escalations; touches during a hint, dead clicks and the stylus prompt.

#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/activity/a5/A5S2Character.h"
#include "common/activity/a5/A5S2QuestionManager.h"
#include "common/activity/a5/A5S2Scene.h"
#include "common/activity/a5/A5S2TreasureSpot.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/ActivityDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

BV_ACTIVITY_STATIC_RESET(A5S2Scene)
{
    game::A5S2Character::s_bPlayAnim = true;
    game::A5S2QuestionManager::s_bDebugTreasureApplied = false;
}

namespace {

using bvfw::QuestionManager;
using bvtest::ActivityDriver;
using game::A5S2Scene;
using game::A5S2TreasureSpot;

constexpr bv::u32 kScene = 17;
constexpr bv::u32 kVoice = 1;
constexpr bv::u32 kEffect = 10;

class A5S2HuntTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        // Longer frames: the same script in fewer sanitised frames.
        options.frameMs = 100;
        return options;
    }

    /// Starts the title (once), sets the hunt's map and the last treasure
    /// won, seeds rand and opens the scene.
    A5S2Scene& Open(bv::u32 treasure = 0xFFFFFFFFu, bool extra = false, unsigned seed = 1)
    {
        ActivityDriver& d = Driver();
        if (!d.Entered())
            d.Start();
        game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
        save->SetData_HuntLocation(1);
        save->SetData_CurrentTreasure(treasure);
        save->SetData_ExtraTreasures(extra);
        std::srand(seed);
        EXPECT_TRUE(d.Open(kScene));
        A5S2Scene* scene = d.SceneAs<A5S2Scene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    bool Alive(A5S2Scene& scene) { return Driver().Scene() == static_cast<bv::Scene*>(&scene); }

    /// Input unlocked and no script running: the scene takes a tap.
    static bool Ready(A5S2Scene& scene)
    {
        return !scene.IsInputLocked() && scene.GetQuestionManager().GetSequencer().IsEmpty();
    }

    bool WaitReady(A5S2Scene& scene)
    {
        return Driver().StepUntil([&] { return !Alive(scene) || Ready(scene); }, 900) >= 0 && Alive(scene);
    }

    /// Taps the asked spot and waits for the crew member to reach it.
    bool FindNext(A5S2Scene& scene)
    {
        if (!WaitReady(scene))
            return false;
        const bv::u32 found = scene.GetCorrectCollected();
        A5S2TreasureSpot* spot = scene.GetSeqTreasureList()[found];
        if (!Driver().TapAnimation(*spot->GetTileAnimation()))
            return false;
        return Driver().StepUntil([&] { return scene.GetCorrectCollected() == found + 1; }, 900) >= 0;
    }

    /// A placed spot that is not the asked one.
    static A5S2TreasureSpot* WrongSpot(A5S2Scene& scene)
    {
        A5S2TreasureSpot* asked = scene.GetSeqTreasureList()[scene.GetCorrectCollected()];
        for (bv::u32 i = 0; i < A5S2Scene::kPlacedSpots; ++i)
            if (scene.GetTreasureSpots()[i].get() != asked)
                return scene.GetTreasureSpots()[i].get();
        return nullptr;
    }

    std::vector<std::string> ClipsOf(bv::u32 category, size_t from = 0)
    {
        std::vector<std::string> names;
        const auto& clips = Driver().Clips();
        for (size_t i = from; i < clips.size(); ++i)
            if (clips[i].category == category)
                names.push_back(clips[i].name);
        return names;
    }

    static size_t Count(const std::vector<std::string>& names, const std::string& name)
    {
        return size_t(std::count(names.begin(), names.end(), name));
    }
    static size_t IndexOf(const std::vector<std::string>& names, const std::string& name)
    {
        return size_t(std::find(names.begin(), names.end(), name) - names.begin());
    }
};

TEST_F(A5S2HuntTest, ThreeTreasuresTheXAndTheCollectibleEndTheRound)
{
    ActivityDriver& d = Driver();
    A5S2Scene& scene = Open();
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
    ASSERT_EQ(1, scene.GetLevelID());
    ASSERT_EQ(10u, scene.GetTreasureSpots().size());
    ASSERT_EQ(3u, scene.GetSeqTreasureList().size());
    d.Watch(scene.GetCharacters()->GetTileAnimation(), "crew");

    for (bv::u32 n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(FindNext(scene));
        // It stops within reach of the spot, not on it.
        const A5S2TreasureSpot* target = scene.GetCharacters()->GetTarget();
        ASSERT_EQ(scene.GetSeqTreasureList()[n], target);
        EXPECT_FALSE(scene.GetCharacters()->GetSeek());
    }
    ASSERT_TRUE(d.StepUntil([&] { return scene.GetXEnabled(); }, 900) >= 0);
    // The X stands at the X point of the third treasure's place.
    const A5S2TreasureSpot* last = scene.GetSeqTreasureList()[2];
    const std::string point =
        last->GetIsPixieDustLocation() ? "XPoint_Tree" : "XPoint_" + std::to_string(last->GetBGPointID());
    const bv::Vector3 expected =
        scene.GetBackground()->GetPoint(bv::HashString(point.c_str()), -1, bv::AnimInfo::kCurrentSequence);
    EXPECT_EQ(expected.x, scene.GetXSpot()->GetPosition().x);
    EXPECT_EQ(expected.y, scene.GetXSpot()->GetPosition().y);
    EXPECT_TRUE(scene.GetXSpot()->IsVisible());

    ASSERT_TRUE(WaitReady(scene));
    ASSERT_TRUE(d.TapAnimation(*scene.GetXSpot()));
    // The wipe, then the scene's end (after which the scene is gone).
    const bv::TileAnimation* wipe = scene.GetQuestionManager().GetWipe();
    ASSERT_GT(d.StepUntil([&] { return wipe->GetCurrentSequenceHash() == bv::HashString("FadeOut"); }, 900), 0);
    const auto played = d.Sequences();
    d.UnwatchAll();
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 900), 0);
    EXPECT_EQ(std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eDone}, d.DoneReasons());

    const std::vector<std::string> voice = ClipsOf(kVoice);
    const std::vector<std::string> effects = ClipsOf(kEffect);
    // The clues in order, praised in the list's order.
    EXPECT_LT(IndexOf(voice, "QTQN0042"), IndexOf(voice, "QTTV0054"));
    EXPECT_LT(IndexOf(voice, "QTTV0054"), IndexOf(voice, "QTQN0043"));
    EXPECT_LT(IndexOf(voice, "QTQN0053"), IndexOf(voice, "QTQN0054"));
    EXPECT_LT(IndexOf(voice, "QTQN0054"), IndexOf(voice, "QTQN0055"));
    EXPECT_EQ(0u, Count(voice, "QTQN0056"));
    // The villain once, between the first and third praise.
    EXPECT_EQ(1u, Count(voice, "QTGW0019"));
    EXPECT_LT(IndexOf(voice, "QTQN0053"), IndexOf(voice, "QTGW0019"));
    EXPECT_LT(IndexOf(voice, "QTGW0019"), IndexOf(voice, "QTQN0055"));
    // The X, then collectible 0's name, the reward and the round's end.
    EXPECT_LT(IndexOf(voice, "QTNA1000"), IndexOf(voice, "QTTV0062"));
    EXPECT_LT(IndexOf(voice, "QTTV0062"), IndexOf(voice, "QTTV0057"));
    EXPECT_EQ(1u, Count(voice, "QTTV0058"));
    EXPECT_EQ(3u, Count(effects, "h_OROM_CorrectAnswerSfx_6"));
    EXPECT_EQ(1u, Count(effects, "L_OROM_MenuSelectSfx_6"));
    EXPECT_EQ(1u, Count(effects, "SFX_TreasureOverlay"));
    EXPECT_EQ(1u, Count(effects, "SFX_ScreenTransition"));
    EXPECT_EQ(0u, Count(effects, "PEL_WrongAnswerSfx"));

    // The collectible is recorded, and the pixie-dust place gave its badge.
    EXPECT_EQ(0u, save->GetData_CurrentTreasure());
    EXPECT_TRUE(save->GetData_NewRoomTreasure());
    EXPECT_TRUE(save->GetData_NewTreasureNotice());
    EXPECT_TRUE(ActivityDriver::BadgeEarned(game::GameBadge::eBadge14));
    EXPECT_NE(played.end(), std::find(played.begin(), played.end(),
                                      ActivityDriver::Played{"crew", bv::HashString("LookUp")}));

    // The next visit, the X left alone for 10 s: the same reward without the
    // menu-select sound, and the next collectible.
    d.ClearClips();
    d.ClearDoneReasons();
    A5S2Scene& again = Open(0);
    EXPECT_EQ(bv::HashString("Scooter"), again.GetTreasureOverlay()->GetCurrentSequenceHash());
    for (bv::u32 n = 0; n < 3; ++n)
        ASSERT_TRUE(FindNext(again));
    ASSERT_TRUE(d.StepUntil([&] { return again.GetXEnabled(); }, 900) >= 0);
    const int frames = d.StepUntil([&] { return !again.GetXEnabled(); }, 300);
    EXPECT_GE(frames, 95);
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 900), 0);
    EXPECT_EQ(1u, Count(ClipsOf(kVoice), "QTQN0057"));
    EXPECT_EQ(0u, Count(ClipsOf(kEffect), "L_OROM_MenuSelectSfx_6"));
    EXPECT_EQ(1u, save->GetData_CurrentTreasure());
}

}  // namespace
