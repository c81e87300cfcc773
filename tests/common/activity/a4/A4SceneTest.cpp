// The tangram ship on the real title and the placeholder content: a scripted
// child rebuilds the three groups of a first visit (the map, the overlay and
// tray, drags and drops, feedback, the celebration, the outro and what the
// visit leaves in the save record); the judging of drops with its escalation
// and per-area counting; the level rules and logging ids; the tray's layout,
// hints, idle reminders, a resume mid-drag and the cannon's finish; a
// pick-up that cuts a script short without losing what it still owed; and a
// piece held while a button starts a script.

#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/activity/a4/A4Names.h"
#include "common/activity/a4/A4PAGroups.h"
#include "common/activity/a4/A4QuestionManager.h"
#include "common/activity/a4/A4Scene.h"
#include "common/activity/a4/PAGroup.h"
#include "common/activity/a4/PlaceableArea.h"
#include "common/activity/a4/TangramObject.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/RandomExhaustiveBase.h"
#include "engine/foundation/Settings.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/ActivityDriver.h"
#include "tests/support/HeldPieceButtons.h"
#include "tests/support/story/TangramAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace game {

struct A4SceneInspector {
    static void ClosePuzzle(A4Scene& scene) { scene.DeletePiecesAndAreas(); }
};

}  // namespace game

