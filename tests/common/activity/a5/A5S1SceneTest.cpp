// The map puzzle on the real title and the placeholder content: a child drags
// the pieces of a fresh save's first map into place and the closing script
// ends the scene with the completion saved; the map and level chosen from the
// save record and the view frame set for them; the board's rules for picking,
// dragging, snapping and judging; the question flow's praise, escalation,
// hints, badge and reminder; the talk skip and the stylus prompt; and a piece
// held while a button starts a locked script.

#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/activity/a5/A5S1PuzzleMap.h"
#include "common/activity/a5/A5S1PuzzlePiece.h"
#include "common/activity/a5/A5S1QuestionManager.h"
#include "common/activity/a5/A5S1Scene.h"
#include "device/DeviceControl.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "tests/support/ActivityDriver.h"
#include "tests/support/HeldPieceButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace game {

/// Rebuilds the board at a chosen map and level, as Enter builds it.
struct A5S1SceneInspector {
    static void Rebuild(A5S1Scene& scene, unsigned short map, unsigned short level)
    {
        scene.m_QuestionManager.GetSequencer().Empty();
        scene.m_pPuzzleMap.reset();
        scene.m_LevelName = "Level_" + std::to_string(level);
        scene.m_pBackground->Hold(bv::HashString(scene.m_LevelName.c_str()));
        scene.m_pPuzzleMap.reset(new A5S1PuzzleMap(&scene, map, level, scene.m_contextPool, scene.m_animDataMap));
        scene.UnlockInput();
    }
};

}  // namespace game