namespace {

using bvfw::QuestionManager;
using bvtest::ActivityDriver;
using game::A4QuestionManager;
using game::A4Scene;
using game::PlaceableArea;
using game::TangramObject;
namespace Groups = game::A4PAGroups;

constexpr bv::u32 kScene = 15;
constexpr int kSaveIndex = 3;

class A4SceneTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        options.frameMs = 200;
        return options;
    }
    void TearDown() override
    {
        bv::RandomExhaustiveBase::SetAllShufflingEnabled(true);
        bvtest::ActivityTest::TearDown();
    }

    /// Opens the scene with that pair in the save record (and a debug pair
    /// when debugLevel is not 0) and waits for the map with its opening line.
    A4Scene& Open(bv::u32 level = 1, bv::u32 sublevel = 1, bv::u32 debugLevel = 0, bv::u32 debugSublevel = 1)
    {
        ActivityDriver& d = Driver();
        d.Start();
        game::GameSaveGame::s_pSaveGame->SetData_ActivityLevel(kSaveIndex, uint8_t(level));
        game::GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(kSaveIndex, uint8_t(sublevel));
        bv::Settings::s_pSettings->SetU32Value("RiduVariv Level", debugLevel);
        bv::Settings::s_pSettings->SetU32Value("RiduVariv SubLevel", debugSublevel);
        srand(1);
        EXPECT_TRUE(d.Open(kScene));
        A4Scene* scene = d.SceneAs<A4Scene>();
        EXPECT_NE(scene, nullptr);
        EXPECT_GT(d.StepUntil([&] { return Settled(*scene) && scene->GetMode() == A4Scene::kModeMap; }, 300), -1);
        return *scene;
    }

    bool Alive(A4Scene& scene) { return Driver().Scene() == static_cast<bv::Scene*>(&scene); }
    static bool Settled(A4Scene& scene) { return scene.GetQuestionManager().GetSequencer().IsEmpty(); }
    bool WaitSettled(A4Scene& scene)
    {
        return Driver().StepUntil([&] { return !Alive(scene) || Settled(scene); }, 600) >= 0 && Alive(scene);
    }

    static std::vector<bv::u32> Unsolved(A4Scene& scene)
    {
        std::vector<bv::u32> groups;
        for (bv::u32 i = 0; i < scene.GetGroupCount(); ++i)
            if (!scene.GetGroup(i)->IsFinished())
                groups.push_back(i);
        return groups;
    }

    /// Taps the group and waits for its puzzle with the tray in place.
    bool OpenPuzzle(A4Scene& scene, bv::u32 group)
    {
        ActivityDriver& d = Driver();
        if (!d.TapAnimation(*scene.GetGroup(group)->GetAnimation()))
            return false;
        return d.StepUntil([&] { return scene.GetMode() == A4Scene::kModePuzzle && Settled(scene); }, 300) >= 0 &&
               scene.GetTray()->IsAnimEnded();
    }

    static int X(bv::Fixed v) { return v.ToInt(); }

    /// Picks piece i up where it lies, drags it to p and lets go.
    void Drag(A4Scene& scene, bv::u32 i, bv::Vector2 p) { bvtest::DragPiece(Driver(), scene, i, p); }
    static bv::u32 PieceFor(A4Scene& scene, bv::u32 area) { return bvtest::PieceFor(scene, area); }
    /// A piece that fits no area.
    static bv::u32 Distractor(A4Scene& scene) { return bvtest::Distractor(scene); }

    /// Drops the right piece on every open area of the open puzzle.
    bool SolvePuzzle(A4Scene& scene)
    {
        for (bv::u32 a = 0; a < scene.GetAreaCount() && scene.GetMode() == A4Scene::kModePuzzle; ++a) {
            if (scene.GetPlaceableArea(a)->IsCompleted())
                continue;
            const bv::u32 piece = PieceFor(scene, a);
            if (piece == A4QuestionManager::kNoPiece)
                return false;
            Drag(scene, piece, scene.GetPlaceableArea(a)->GetPAPosition());
            if (scene.GetAreaCount() > 0 && !scene.GetPlaceableArea(a)->IsCompleted())
                return false;
        }
        return true;
    }

    std::vector<std::string> ClipsFrom(size_t from, bv::u32 category = 0xFFFFFFFFu)
    {
        std::vector<std::string> names;
        const auto& clips = Driver().Clips();
        for (size_t i = from; i < clips.size(); ++i)
            if (category == 0xFFFFFFFFu || clips[i].category == category)
                names.push_back(clips[i].name);
        return names;
    }

    static size_t Count(const std::vector<std::string>& names, const std::string& name)
    {
        return size_t(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(A4SceneTest, AFirstVisitRebuildsThreeGroupsCelebratesAndLeaves)
{
    ActivityDriver& d = Driver();
    A4Scene& scene = Open();
    ASSERT_EQ(scene.GetLevel(), 1u);
    ASSERT_EQ(scene.GetSublevel(), 1u);
    const std::vector<bv::u32> groups = Unsolved(scene);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(scene.GetPuzzlesLeft(), 3u);
    EXPECT_EQ(Count(ClipsFrom(0, 1), "QTNA1080"), 1u);
    game::A4QuestionManager& manager = scene.GetQuestionManager();
    const bv::u32 firstPraise = manager.GetPraiseOrder().items[1];

    for (size_t g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(g);
        const size_t from = d.Clips().size();
        ASSERT_TRUE(OpenPuzzle(scene, groups[g]));
        EXPECT_EQ(scene.GetSelectedGroup(), groups[g]);
        EXPECT_TRUE(scene.GetOverlay()->IsVisible());
        EXPECT_TRUE(scene.GetTray()->IsVisible());
        EXPECT_EQ(scene.GetPieceCount(), scene.GetAreaCount() + 2);
        const std::vector<std::string> opening = ClipsFrom(from);
        ASSERT_GE(opening.size(), 2u);
        EXPECT_EQ(opening[0], "h_OROM_MenuSelectSfx_6");
        EXPECT_EQ(opening[1], "SFX_SpyOverlayOpen");
        // The instruction only on the first puzzle of the first visit.
        EXPECT_EQ(Count(opening, "QTNA0191"), g == 0 ? 1u : 0u);

        const std::string shape = A4QuestionManager::GetObjectVoByType(scene.GetPlaceableArea(0)->GetAcceptedType());
        const size_t dropFrom = d.Clips().size();
        ASSERT_TRUE(SolvePuzzle(scene));
        const bv::u32 group = groups[g];
        ASSERT_TRUE(d.StepUntil([&] { return !Alive(scene) || scene.GetMode() != A4Scene::kModePuzzle; }, 300) >= 0);
        if (g + 1 < groups.size()) {
            ASSERT_TRUE(WaitSettled(scene));
        } else {
            ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 900), 0);
        }
        const std::vector<std::string> after = ClipsFrom(dropFrom);
        const std::vector<std::string> expectedStart = {"h_OROM_MenuSelectSfx_6", "SFX_SpyOverlayClose",
                                                        "h_OROM_CorrectAnswerSfx_6", shape};
        ASSERT_GE(after.size(), 7u);
        EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 4), expectedStart);
        if (g == 0) {
            EXPECT_EQ(after[4], "QTTV00" + std::to_string(47 + firstPraise));
        }
        EXPECT_EQ(after[5], game::A4Names::GetSFXFromGroupName(group));
        if (g + 1 < groups.size()) {
            EXPECT_TRUE(after[6] == "QTNA0118" || after[6] == "QTNA1100") << after[6];
            EXPECT_EQ(scene.GetGroup(group)->GetAnimation()->GetCurrentSequenceHash(),
                      bv::HashString(game::A4Names::GetGroupName(group).c_str()));
            EXPECT_TRUE(scene.GetGroup(group)->IsFinished());
            EXPECT_EQ(scene.GetMode(), A4Scene::kModeMap);
            EXPECT_EQ(scene.GetObjectCount(), 0u);
            EXPECT_EQ(scene.GetAreaCount(), 0u);
        } else {
            EXPECT_EQ(after[6], "QTTV0046");
            EXPECT_EQ(Count(after, "SFX_VessaHappyBell"), 1u);
            EXPECT_EQ(Count(after, "QTGW0017"), 1u);
        }
    }
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eDone);
    EXPECT_TRUE(ActivityDriver::BadgeEarned(game::GameBadge::eBadge17));
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
    EXPECT_EQ(save->GetData_ActivityRound(kSaveIndex), 1u);
    EXPECT_EQ(save->GetData_ActivityCa(kSaveIndex), 3u);
    EXPECT_EQ(save->GetData_ActivityWa(kSaveIndex), 0u);
    const std::vector<device::ActivityLogRecord> answers = ActivityDriver::LogRecords("CorrectAnswer");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers.back().Number("questionId"), 3);
}