namespace {

using bvfw::QuestionManager;
using bvtest::ActivityDriver;
using game::A5S1PuzzleMap;
using game::A5S1PuzzlePiece;
using game::A5S1QuestionManager;
using game::A5S1Scene;
using game::A5S1SceneInspector;
using game::GameSaveGame;

constexpr bv::u32 kScene = 16;
const char* const kDeadClick = "h_OROM_DeadClickSfx_6";
const char* const kWrongSfx = "PEL_WrongAnswerSfx";
const std::vector<std::string> kPraise = {"QTQN0049", "QTQN0050", "QTQN0051"};

bv::Vector2 PointOf(const bv::TileAnimation& animation, const std::string& name)
{
    const bv::Vector3 p = animation.GetPoint(bv::HashString(name.c_str()), -1, bv::AnimInfo::kCurrentSequence);
    return bv::Vector2(p.x, p.y);
}

bv::Vector2 Planar(const bv::Vector3& p) { return bv::Vector2(p.x, p.y); }

class A5S1SceneTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        // Longer frames: the same scripts in fewer sanitised frames.
        options.frameMs = 100;
        return options;
    }

    GameSaveGame& Save() { return *GameSaveGame::s_pSaveGame; }

    /// Opens the scene with the record as it is now.
    A5S1Scene& Open()
    {
        ActivityDriver& d = Driver();
        d.Start();
        srand(1);
        EXPECT_TRUE(d.Open(kScene));
        A5S1Scene* scene = d.SceneAs<A5S1Scene>();
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    /// Steps until the script is done and input is free.
    bool Settle(A5S1Scene& scene, int limit = 600)
    {
        return Driver().StepUntil(
                   [&] { return scene.GetQuestionManager().GetSequencer().IsEmpty() && !scene.IsInputLocked(); },
                   limit) >= 0;
    }

    bool Alive(A5S1Scene& scene) { return Driver().Scene() == static_cast<bv::Scene*>(&scene); }

    /// The stylus down on the piece, in three moves to the destination, and
    /// up: one frame each.
    void Drag(const A5S1PuzzlePiece& piece, bv::Vector2 to)
    {
        const bv::Vector2 from = piece.GetStartingPosition();
        Driver().Drag(from.x.ToInt(), from.y.ToInt(), to.x.ToInt(), to.y.ToInt(), 3);
    }

    /// A point on the screen well away from the piece's start and its place:
    /// a drop there is a wrong one.
    static bv::Vector2 Away(const A5S1PuzzlePiece& piece)
    {
        const bv::Vector2 from = piece.GetStartingPosition(), target = piece.GetTargetPosition();
        for (int y = 20; y < 230; y += 10)
            for (int x = 20; x < 310; x += 10) {
                const bv::Vector2 p{bv::Fixed(x), bv::Fixed(y)};
                if (p.separation(from) > bv::Fixed(40) && p.separation(target) > bv::Fixed(30))
                    return p;
            }
        return from;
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

    size_t Count(const std::string& name, size_t from = 0)
    {
        size_t n = 0;
        const auto& clips = Driver().Clips();
        for (size_t i = from; i < clips.size(); ++i)
            n += clips[i].name == name ? 1u : 0u;
        return n;
    }

    static size_t ViewFrames(const std::string& name)
    {
        size_t n = 0;
        for (const device::ViewFrameChange& c : device::ViewFrameChanges())
            n += c.name == name ? 1u : 0u;
        return n;
    }
};

TEST_F(A5S1SceneTest, AFreshSavePlaysTheBeachAtLevelOneToTheEndAndAVisitLaterDrawsANewLevel)
{
    ActivityDriver& d = Driver();
    d.Start();
    ASSERT_EQ(Save().GetData_HuntLocation(), 0u);
    const uint16_t lastLevel = Save().GetData_LastMapLevel();
    A5S1Scene& scene = Open();
    A5S1PuzzleMap* board = scene.GetPuzzleMap();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetLevel(), 1u);
    EXPECT_EQ(board->GetPuzzleLevel(), 1u);
    ASSERT_EQ(board->GetPieces().size(), 3u);
    EXPECT_EQ(scene.GetLevelName(), "Level_1");
    EXPECT_EQ(ViewFrames("TTHBeach"), 1u);
    EXPECT_EQ(device::ViewFrameChanges().back().fallback, "Default");
    // A fresh record consults nothing and writes no level.
    EXPECT_EQ(Save().GetData_LastMapLevel(), lastLevel);

    ASSERT_TRUE(Settle(scene));
    const std::vector<ActivityDriver::Clip> intro = d.Clips();
    const auto first = std::find_if(intro.begin(), intro.end(), [](const ActivityDriver::Clip& c) { return c.name == "QTTV0051"; });
    const auto second = std::find_if(intro.begin(), intro.end(), [](const ActivityDriver::Clip& c) { return c.name == "QTTV0044"; });
    ASSERT_NE(first, intro.end());
    ASSERT_NE(second, intro.end());
    EXPECT_EQ(first->category, 1u);
    EXPECT_EQ(second->category, 1u);
    EXPECT_GE(second->ms - first->ms, 1000u);
    // The introduction's last item restarted the reminder at 30 s.
    EXPECT_GT(board->GetInactivityTimer(), A5S1PuzzleMap::kReminder - bv::Fixed(1));

    const size_t playFrom = d.Clips().size();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        A5S1PuzzlePiece* piece = board->GetPieces()[i];
        Drag(*piece, piece->GetTargetPosition());
        ASSERT_TRUE(piece->GetPlaced());
        EXPECT_EQ(Planar(piece->GetPosition()), piece->GetTargetPosition());
        EXPECT_EQ(piece->GetDepth(), A5S1PuzzlePiece::kPlacedDepth);
        if (i < 2)
            d.StepMs(300);
    }
    // The completion is in the record before any closing line plays.
    EXPECT_EQ(Save().GetData_HuntLocation(), 1u);
    EXPECT_FALSE(Save().GetData_FirstLocationVisit(1));
    EXPECT_EQ(Count("QTTL0039", playFrom), 0u);

    // The wipe plays, and the scene is left only after it has ended (the
    // scene and its wipe are gone in the frame that leaves).
    const bv::TileAnimation* wipe = scene.GetQuestionManager().GetWipe();
    d.Watch(wipe, "wipe");
    ASSERT_GT(d.StepUntil([&] { return !d.Sequences().empty(); }, 600), 0);
    EXPECT_EQ(d.Sequences(), (std::vector<ActivityDriver::Played>{{"wipe", bv::HashString("FadeOut")}}));
    d.UnwatchAll();
    EXPECT_TRUE(d.DoneReasons().empty());
    bool wipeEnded = false;
    ASSERT_GT(d.StepUntil([&] {
        if (!d.DoneReasons().empty())
            return true;
        wipeEnded = wipe->IsAnimEnded();
        return false;
    }, 600), 0);
    EXPECT_TRUE(wipeEnded);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eDone);

    const std::vector<std::string> voice = ClipsOf(1, playFrom);
    size_t praise = 0;
    for (const std::string& clip : voice)
        praise += std::count(kPraise.begin(), kPraise.end(), clip);
    EXPECT_LE(praise, 1u);
    ASSERT_GE(voice.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(voice.end() - 2, voice.end()), (std::vector<std::string>{"QTTL0039", "QTTV0052"}));
    EXPECT_EQ(Count("h_OROM_CorrectAnswerSfx_6", playFrom), 3u);
    EXPECT_EQ(Count("SFX_ScreenTransition", playFrom), 1u);
    EXPECT_EQ(Save().GetData_MapsDone(), 1u);
    EXPECT_FALSE(ActivityDriver::BadgeEarned(game::GameBadge::eBadge13));

    // The jungle next, visited before: a drawn level other than the last one,
    // saved as soon as the scene is entered.
    Save().SetData_FirstLocationVisit(2, false);
    Save().SetData_LastMapLevel(1);
    device::SetCalendar(1234567);
    A5S1Scene& again = Open();
    ASSERT_NE(again.GetPuzzleMap(), nullptr);
    EXPECT_EQ(again.GetPuzzleMap()->GetLevel(), 2u);
    const unsigned short level = again.GetPuzzleMap()->GetPuzzleLevel();
    EXPECT_NE(level, 1u);
    EXPECT_EQ(Save().GetData_LastMapLevel(), level);
    EXPECT_EQ(again.GetPuzzleMap()->GetPieces().size(), size_t(2 * level + 1));
    EXPECT_EQ(ViewFrames("TTHJungle"), 1u);
}