TEST_F(A4SceneTest, DropsAreJudgedPerAreaWithAnEscalatingFeedback)
{
    ActivityDriver& d = Driver();
    A4Scene& scene = Open();
    game::A4QuestionManager& manager = scene.GetQuestionManager();
    const std::vector<bv::u32> groups = Unsolved(scene);
    ASSERT_EQ(groups.size(), 3u);
    ASSERT_TRUE(OpenPuzzle(scene, groups[0]));

    // Outside every area: back to the start; every third says so.
    const bv::u32 right = PieceFor(scene, 0);
    ASSERT_NE(right, A4QuestionManager::kNoPiece);
    const bv::Vector2 start = scene.GetObject(right)->GetPosition();
    for (int miss = 1; miss <= 6; ++miss) {
        SCOPED_TRACE(miss);
        const size_t from = d.Clips().size();
        Drag(scene, right, bv::Vector2(bv::Fixed(150), bv::Fixed(20)));
        ASSERT_TRUE(WaitSettled(scene));
        EXPECT_EQ(scene.GetObject(right)->GetPosition(), start);
        EXPECT_EQ(manager.GetMissCount(), bv::u32(miss));
        const std::vector<std::string> clips = ClipsFrom(from);
        EXPECT_EQ(Count(clips, "h_OROM_DefaultClickSfx_6"), 1u);
        EXPECT_EQ(Count(clips, "QTNA0193"), miss % 3 == 0 ? 1u : 0u);
    }

    // A distractor on the area: wrong, back, and the escalation.
    const bv::u32 wrong = Distractor(scene);
    ASSERT_NE(wrong, A4QuestionManager::kNoPiece);
    const bv::Vector2 wrongStart = scene.GetObject(wrong)->GetPosition();
    const bv::Vector2 target = scene.GetPlaceableArea(0)->GetPAPosition();
    const char* const lines[] = {"QTNA0194", "QTNA0196", "QTNA0197", "QTNA0197"};
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE(attempt);
        const size_t from = d.Clips().size();
        Drag(scene, wrong, target);
        EXPECT_EQ(manager.GetMissCount(), 0u);
        ASSERT_TRUE(WaitSettled(scene));
        EXPECT_EQ(scene.GetObject(wrong)->GetPosition(), wrongStart);
        const std::vector<std::string> clips = ClipsFrom(from, 1);
        ASSERT_GE(clips.size(), 3u);
        EXPECT_EQ(clips[1], "PEL_WrongAnswerSfx");
        EXPECT_EQ(clips[2], lines[attempt]);
        if (attempt >= 2) {
            EXPECT_EQ(Count(clips, "QTNA0198"), 1u);
        }
        // The area counts its first judged drop only.
        EXPECT_EQ(manager.GetWaCount(), 1u);
        EXPECT_FALSE(scene.GetPlaceableArea(0)->IsCompleted());
    }
    EXPECT_EQ(manager.GetWrongCount(), 4u);

    // Now the right piece: filled, but the area has had its answer counted.
    Drag(scene, right, target);
    EXPECT_EQ(manager.GetWrongCount(), 0u);
    EXPECT_EQ(manager.GetCaCount(), 0u);
    EXPECT_EQ(manager.GetWaCount(), 1u);
    const std::vector<device::ActivityLogRecord> wrongs = ActivityDriver::LogRecords("WrongAnswer");
    EXPECT_EQ(wrongs.size(), 4u);

    // The rest of the visit right: no first-mate badge with a wrong count.
    ASSERT_TRUE(d.StepUntil([&] { return scene.GetMode() == A4Scene::kModeMap && Settled(scene); }, 300) >= 0);
    for (size_t g = 1; g < groups.size(); ++g) {
        ASSERT_TRUE(OpenPuzzle(scene, groups[g]));
        ASSERT_TRUE(SolvePuzzle(scene));
        if (g + 1 < groups.size()) {
            ASSERT_TRUE(d.StepUntil([&] { return scene.GetMode() == A4Scene::kModeMap && Settled(scene); }, 300) >= 0);
        }
    }
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 900), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eDone);
    EXPECT_FALSE(ActivityDriver::BadgeEarned(game::GameBadge::eBadge17));
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivityWa(kSaveIndex), 1u);
    EXPECT_EQ(game::GameSaveGame::s_pSaveGame->GetData_ActivityCa(kSaveIndex), 2u);
}

TEST_F(A4SceneTest, OverlappingAreasAndPiecesAndTheLevelRules)
{
    A4Scene& scene = Open(2, 4);
    game::A4QuestionManager& manager = scene.GetQuestionManager();

    // A split puzzle whose two areas are moved onto one spot: the later,
    // matching one takes the drop; alone, the non-matching one is judged.
    scene.SetSelectedGroup(Groups::Rudder);
    scene.PuzzleSelected(Groups::Rudder_Split);
    ASSERT_TRUE(WaitSettled(scene));
    ASSERT_EQ(scene.GetAreaCount(), 2u);
    PlaceableArea* bottom = scene.GetPlaceableArea(0);
    PlaceableArea* top = scene.GetPlaceableArea(1);
    ASSERT_EQ(bottom->GetArea(), game::A4PA::Rudder_Diamond_Split_Bot);
    // Shift the top area's outline onto the bottom one's.
    const bv::Vector2 shift = bottom->GetPAPosition() - top->GetPAPosition();
    top->SetPosition(top->GetPosition() + shift);
    ASSERT_EQ(top->GetPAPosition(), bottom->GetPAPosition());
    const bv::u32 topPiece = PieceFor(scene, 1);
    ASSERT_NE(topPiece, A4QuestionManager::kNoPiece);
    Drag(scene, topPiece, bottom->GetPAPosition());
    EXPECT_TRUE(top->IsCompleted());
    EXPECT_FALSE(bottom->IsCompleted());
    EXPECT_EQ(manager.GetJudgedArea(), 1u);
    EXPECT_EQ(manager.GetCaCount(), 1u);
    EXPECT_EQ(manager.GetWaCount(), 0u);

    // Two pieces on one spot: the later one in the list is picked up.
    std::vector<bv::u32> inPlay;
    for (bv::u32 i = 0; i < scene.GetObjectCount(); ++i)
        if (scene.GetObject(i)->IsInPlay())
            inPlay.push_back(i);
    ASSERT_GE(inPlay.size(), 2u);
    const bv::Vector2 p = scene.GetObject(inPlay[0])->GetPosition();
    scene.GetObject(inPlay[1])->SetPosition(p);
    ASSERT_TRUE(WaitSettled(scene));
    Driver().StylusDown(X(p.x), X(p.y));
    Driver().Step();
    EXPECT_EQ(manager.GetHeldPiece(), inPlay[1]);
    // A resume mid-drag drops at (0, 0), outside every area: back to the start.
    Driver().StylusMove(X(p.x) - 40, X(p.y));
    Driver().Step();
    EXPECT_NE(scene.GetObject(inPlay[1])->GetPosition(), p);
    scene.Resume();
    EXPECT_EQ(manager.GetHeldPiece(), A4QuestionManager::kNoPiece);
    EXPECT_EQ(scene.GetObject(inPlay[1])->GetPosition(), p);
    Driver().StylusUp();
    Driver().Step();

    // Logging ids and the awards of the sub-levels passed.
    const struct {
        bv::u32 level, sublevel, id;
        std::vector<uint32_t> achievements;
        bool captain;
    } rows[] = {{1, 1, 3, {}, false}, {1, 2, 32, {}, false}, {2, 2, 34, {21}, false},
                {2, 4, 36, {}, false}, {3, 3, 39, {}, true},  {3, 3, 39, {}, true}};
    bool captain = false;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.level) + ", " + std::to_string(row.sublevel));
        manager.SetLevel(row.level);
        manager.SetSublevel(row.sublevel);
        EXPECT_EQ(manager.GetQuestionLoggingID(), row.id);
        const std::vector<uint32_t> before = ActivityDriver::AchievementsLogged();
        manager.SetCaCount(5);
        manager.SetWaCount(1);
        manager.SetRoundCount(2);
        EXPECT_TRUE(manager.SublevelUp());
        std::vector<uint32_t> after = ActivityDriver::AchievementsLogged();
        after.erase(after.begin(), after.begin() + std::ptrdiff_t(before.size()));
        EXPECT_EQ(after, row.achievements);
        captain = captain || row.captain;
        EXPECT_EQ(ActivityDriver::BadgeEarned(game::GameBadge::eBadge18), captain);
        if (row.captain) {
            EXPECT_EQ(manager.GetLevel(), 3u);
            EXPECT_EQ(manager.GetSublevel(), 3u);
        }
    }
    manager.SetLevel(4);
    EXPECT_EQ(manager.GetQuestionLoggingID(), 0u);
}