TEST_F(A5S1SceneTest, MapAndLevelFollowTheRecordAndTheViewFrameChangesOnlyWhenNeeded)
{
    ActivityDriver& d = Driver();
    d.Start();
    struct Row {
        uint16_t location;
        unsigned short map;
        const char* frame;
    };
    const Row rows[] = {{0, 1, "TTHBeach"}, {1, 2, "TTHJungle"}, {2, 3, "TTHPeak"}, {3, 1, "TTHBeach"}, {7, 1, "TTHBeach"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.location);
        EXPECT_EQ(A5S1Scene::ChooseMap(row.location), row.map);
        EXPECT_STREQ(A5S1Scene::ViewFrameName(row.map), row.frame);
    }

    // A map's first visit is level 1 and leaves the last level alone.
    for (unsigned short map = 1; map <= 3; ++map) {
        SCOPED_TRACE(map);
        Save().SetData_HuntLocation(map == 1 ? 3 : map - 1);
        Save().SetData_FirstLocationVisit(map, true);
        Save().SetData_LastMapLevel(2);
        EXPECT_EQ(A5S1Scene::ChooseLevel(&Save(), map), 1u);
        EXPECT_EQ(Save().GetData_LastMapLevel(), 2u);
    }

    // Drawn levels never repeat the saved one, whatever the clock says.
    for (uint16_t last = 0; last <= 3; ++last) {
        std::set<unsigned short> seen;
        for (uint32_t seconds = 0; seconds < 200; ++seconds) {
            SCOPED_TRACE(seconds);
            Save().SetData_HuntLocation(1);
            Save().SetData_FirstLocationVisit(2, false);
            Save().SetData_LastMapLevel(last);
            device::SetCalendar(seconds * 7919u + 1u);
            const unsigned short level = A5S1Scene::ChooseLevel(&Save(), 2);
            ASSERT_GE(level, 1u);
            ASSERT_LE(level, 3u);
            ASSERT_NE(level, last);
            ASSERT_EQ(Save().GetData_LastMapLevel(), level);
            seen.insert(level);
        }
        EXPECT_EQ(seen.size(), last >= 1 && last <= 3 ? 2u : 3u) << last;
    }

    // Through the real scene: the peak, then the peak again without a call.
    Save().SetData_HuntLocation(2);
    Save().SetData_FirstLocationVisit(3, true);
    A5S1Scene& peak = Open();
    EXPECT_EQ(peak.GetPuzzleMap()->GetLevel(), 3u);
    EXPECT_EQ(peak.GetPuzzleMap()->GetPuzzleLevel(), 1u);
    EXPECT_EQ(d.Scenes().GetViewFrameName(), "TTHPeak");
    const size_t calls = device::ViewFrameChanges().size();
    A5S1Scene& same = Open();
    EXPECT_EQ(same.GetPuzzleMap()->GetLevel(), 3u);
    EXPECT_EQ(device::ViewFrameChanges().size(), calls);
}

TEST_F(A5S1SceneTest, BoardPicksSnapsAndJudgesDrops)
{
    ActivityDriver& d = Driver();
    A5S1Scene& scene = Open();
    ASSERT_TRUE(Settle(scene));
    A5S1QuestionManager& questions = scene.GetQuestionManager();
    const bv::TileAnimation& background = *scene.GetBackground();

    // Piece counts, start points and targets, over several shuffles.
    for (unsigned short level = 1; level <= 3; ++level) {
        const unsigned n = A5S1PuzzleMap::PieceCount(level);
        std::set<std::pair<int32_t, int32_t>> firstStarts;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            srand(seed);
            A5S1SceneInspector::Rebuild(scene, 1, level);
            const A5S1PuzzleMap& board = *scene.GetPuzzleMap();
            ASSERT_EQ(board.GetPieces().size(), n);
            EXPECT_EQ(board.GetRemainingPieces(), n);
            std::set<std::pair<int32_t, int32_t>> starts, expected;
            for (unsigned i = 0; i < n; ++i) {
                const A5S1PuzzlePiece& piece = *board.GetPieces()[i];
                const bv::Vector2 start = PointOf(background, "StartPoint_" + std::to_string(i));
                expected.insert({start.x.raw, start.y.raw});
                starts.insert({piece.GetStartingPosition().x.raw, piece.GetStartingPosition().y.raw});
                EXPECT_EQ(Planar(const_cast<A5S1PuzzlePiece&>(piece).GetPosition()), piece.GetStartingPosition());
                EXPECT_EQ(const_cast<A5S1PuzzlePiece&>(piece).GetDepth(), A5S1PuzzlePiece::kRestDepth);
                EXPECT_EQ(piece.GetTargetPosition(),
                          PointOf(background, "Level_" + std::to_string(level) + "_Point_" + std::to_string(i)));
                EXPECT_EQ(piece.GetPartName(), "Level_" + std::to_string(level) + "_Part_" + std::to_string(i));
            }
            // Only the first n start points, each once.
            EXPECT_EQ(starts, expected);
            firstStarts.insert({board.GetPieces()[0]->GetStartingPosition().x.raw,
                                board.GetPieces()[0]->GetStartingPosition().y.raw});
        }
        EXPECT_GT(firstStarts.size(), 1u) << "the start points are shuffled";
    }

    A5S1SceneInspector::Rebuild(scene, 1, 2);
    d.Step();
    A5S1PuzzleMap& board = *scene.GetPuzzleMap();
    A5S1PuzzlePiece& a = *board.GetPieces()[0];
    A5S1PuzzlePiece& b = *board.GetPieces()[1];
    const bv::Vector2 aStart = a.GetStartingPosition();

    // A pick-up that never passes the threshold goes back without a word.
    size_t mark = d.Clips().size();
    questions.SetWaCount(0);
    board.StylusDown(aStart);
    ASSERT_EQ(board.GetHeldPiece(), &a);
    EXPECT_EQ(a.GetDepth(), A5S1PuzzlePiece::kHeldDepth);
    a.SetPosition(aStart + bv::Vector2(bv::Fixed(21), bv::Fixed(21)));  // 29.7 away at depth 2: below 30
    a.Update(0);
    EXPECT_FALSE(a.WasDragged());
    board.StylusUp(bv::Vector2());
    EXPECT_EQ(board.GetHeldPiece(), nullptr);
    EXPECT_EQ(Planar(a.GetPosition()), aStart);
    EXPECT_EQ(a.GetDepth(), A5S1PuzzlePiece::kRestDepth);
    EXPECT_EQ(questions.GetWaCount(), 0u);
    EXPECT_EQ(questions.GetState(), QuestionManager::eIntroduction);
    d.Step();
    EXPECT_EQ(Count(kWrongSfx, mark), 0u);
    EXPECT_EQ(Count("h_OROM_DefaultClickSfx_6", mark), 1u);

    // Two more touches while holding: dead clicks; the held piece stays held.
    mark = d.Clips().size();
    board.StylusDown(aStart);
    board.StylusDown(b.GetStartingPosition());
    EXPECT_EQ(board.GetHeldPiece(), &a);
    board.StylusDown(bv::Vector2(bv::Fixed(319), bv::Fixed(1)));
    d.Step();
    EXPECT_EQ(Count(kDeadClick, mark), 2u);

    // Dragged away and dropped exactly 20.0 from its place: one wrong answer.
    mark = d.Clips().size();
    a.SetPosition(a.GetTargetPosition() + bv::Vector2(bv::Fixed(20), bv::Fixed(0)));
    a.Update(0);
    EXPECT_TRUE(a.WasDragged());
    board.StylusUp(bv::Vector2());
    EXPECT_FALSE(a.GetPlaced());
    EXPECT_FALSE(a.WasDragged());
    EXPECT_EQ(Planar(a.GetPosition()), aStart);
    EXPECT_EQ(questions.GetState(), QuestionManager::eFeedbackWa);
    EXPECT_EQ(questions.GetWaCount(), 1u);
    EXPECT_EQ(board.GetRemainingPieces(), 5u);
    ASSERT_TRUE(Settle(scene));
    EXPECT_EQ(Count(kWrongSfx, mark), 1u);

    // 19.99 away snaps exactly onto the place.
    board.StylusDown(aStart);
    a.SetPosition(a.GetTargetPosition() + bv::Vector2(bv::Fixed(19.99), bv::Fixed(0)));
    board.StylusUp(bv::Vector2());
    EXPECT_TRUE(a.GetPlaced());
    EXPECT_EQ(Planar(a.GetPosition()), a.GetTargetPosition());
    EXPECT_EQ(a.GetDepth(), A5S1PuzzlePiece::kPlacedDepth);
    EXPECT_EQ(board.GetRemainingPieces(), 4u);
    EXPECT_EQ(questions.GetState(), QuestionManager::eFeedbackCa);
    EXPECT_EQ(questions.GetWaCount(), 0u);

    // A placed piece is never picked up again.
    questions.GetSequencer().Empty();
    mark = d.Clips().size();
    board.StylusDown(a.GetTargetPosition());
    EXPECT_EQ(board.GetHeldPiece(), nullptr);
    d.Step();
    EXPECT_EQ(Count(kDeadClick, mark), 1u);

    // Resume drops a held piece where it lies and judges it.
    board.StylusDown(b.GetStartingPosition());
    ASSERT_EQ(board.GetHeldPiece(), &b);
    b.SetPosition(b.GetTargetPosition() + bv::Vector2(bv::Fixed(3), bv::Fixed(4)));
    scene.Pause();
    EXPECT_FALSE(scene.IsPaused());
    scene.Resume();
    EXPECT_TRUE(b.GetPlaced());
    EXPECT_EQ(board.GetHeldPiece(), nullptr);
    EXPECT_EQ(board.GetRemainingPieces(), 3u);
    EXPECT_TRUE(Alive(scene));
}