TEST_F(A4SceneTest, TheTrayHintsIdleRemindersAndTheCannon)
{
    ActivityDriver& d = Driver();
    A4Scene& scene = Open(3, 3);
    game::A4QuestionManager& manager = scene.GetQuestionManager();

    // The first map reminder 10 s after the map is set up.
    EXPECT_LE(scene.GetIdleTime(), 20000u + 3000u);
    const size_t from = d.Clips().size();
    d.StepUntil([&] { return Count(ClipsFrom(from), "QTNA1055") > 0; }, 200);
    EXPECT_EQ(Count(ClipsFrom(from), "QTNA1055"), 1u);
    ASSERT_TRUE(WaitSettled(scene));
    // A tap on nothing restarts the count (and spends the one automatic map
    // hint of the visit): the next reminder 30 s later.
    const size_t tapFrom = d.Clips().size();
    d.Tap(150, 5);
    EXPECT_LT(scene.GetIdleTime(), 1000u);
    EXPECT_FALSE(scene.GetFirstMissHint());
    d.StepMs(29000);
    EXPECT_EQ(Count(ClipsFrom(tapFrom), "QTNA1055"), 1u);
    d.StepMs(1600);
    EXPECT_EQ(Count(ClipsFrom(tapFrom), "QTNA1055"), 2u);
    ASSERT_TRUE(WaitSettled(scene));

    bv::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    scene.SetSelectedGroup(Groups::SailLower);
    manager.SetLevel(3);
    manager.SetSublevel(3);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        scene.PuzzleSelected(Groups::LowerSail_QuadSplit1);
        ASSERT_EQ(scene.GetPieceCount(), 6u);
        ASSERT_EQ(scene.GetObjectCount(), 6u);
        for (bv::u32 i = 0; i < 4; ++i)
            EXPECT_EQ(scene.GetObject(i)->GetType(), game::A4Types::Bot_Sail_SideRect);
        const bv::u32 d1 = scene.GetObject(4)->GetType();
        const bv::u32 d2 = scene.GetObject(5)->GetType();
        EXPECT_NE(d1, d2);
        for (bv::u32 t : {d1, d2}) {
            EXPECT_LT(t, 16u);
            EXPECT_NE(t, 0u);
            EXPECT_NE(t, 3u);
        }
        const bv::Vector3 first = scene.GetTray()->GetPoint(bv::HashString("Object_0"), -1,
                                                           bv::AnimInfo::kCurrentSequence);
        const bv::Vector3 last = scene.GetTray()->GetPoint(bv::HashString("Object_1"), -1,
                                                          bv::AnimInfo::kCurrentSequence);
        const bv::Fixed step = (last.y - first.y) / bv::Fixed(5);
        for (bv::u32 i = 0; i < 6; ++i) {
            EXPECT_EQ(scene.GetObject(i)->GetPosition().x, first.x);
            EXPECT_EQ(scene.GetObject(i)->GetPosition().y, first.y + bv::Fixed(bv::s32(i)) * step);
        }
        // Only the layout matters here: the opening sounds are dropped.
        manager.GetSequencer().Empty();
        if (round + 1 < 20)
            game::A4SceneInspector::ClosePuzzle(scene);
    }
    ASSERT_TRUE(WaitSettled(scene));
    d.StepUntil([&] { return scene.GetTray()->IsAnimEnded(); }, 50);

    // Hints in the puzzle: the line, then the answer shown.
    size_t mark = d.Clips().size();
    scene.PressedHint();
    ASSERT_TRUE(WaitSettled(scene));
    EXPECT_EQ(ClipsFrom(mark, 1), std::vector<std::string>({"QTNA0199"}));
    mark = d.Clips().size();
    scene.PressedHint();
    ASSERT_TRUE(WaitSettled(scene));
    EXPECT_EQ(ClipsFrom(mark, 1), std::vector<std::string>({"QTNA0197", "QTNA0198"}));
    EXPECT_EQ(scene.GetHintPresses(), 2u);

    // Any of the four equal pieces fills any of the four areas, the last first.
    for (bv::u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Drag(scene, 3 - i, scene.GetPlaceableArea(i)->GetPAPosition());
        if (i < 3) {
            EXPECT_TRUE(scene.GetPlaceableArea(i)->IsCompleted());
        }
    }
    EXPECT_EQ(scene.GetHintPresses(), 0u);
    ASSERT_TRUE(d.StepUntil([&] { return scene.GetMode() == A4Scene::kModeMap && Settled(scene); }, 300) >= 0);

    // The cannon: its group's animation goes, the finish shows and stays.
    scene.SetSelectedGroup(Groups::Cannon);
    scene.PuzzleSelected(Groups::Cannon_Shape);
    ASSERT_TRUE(WaitSettled(scene));
    Drag(scene, PieceFor(scene, 0), scene.GetPlaceableArea(0)->GetPAPosition());
    EXPECT_TRUE(scene.GetCannonComplete()->IsVisible());
    ASSERT_TRUE(d.StepUntil([&] { return scene.GetMode() == A4Scene::kModeMap && Settled(scene); }, 300) >= 0);
    EXPECT_FALSE(scene.GetGroup(Groups::Cannon)->GetAnimation()->IsVisible());
    EXPECT_TRUE(scene.GetCannonComplete()->IsVisible());
}