TEST_F(A5S1SceneTest, PraiseEscalationHintsBadgeAndReminder)
{
    ActivityDriver& d = Driver();
    A5S1Scene& scene = Open();
    ASSERT_TRUE(Settle(scene));
    A5S1QuestionManager& questions = scene.GetQuestionManager();

    // The reminder: 30 s of unlocked idleness after the introduction, again
    // every 30 s, without a lock or a count.
    size_t mark = d.Clips().size();
    d.StepMs(29000);
    EXPECT_EQ(Count("QTNA0217", mark), 0u);
    bool locked = false;
    d.StepUntil([&] {
        locked = locked || scene.IsInputLocked();
        return Count("QTNA0217", mark) == 2;
    }, 400);
    EXPECT_EQ(Count("QTNA0217", mark), 2u);
    EXPECT_FALSE(locked);
    EXPECT_EQ(questions.GetHintCount(), 0u);
    EXPECT_EQ(questions.GetWaCount(), 0u);
    ASSERT_TRUE(Settle(scene));

    // Level 3: at most three praise lines, in their order; never for the last.
    srand(5);
    A5S1SceneInspector::Rebuild(scene, 1, 3);
    questions.SetState(QuestionManager::eIntroduction);
    questions.GetSequencer().Empty();
    scene.UnlockInput();
    mark = d.Clips().size();
    for (int i = 0; i < 8; ++i) {
        questions.SetState(QuestionManager::eFeedbackCa);
        ASSERT_TRUE(Settle(scene));
    }
    std::vector<std::string> praise;
    for (const std::string& clip : ClipsOf(1, mark))
        if (std::count(kPraise.begin(), kPraise.end(), clip) != 0)
            praise.push_back(clip);
    EXPECT_EQ(praise, kPraise);
    EXPECT_EQ(questions.GetPraiseCount(), 3u);

    // Wrong drops after a placement: two lines, the instruction, then the
    // highlight of the first unplaced piece in list order.
    A5S1PuzzleMap& board = *scene.GetPuzzleMap();
    board.GetPieces()[0]->SetPlaced(true);
    A5S1PuzzlePiece& firstUnplaced = *board.GetPieces()[1];
    questions.SetState(QuestionManager::eFeedbackCa);
    ASSERT_TRUE(Settle(scene));
    d.Watch(scene.GetBackground(), "map");
    d.Watch(firstUnplaced.GetTileAnimation(), "piece");
    mark = d.Clips().size();
    for (int i = 0; i < 4; ++i) {
        // No reminder in between: these drops come from no stylus.
        board.ResetInactivityTimer();
        questions.SetState(QuestionManager::eFeedbackWa);
        ASSERT_TRUE(Settle(scene));
    }
    EXPECT_EQ(ClipsOf(1, mark),
              (std::vector<std::string>{"QTNA0194", "QTNA0215", "QTNA0217", "QTNA0216", "QTNA0198"}));
    EXPECT_EQ(Count(kWrongSfx, mark), 4u);
    EXPECT_EQ(questions.GetWaCount(), 4u);
    const bv::u32 highlight = bv::HashString("Level_3_Part_1_Highlight");
    EXPECT_EQ(d.Sequences(), (std::vector<ActivityDriver::Played>{{"piece", highlight}, {"map", highlight},
                                                                   {"map", bv::HashString("Level_3")},
                                                                   {"piece", bv::HashString("Level_3_Part_1")}}));
    d.UnwatchAll();

    // Two hints after a placement: the instruction, then the highlight.
    questions.SetState(QuestionManager::eFeedbackCa);
    ASSERT_TRUE(Settle(scene));
    mark = d.Clips().size();
    d.Press(ActivityDriver::kHint);
    ASSERT_TRUE(Settle(scene));
    d.Press(ActivityDriver::kHint);
    ASSERT_TRUE(Settle(scene));
    EXPECT_EQ(ClipsOf(1, mark), (std::vector<std::string>{"QTNA0217", "QTNA0216", "QTNA0198"}));
    EXPECT_EQ(questions.GetHintCount(), 2u);

    // The map badge at exactly the fifth completed puzzle: not at the sixth.
    Save().SetData_MapsDone(5);
    questions.SetState(QuestionManager::eRoundComplete);
    questions.GetSequencer().Empty();
    EXPECT_EQ(Save().GetData_MapsDone(), 6u);
    EXPECT_FALSE(ActivityDriver::BadgeEarned(game::GameBadge::eBadge13));
    Save().SetData_MapsDone(4);
    questions.SetState(QuestionManager::eRoundComplete);
    questions.GetSequencer().Empty();
    scene.UnlockInput();
    EXPECT_EQ(Save().GetData_MapsDone(), 5u);
    EXPECT_TRUE(ActivityDriver::BadgeEarned(game::GameBadge::eBadge13));
    EXPECT_TRUE(Alive(scene));
}

TEST_F(A5S1SceneTest, ATouchCutsTheIntroductionShortAndTheDPadPromptWaitsForFreeInput)
{
    ActivityDriver& d = Driver();
    A5S1Scene& scene = Open();
    A5S1QuestionManager& questions = scene.GetQuestionManager();
    ASSERT_GT(d.StepUntil([&] { return d.Clips().size() > 0 && d.Clips().back().name == "QTTV0051"; }, 100), 0);
    ASSERT_TRUE(scene.IsInputLocked());

    // A D-pad press while locked shows nothing.
    d.Press(ActivityDriver::kUp);
    EXPECT_FALSE(scene.GetStylusPrompt()->IsVisible());

    // A touch on a piece while the introduction talks.
    A5S1PuzzlePiece& piece = *scene.GetPuzzleMap()->GetPieces()[0];
    const bv::Vector2 start = piece.GetStartingPosition();
    ASSERT_TRUE(bv::SoundManager::sm_pInstance->IsPlaying(1));
    d.StylusDown(start.x.ToInt(), start.y.ToInt());
    d.Step();
    EXPECT_FALSE(bv::SoundManager::sm_pInstance->IsPlaying(1));
    EXPECT_TRUE(questions.GetSequencer().IsEmpty());
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_EQ(scene.GetPuzzleMap()->GetHeldPiece(), nullptr);
    d.StylusMove(start.x.ToInt() + 60, start.y.ToInt());
    d.Step();
    d.StylusUp();
    d.Step();
    EXPECT_EQ(Planar(piece.GetPosition()), start);
    d.StepMs(3000);
    EXPECT_EQ(Count("QTTV0044"), 0u);
    EXPECT_EQ(Count("QTNA0228"), 0u);
    EXPECT_EQ(questions.GetState(), QuestionManager::eIntroduction);

    // Free input: the prompt shows with its line, then hides again.
    const size_t mark = d.Clips().size();
    d.Press(ActivityDriver::kLeft);
    EXPECT_TRUE(scene.IsInputLocked());
    bool shown = false;
    d.StepUntil([&] {
        shown = shown || scene.GetStylusPrompt()->IsVisible();
        return questions.GetSequencer().IsEmpty();
    }, 200);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(scene.GetStylusPrompt()->IsVisible());
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_EQ(ClipsOf(1, mark), (std::vector<std::string>{"QTNA0228"}));
}