/// A pick-up cuts the queued script short, but not what it still owed.
class A4PickUpTest : public A4SceneTest {
protected:
    /// Picks piece i up and lets go where it lies: a drop on no area.
    void PickUp(A4Scene& scene, bv::u32 i)
    {
        ActivityDriver& d = Driver();
        const bv::Vector2 at = scene.GetObject(i)->GetPosition();
        d.StylusDown(X(at.x), X(at.y));
        d.Step();
        d.StylusUp();
        d.Step();
    }

    static bv::u32 InPlay(A4Scene& scene)
    {
        for (bv::u32 i = 0; i < scene.GetObjectCount(); ++i)
            if (scene.GetObject(i)->IsInPlay())
                return i;
        return A4QuestionManager::kNoPiece;
    }

    static bv::u32 Shows(const bv::TileAnimation* animation) { return animation->GetCurrentSequenceHash(); }
};

TEST_F(A4PickUpTest, ASparePieceAfterTheLastRightDropLeavesThePuzzleToClose)
{
    ActivityDriver& d = Driver();
    A4Scene& scene = Open();
    const std::vector<bv::u32> groups = Unsolved(scene);
    ASSERT_FALSE(groups.empty());
    ASSERT_TRUE(OpenPuzzle(scene, groups[0]));
    ASSERT_TRUE(SolvePuzzle(scene));
    // The last right drop's feedback still plays; the puzzle is not closed.
    ASSERT_EQ(scene.GetMode(), A4Scene::kModePuzzle);
    ASSERT_FALSE(Settled(scene));
    const bv::u32 spare = InPlay(scene);
    ASSERT_NE(spare, A4QuestionManager::kNoPiece);
    const bv::Vector2 at = scene.GetObject(spare)->GetPosition();
    PickUp(scene, spare);
    EXPECT_EQ(scene.GetQuestionManager().GetHeldPiece(), A4QuestionManager::kNoPiece);
    EXPECT_EQ(scene.GetObject(spare)->GetPosition(), at);
    ASSERT_GE(d.StepUntil([&] { return scene.GetMode() == A4Scene::kModeMap && Settled(scene); }, 300), 0);
    EXPECT_TRUE(scene.GetGroup(groups[0])->IsFinished());
    EXPECT_EQ(scene.GetObjectCount(), 0u);
    EXPECT_FALSE(scene.GetTray()->IsVisible());
    // And the next puzzle opens.
    ASSERT_GE(groups.size(), 2u);
    EXPECT_TRUE(OpenPuzzle(scene, groups[1]));
}