// The last piece dropped while the reminder plays after a wrong drop (the
// piece held through the reminder's start), then a touch: the talk skip cuts
// the line but not the closing states behind it.
TEST_F(A5S1SceneTest, ATouchAfterTheLastPieceDuringTheReminderStillEndsThePuzzle)
{
    ActivityDriver& d = Driver();
    A5S1Scene& scene = Open();
    ASSERT_TRUE(Settle(scene));
    A5S1PuzzleMap& board = *scene.GetPuzzleMap();
    ASSERT_EQ(board.GetPieces().size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        A5S1PuzzlePiece& piece = *board.GetPieces()[i];
        Drag(piece, piece.GetTargetPosition());
        ASSERT_TRUE(piece.GetPlaced());
        ASSERT_TRUE(Settle(scene));
    }
    A5S1PuzzlePiece& last = *board.GetPieces()[2];
    Drag(last, Away(last));
    ASSERT_FALSE(last.GetPlaced());
    ASSERT_EQ(scene.GetQuestionManager().GetState(), QuestionManager::eFeedbackWa);
    ASSERT_TRUE(Settle(scene));

    // Held on its place until the reminder starts, then dropped.
    const bv::Vector2 start = last.GetStartingPosition(), target = last.GetTargetPosition();
    const size_t mark = d.Clips().size();
    d.StylusDown(start.x.ToInt(), start.y.ToInt());
    d.Step();
    d.StylusMove(target.x.ToInt(), target.y.ToInt());
    ASSERT_GT(d.StepUntil([&] { return Count("QTNA0217", mark) == 1; }, 400), 0);
    d.StylusUp();
    d.Step();
    ASSERT_TRUE(last.GetPlaced());
    ASSERT_TRUE(bv::SoundManager::sm_pInstance->IsPlaying(1));
    ASSERT_EQ(scene.GetQuestionManager().GetState(), QuestionManager::eFeedbackWa);

    d.Tap(target.x.ToInt(), target.y.ToInt());
    EXPECT_FALSE(bv::SoundManager::sm_pInstance->IsPlaying(1));
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 600), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eDone);
    EXPECT_EQ(Save().GetData_MapsDone(), 1u);
    EXPECT_EQ(Save().GetData_HuntLocation(), 1u);
    EXPECT_GE(Count("QTTL0039", mark), 1u);
}

// After a wrong drop a touch cuts whatever plays; the stylus prompt still
// hides and the highlight hint still gives the map and the piece back their
// plain look.
TEST_F(A5S1SceneTest, ATouchAfterAWrongDropRestoresThePromptAndTheHighlight)
{
    ActivityDriver& d = Driver();
    A5S1Scene& scene = Open();
    ASSERT_TRUE(Settle(scene));
    A5S1QuestionManager& questions = scene.GetQuestionManager();
    A5S1PuzzlePiece& piece = *scene.GetPuzzleMap()->GetPieces()[0];
    Drag(piece, Away(piece));
    ASSERT_EQ(questions.GetState(), QuestionManager::eFeedbackWa);
    ASSERT_TRUE(Settle(scene));

    // The prompt, cut short once it shows.
    d.Press(ActivityDriver::kLeft);
    ASSERT_GE(d.StepUntil([&] { return scene.GetStylusPrompt()->IsVisible(); }, 50), 0);
    d.Tap(160, 120);
    ASSERT_TRUE(Settle(scene));
    EXPECT_FALSE(scene.GetStylusPrompt()->IsVisible());
    ASSERT_EQ(questions.GetState(), QuestionManager::eFeedbackWa);

    // Three more wrong drops: the third of them shows the highlight.
    for (int i = 0; i < 2; ++i) {
        Drag(piece, Away(piece));
        ASSERT_TRUE(Settle(scene));
    }
    const bv::u32 highlight = bv::HashString((piece.GetPartName() + "_Highlight").c_str());
    Drag(piece, Away(piece));
    ASSERT_GE(d.StepUntil([&] { return scene.GetBackground()->GetCurrentSequenceHash() == highlight; }, 200), 0);
    ASSERT_EQ(piece.GetTileAnimation()->GetCurrentSequenceHash(), highlight);
    d.Tap(160, 120);
    ASSERT_TRUE(Settle(scene));
    EXPECT_EQ(scene.GetBackground()->GetCurrentSequenceHash(), bv::HashString(scene.GetLevelName().c_str()));
    EXPECT_EQ(piece.GetTileAnimation()->GetCurrentSequenceHash(), bv::HashString(piece.GetPartName().c_str()));
    EXPECT_TRUE(Alive(scene));
}