TEST_F(A4PickUpTest, APickUpWhileTheAnswerIsShownTurnsItsHighlightsOff)
{
    // Picked up while the piece is lit, and while the area is lit.
    for (const bool areaLit : {false, true}) {
        SCOPED_TRACE(areaLit ? "area" : "piece");
        if (Driver().Entered())
            Driver().Exit();
        ActivityDriver& d = Driver();
        A4Scene& scene = Open();
        const std::vector<bv::u32> groups = Unsolved(scene);
        ASSERT_FALSE(groups.empty());
        ASSERT_TRUE(OpenPuzzle(scene, groups[0]));
        scene.PressedHint();
        ASSERT_TRUE(WaitSettled(scene));
        scene.PressedHint();
        const bv::u32 piece = PieceFor(scene, 0);
        ASSERT_NE(piece, A4QuestionManager::kNoPiece);
        const TangramObject* lit = scene.GetObject(piece);
        const PlaceableArea* area = scene.GetPlaceableArea(0);
        const bv::u32 pieceLit = bv::HashString((lit->GetName() + "_Highlight").c_str());
        const bv::u32 areaShown = bv::HashString((area->GetName() + "_Highlight").c_str());
        ASSERT_GE(d.StepUntil([&] { return Shows(areaLit ? area->GetAnimation() : lit->GetAnimation()) ==
                                           (areaLit ? areaShown : pieceLit); }, 100), 0);
        PickUp(scene, piece);
        ASSERT_TRUE(WaitSettled(scene));
        EXPECT_EQ(Shows(lit->GetAnimation()), bv::HashString(lit->GetName().c_str()));
        EXPECT_EQ(Shows(area->GetAnimation()), bv::HashString(area->GetName().c_str()));
        d.Exit();
    }
}