class A5S1SceneHeldPieceTest : public A5S1SceneTest, public ::testing::WithParamInterface<bvtest::HeldPieceButton> {};

// The child holds a piece on its place, presses a button and lifts the
// stylus. A script that locks input swallows the stylus up, so the lock sends
// the piece back to its start unjudged; a button without a script leaves the
// stylus up to the board, which places the piece. Either way the next touch
// picks a piece up, no wrong answer is counted and the puzzle ends. The other
// pieces go first, so a piece still stuck to the stylus would be dropped on a
// wrong place.
TEST_P(A5S1SceneHeldPieceTest, APieceHeldThroughAButtonIsNeverLostToALock)
{
    const bvtest::HeldPieceButton& button = GetParam();
    ActivityDriver& d = Driver();
    A5S1Scene& scene = Open();
    ASSERT_TRUE(Settle(scene));
    A5S1QuestionManager& questions = scene.GetQuestionManager();
    A5S1PuzzleMap& board = *scene.GetPuzzleMap();
    ASSERT_EQ(board.GetPieces().size(), 3u);
    A5S1PuzzlePiece& piece = *board.GetPieces()[0];
    const bv::Vector2 start = piece.GetStartingPosition(), target = piece.GetTargetPosition(), away = Away(piece);
    const size_t mark = d.Clips().size();

    // Dragged away (so a drop elsewhere would be a wrong one), then held on
    // its place.
    d.StylusDown(start.x.ToInt(), start.y.ToInt());
    d.Step();
    d.StylusMove(away.x.ToInt(), away.y.ToInt());
    d.Step();
    d.StylusMove(target.x.ToInt(), target.y.ToInt());
    d.Step();
    ASSERT_EQ(board.GetHeldPiece(), &piece);
    ASSERT_TRUE(piece.WasDragged());

    // The stylus lifts once the button's script has locked input.
    d.Press(button.bits);
    ASSERT_EQ(scene.IsInputLocked(), button.startsScript);
    d.StylusUp();
    d.Step();
    ASSERT_TRUE(Settle(scene));

    EXPECT_EQ(board.GetHeldPiece(), nullptr);
    if (button.startsScript) {
        EXPECT_FALSE(piece.GetSelected());
        EXPECT_FALSE(piece.GetPlaced());
        EXPECT_EQ(Planar(piece.GetPosition()), start);
        EXPECT_EQ(piece.GetDepth(), A5S1PuzzlePiece::kRestDepth);
        EXPECT_FALSE(piece.WasDragged());
        EXPECT_EQ(board.GetRemainingPieces(), 3u);
    } else {
        EXPECT_TRUE(piece.GetPlaced());
        EXPECT_EQ(board.GetRemainingPieces(), 2u);
    }
    EXPECT_EQ(questions.GetWaCount(), 0u);
    EXPECT_NE(questions.GetState(), QuestionManager::eFeedbackWa);

    for (size_t i = board.GetPieces().size(); i-- > 0;) {
        SCOPED_TRACE(i);
        A5S1PuzzlePiece& next = *board.GetPieces()[i];
        if (next.GetPlaced())
            continue;
        ASSERT_TRUE(Settle(scene));
        Drag(next, next.GetTargetPosition());
        ASSERT_TRUE(next.GetPlaced());
        if (board.GetRemainingPieces() == 0)
            break;
        EXPECT_EQ(questions.GetWaCount(), 0u);
    }
    ASSERT_GT(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 600), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eDone);
    EXPECT_EQ(Save().GetData_MapsDone(), 1u);
    EXPECT_EQ(Count(kWrongSfx, mark), 0u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, A5S1SceneHeldPieceTest, ::testing::ValuesIn(bvtest::kHeldPieceButtons),
                         bvtest::HeldPieceButtonName);

}  // namespace