TEST_F(A4PickUpTest, APickUpDuringTheStylusPromptOrThePraiseRestoresTheirLooks)
{
    ActivityDriver& d = Driver();
    A4Scene& scene = Open(3, 3);
    // A puzzle of four areas.
    scene.SetSelectedGroup(Groups::SailLower);
    scene.PuzzleSelected(Groups::LowerSail_QuadSplit1);
    ASSERT_TRUE(WaitSettled(scene));
    d.StepUntil([&] { return scene.GetTray()->IsAnimEnded(); }, 50);
    ASSERT_EQ(scene.GetAreaCount(), 4u);

    // The D-pad's prompt shows; a pick-up cuts it short.
    d.Press(ActivityDriver::kUp);
    ASSERT_TRUE(scene.GetStylusPrompt()->IsVisible());
    const bv::u32 piece = PieceFor(scene, 0);
    PickUp(scene, piece);
    ASSERT_TRUE(WaitSettled(scene));
    EXPECT_FALSE(scene.GetStylusPrompt()->IsVisible());

    // A right drop that leaves areas open, then a pick-up during its praise:
    // the hero loops "Idle" again all the same.
    Drag(scene, piece, scene.GetPlaceableArea(0)->GetPAPosition());
    ASSERT_TRUE(scene.GetPlaceableArea(0)->IsCompleted());
    ASSERT_FALSE(scene.GetTavi()->GetLoop());
    PickUp(scene, InPlay(scene));
    ASSERT_TRUE(WaitSettled(scene));
    EXPECT_TRUE(scene.GetTavi()->GetLoop());
    EXPECT_EQ(scene.GetTavi()->GetCurrentSequenceHash(), bv::HashString("Idle"));
}

class A4SceneHeldPieceTest : public A4SceneTest, public ::testing::WithParamInterface<bvtest::HeldPieceButton> {};

// The tangram never locks input: a button pressed while a piece is held, even
// one that starts a script, leaves the stylus up to the question manager, which
// judges the drop where the stylus lifts. No wrong answer, and the puzzle
// closes.
TEST_P(A4SceneHeldPieceTest, APieceHeldThroughAButtonIsDroppedWhereTheStylusLifts)
{
    const bvtest::HeldPieceButton& button = GetParam();
    ActivityDriver& d = Driver();
    A4Scene& scene = Open();
    game::A4QuestionManager& manager = scene.GetQuestionManager();
    const std::vector<bv::u32> groups = Unsolved(scene);
    ASSERT_FALSE(groups.empty());
    ASSERT_TRUE(OpenPuzzle(scene, groups[0]));
    const bv::u32 piece = PieceFor(scene, 0);
    ASSERT_NE(piece, A4QuestionManager::kNoPiece);
    const bv::Vector2 at = scene.GetObject(piece)->GetPosition();
    const bv::Vector2 to = scene.GetPlaceableArea(0)->GetPAPosition();

    // Held over its area until the pick-up's click has ended: the Hint button
    // and the stylus prompt answer only on an empty script.
    d.StylusDown(X(at.x), X(at.y));
    d.Step();
    d.StylusMove(X(to.x), X(to.y));
    ASSERT_TRUE(WaitSettled(scene));
    ASSERT_EQ(manager.GetHeldPiece(), piece);

    // The stylus lifts while the button's script plays.
    d.Press(button.bits);
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_EQ(!Settled(scene), button.startsScript);
    EXPECT_EQ(manager.GetHeldPiece(), piece);
    d.StylusUp();
    d.Step();
    EXPECT_EQ(manager.GetHeldPiece(), A4QuestionManager::kNoPiece);
    EXPECT_TRUE(scene.GetPlaceableArea(0)->IsCompleted());
    EXPECT_FALSE(scene.GetObject(piece)->IsInPlay());
    EXPECT_EQ(manager.GetWaCount(), 0u);

    ASSERT_TRUE(SolvePuzzle(scene));
    ASSERT_GE(d.StepUntil([&] { return scene.GetMode() == A4Scene::kModeMap && Settled(scene); }, 300), 0);
    EXPECT_TRUE(scene.GetGroup(groups[0])->IsFinished());
    EXPECT_EQ(manager.GetWaCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, A4SceneHeldPieceTest, ::testing::ValuesIn(bvtest::kHeldPieceButtons),
                         bvtest::HeldPieceButtonName);

}  // namespace
