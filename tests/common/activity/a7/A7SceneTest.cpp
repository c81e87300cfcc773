// The sand-tracing scene on the real title and the placeholder content: a
// scripted child traces the outline point by point and rubs the treasure
// free (the demonstration, the point sequences, the treasure's stages, the
// five doubloons, the wipe, the exit reason and the save record's count of
// tracings, with badge 12 on the third); the shape cycle over nine visits,
// left by the back button or by opening the scene again, with the point skip
// of the numbers 4 and 5; hints refused during the demonstration, then
// alternating, the idle hint, a miss that shows the start marker again, no
// idle timer after the treasure, and the back button put back when the
// treasure ends its hint.

#include "common/GameBadge.h"
#include "common/GameSaveGame.h"
#include "common/activity/a7/A7Scene.h"
#include "common/activity/a7/A7Shape.h"
#include "common/activity/a7/A7Treasure.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/ActivityDriver.h"
#include "tests/support/SandStylus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

BV_ACTIVITY_STATIC_RESET(A7ShapeCycle)
{
    game::A7Scene::ResetShapeCycle();
}

namespace {

using bvtest::ActivityDriver;
using game::A7Scene;
using game::A7Shape;
using game::A7ShapeType;

constexpr bv::u32 kScene = 19;

bv::u32 PointSequence(bv::u32 index)
{
    char name[16];
    std::snprintf(name, sizeof(name), "N%03u", unsigned(index));
    return bv::HashString(name);
}

class A7SceneTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        // Long frames: the same visit in fewer sanitised frames.
        options.frameMs = 200;
        return options;
    }

    A7Scene* Open()
    {
        ActivityDriver& d = Driver();
        d.Start();
        srand(1);
        EXPECT_TRUE(d.Open(kScene));
        A7Scene* scene = d.SceneAs<A7Scene>();
        EXPECT_NE(scene, nullptr);
        return scene;
    }

    bool Alive(A7Scene* scene) { return Driver().Scene() == static_cast<bv::Scene*>(scene); }

    /// Steps until the demonstration is over and the scene's sequencer is
    /// quiet.
    bool WaitUntilTraceable(A7Scene* scene)
    {
        return Driver().StepUntil([&] { return !scene->IsBusy() && scene->GetSceneSequencer().IsEmpty(); }, 600) >= 0;
    }

    static bv::Vector3 PointOf(A7Scene* scene, bv::u32 index)
    {
        return scene->GetShape()->GetStrokes().at(0).GetPoint(index);
    }

    void Down(const bv::Vector3& p) { m_stylus.Down(Driver(), p); }

    /// Moves the stylus towards p in steps, one frame each, until the shape's
    /// current point changes or p is reached.
    void MoveTowards(A7Scene* scene, const bv::Vector3& p) { m_stylus.MoveTowards(Driver(), *scene, p); }

    /// Traces the current outline from its current point until the point
    /// index reaches stopAt (or the end), checking that every point reached
    /// shows its sequence. Returns the indices reached, in order.
    std::vector<bv::u32> Trace(A7Scene* scene, bv::u32 stopAt = 0xFFFFFFFFu)
    {
        std::vector<bv::u32> reached;
        A7Shape* shape = scene->GetShape();
        Down(PointOf(scene, shape->GetCurrentPointIndex()));
        EXPECT_TRUE(shape->IsDrawing());
        while (!shape->IsFinishedDrawingShape() && shape->GetCurrentPointIndex() < stopAt) {
            const bv::u32 index = shape->GetCurrentPointIndex();
            MoveTowards(scene, PointOf(scene, index + 1));
            const bv::u32 now = shape->GetCurrentPointIndex();
            if (now == index) {
                ADD_FAILURE() << "point " << index + 1 << " was not reached";
                break;
            }
            reached.push_back(now);
            if (!shape->IsFinishedDrawingShape()) {
                EXPECT_EQ(shape->GetCurrentSequenceHash(), PointSequence(now)) << "point " << now;
            }
        }
        Driver().StylusUp();
        Driver().Step();
        return reached;
    }

    /// Rubs the treasure until it reports done; the movements it took.
    int Rub(A7Scene* scene) { return m_stylus.Rub(Driver(), *scene); }

    /// The whole visit: traced, rubbed, ended with reason 2.
    void PlayThrough(A7Scene* scene)
    {
        ASSERT_TRUE(WaitUntilTraceable(scene));
        Trace(scene);
        ASSERT_GE(Driver().StepUntil([&] { return scene->GetShape() == nullptr && !scene->IsBusy(); }, 200), 0);
        ASSERT_NE(scene->GetTreasure(), nullptr);
        // Rubbing need not wait for the treasure's lines.
        Rub(scene);
        Driver().ClearDoneReasons();
        ASSERT_GE(Driver().StepUntil([&] { return !Driver().DoneReasons().empty(); }, 600), 0);
        EXPECT_EQ(Driver().DoneReasons().front(), bvfw::ExitReason::eDone);
    }

    std::vector<ActivityDriver::Clip> ClipsFrom(size_t from) const
    {
        const auto& clips = m_driver->Clips();
        return std::vector<ActivityDriver::Clip>(clips.begin() + std::ptrdiff_t(std::min(from, clips.size())),
                                                 clips.end());
    }

    /// The clips of the list among the clips heard since from, in order.
    std::vector<ActivityDriver::Clip> Heard(size_t from, const std::vector<std::string>& names) const
    {
        std::vector<ActivityDriver::Clip> out;
        for (const ActivityDriver::Clip& c : ClipsFrom(from))
            if (std::find(names.begin(), names.end(), c.name) != names.end())
                out.push_back(c);
        return out;
    }

    bvtest::SandStylus m_stylus;
};

TEST_F(A7SceneTest, AVisitTracesTheNumberOneRubsTheTreasureAndTheThirdTracingEarnsTheBadge)
{
    ActivityDriver& d = Driver();
    A7Scene* scene = Open();
    ASSERT_NE(scene, nullptr);
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
    const bv::u32 dubloons = save->GetData_Dubloons();
    ASSERT_EQ(save->GetData_TracingsDone(), 0u);

    // The first visit of a process: the number 1, its demonstration.
    ASSERT_NE(scene->GetShape(), nullptr);
    EXPECT_EQ(scene->GetShapeType(), game::A7Number1);
    EXPECT_TRUE(scene->GetShape()->IsNumber());
    EXPECT_TRUE(scene->IsBusy());
    d.Watch(scene->GetShape(), "shape");
    ASSERT_TRUE(WaitUntilTraceable(scene));
    const bv::u32 points = scene->GetShape()->GetPointCount();
    ASSERT_GE(points, 2u);
    std::vector<ActivityDriver::Played> demonstration;
    for (bv::u32 i = 1; i <= points; ++i)
        demonstration.push_back({"shape", PointSequence(i)});
    demonstration.push_back({"shape", bv::HashString("Idle")});
    EXPECT_EQ(d.Sequences(), demonstration);
    EXPECT_EQ(Heard(0, {"QTNA0115", "QTNA0166", "QTNA0117"}),
              (std::vector<ActivityDriver::Clip>{{"QTNA0115", 1}, {"QTNA0166", 1}, {"QTNA0117", 1}}));
    ASSERT_TRUE(scene->GetStartHere()->IsVisible());
    EXPECT_EQ(scene->GetStartHere()->GetPosition().x, PointOf(scene, 0).x);
    d.UnwatchAll();
    d.ClearSequences();

    // The child traces every point in order; the last shows the whole line.
    std::vector<bv::u32> all;
    for (bv::u32 i = 1; i < points; ++i)
        all.push_back(i);
    const size_t traced = d.Clips().size();
    EXPECT_EQ(Trace(scene), all);
    ASSERT_NE(scene->GetShape(), nullptr);
    EXPECT_EQ(scene->GetShape()->GetCurrentSequenceHash(), PointSequence(points));
    EXPECT_FALSE(scene->GetStartHere()->IsVisible());

    // A second later the treasure.
    ASSERT_GE(d.StepUntil([&] { return scene->GetTreasure() != nullptr; }, 100), 0);
    EXPECT_EQ(scene->GetShape(), nullptr);
    d.Watch(scene->GetTreasure(), "treasure");
    d.Watch(scene->GetScreenWipe(), "wipe");
    ASSERT_GE(d.StepUntil([&] { return scene->GetSceneSequencer().IsEmpty(); }, 300), 0);
    EXPECT_EQ(Heard(traced, {"SFX_PixieDust", "h_OROM_CorrectAnswerSfx_6", "QTQN0028", "QTNA0119"}),
              (std::vector<ActivityDriver::Clip>{
                  {"SFX_PixieDust", 10}, {"h_OROM_CorrectAnswerSfx_6", 10}, {"QTQN0028", 1}, {"QTNA0119", 1}}));

    // Eighty movements: a stage every fifth, open at the 75th, done at the 80th.
    const size_t rubbed = d.Clips().size();
    EXPECT_EQ(Rub(scene), 80);
    EXPECT_TRUE(scene->IsFinished());
    std::vector<ActivityDriver::Played> stages;
    for (int s = 1; s <= 14; ++s)
        stages.push_back({"treasure", bv::HashString(("Stroke" + std::to_string(s)).c_str())});
    stages.push_back({"treasure", bv::HashString("Open")});
    std::vector<ActivityDriver::Played> treasureSeen;
    for (const ActivityDriver::Played& p : d.Sequences())
        if (p.label == "treasure" && p.sequence != bv::HashString("CoinsAppear"))
            treasureSeen.push_back(p);
    EXPECT_EQ(treasureSeen, stages);

    // The ending: coins, lines, the wipe, and exit reason 2.
    ASSERT_GE(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 600), 0);
    EXPECT_EQ(d.DoneReasons(), std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eDone});
    EXPECT_EQ(Heard(rubbed, {"SFX_Bling", "QTTL0015", "QTTV0029", "SFX_TinklingDrop", "SFX_ScreenTransition"}),
              (std::vector<ActivityDriver::Clip>{{"SFX_Bling", 10},
                                                 {"QTTL0015", 1},
                                                 {"QTTV0029", 1},
                                                 {"SFX_TinklingDrop", 10},
                                                 {"SFX_ScreenTransition", 10}}));
    std::vector<ActivityDriver::Played> ending;
    for (const ActivityDriver::Played& p : d.Sequences())
        if (p.label != "treasure" || p.sequence == bv::HashString("CoinsAppear") ||
            p.sequence == bv::HashString("CoinsDrop"))
            ending.push_back(p);
    EXPECT_EQ(ending, (std::vector<ActivityDriver::Played>{{"treasure", bv::HashString("CoinsAppear")},
                                                           {"treasure", bv::HashString("CoinsDrop")},
                                                           {"wipe", bv::HashString("FadeOut")}}));
    d.UnwatchAll();
    EXPECT_EQ(save->GetData_Dubloons(), dubloons + 5);
    EXPECT_EQ(save->GetData_TracingsDone(), 1u);
    EXPECT_FALSE(ActivityDriver::BadgeEarned(game::GameBadge::eBadge12));

    // Two more visits: the triangle, then the square; the third earns the badge.
    const game::A7ShapeType next[] = {game::A7Triangle, game::A7Square};
    for (bv::u32 visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        scene = Open();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetShapeType(), next[visit]);
        EXPECT_FALSE(scene->GetShape()->IsNumber());
        PlayThrough(scene);
        EXPECT_EQ(save->GetData_TracingsDone(), visit + 2);
        EXPECT_EQ(ActivityDriver::BadgeEarned(game::GameBadge::eBadge12), visit == 1);
    }
    EXPECT_EQ(save->GetData_Dubloons(), dubloons + 15);
}

TEST_F(A7SceneTest, NineVisitsFollowTheCycleAndTheNumbersFourAndFivePassOverAPoint)
{
    ActivityDriver& d = Driver();
    const A7ShapeType cycle[] = {game::A7Number1, game::A7Triangle, game::A7Square, game::A7Number4, game::A7Circle,
                                 game::A7Number2, game::A7Number5,  game::A7Number3, game::A7Number1};
    for (bv::u32 visit = 0; visit < 9; ++visit) {
        SCOPED_TRACE(visit);
        A7Scene* scene = Open();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->GetShapeType(), cycle[visit]);
        EXPECT_EQ(scene->GetShape()->IsNumber(), int(cycle[visit]) < game::kA7FirstShape);
        const bv::u32 skip = cycle[visit] == game::A7Number4 ? 8 : cycle[visit] == game::A7Number5 ? 11 : 0;
        if (skip == 0)
            continue;
        // Reaching the point shows its line and at once the next one's; the
        // child goes on from that one towards the point after it.
        ASSERT_TRUE(WaitUntilTraceable(scene));
        A7Shape* shape = scene->GetShape();
        Trace(scene, skip);
        EXPECT_EQ(shape->GetCurrentPointIndex(), skip + 1);
        EXPECT_EQ(shape->GetCurrentSequenceHash(), PointSequence(skip + 1));
        const std::vector<bv::u32> reached = Trace(scene, skip + 2);
        EXPECT_EQ(reached, std::vector<bv::u32>{skip + 2});
        EXPECT_EQ(shape->GetCurrentSequenceHash(), PointSequence(skip + 2));
    }

    // Left by the back button, the visit still took its shape from the cycle.
    A7Scene* scene = d.SceneAs<A7Scene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(d.TapAnimation(*scene->GetBackButtonAnimation()));
    ASSERT_GE(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 100), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eLeave);
    scene = Open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetShapeType(), game::A7Triangle);
}

TEST_F(A7SceneTest, HintsWaitForTheDemonstrationThenAlternateAndStopWithTheTreasure)
{
    ActivityDriver& d = Driver();
    A7Scene* scene = Open();
    ASSERT_NE(scene, nullptr);
    game::GameSaveGame* save = game::GameSaveGame::s_pSaveGame;
    const bv::u32 presses = save->GetData_HintPresses();

    // During the demonstration: a touch on the first point and the hint
    // button do nothing.
    ASSERT_TRUE(scene->IsBusy());
    const bv::Vector3 first = PointOf(scene, 0);
    d.Tap(first.x.ToInt(), first.y.ToInt());
    EXPECT_FALSE(scene->GetShape()->IsStarted());
    d.Press(ActivityDriver::kHint);
    EXPECT_EQ(scene->GetHintCounter(), 0u);
    EXPECT_EQ(save->GetData_HintPresses(), presses);
    ASSERT_TRUE(WaitUntilTraceable(scene));
    EXPECT_TRUE(Heard(0, {"h_OROM_HintButtonSfx_6", "QTNA0122", "QTNA0113"}).empty());

    // The shape line, refused while it plays, then the back button's highlight.
    size_t from = d.Clips().size();
    d.Press(ActivityDriver::kHint);
    EXPECT_EQ(scene->GetHintCounter(), 1u);
    d.Press(ActivityDriver::kHint);
    EXPECT_EQ(scene->GetHintCounter(), 1u);
    ASSERT_GE(d.StepUntil([&] { return scene->GetSceneSequencer().IsEmpty(); }, 300), 0);
    d.Watch(scene->GetBackButtonAnimation(), "back");
    d.Press(ActivityDriver::kHint);
    ASSERT_GE(d.StepUntil([&] { return scene->GetSceneSequencer().IsEmpty(); }, 300), 0);
    EXPECT_EQ(d.Sequences(), (std::vector<ActivityDriver::Played>{{"back", bv::HashString("Highlight")},
                                                                  {"back", bv::HashString("Active")}}));
    d.UnwatchAll();
    EXPECT_EQ(Heard(from, {"h_OROM_HintButtonSfx_6", "QTNA0122", "QTNA0113"}),
              (std::vector<ActivityDriver::Clip>{
                  {"h_OROM_HintButtonSfx_6", 6}, {"QTNA0122", 1}, {"h_OROM_HintButtonSfx_6", 6}, {"QTNA0113", 1}}));
    EXPECT_EQ(save->GetData_HintPresses(), presses + 2);

    // Ten quiet seconds: the shape line again, without the button's sound.
    from = d.Clips().size();
    const int frames = d.StepUntil([&] { return !Heard(from, {"QTNA0122"}).empty(); }, 100);
    EXPECT_GE(frames * 200, 9800);
    EXPECT_LE(frames * 200, 10400);
    EXPECT_TRUE(Heard(from, {"h_OROM_HintButtonSfx_6"}).empty());
    EXPECT_EQ(scene->GetHintCounter(), 3u);

    // A start, then a miss: the click, the marker and its line.
    ASSERT_GE(d.StepUntil([&] { return scene->GetSceneSequencer().IsEmpty(); }, 100), 0);
    from = d.Clips().size();
    Down(first);
    d.StylusUp();
    d.Step();
    d.Tap(300, 200);
    ASSERT_GE(d.StepUntil([&] { return scene->GetSceneSequencer().IsEmpty(); }, 100), 0);
    EXPECT_EQ(Heard(from, {"h_OROM_DefaultClickSfx_6", "QTNA0117", "QTNA0118"}),
              // The scene's sequencer runs before the shape's in the frame.
              (std::vector<ActivityDriver::Clip>{{"QTNA0118", 1}, {"h_OROM_DefaultClickSfx_6", 10}}));
    EXPECT_TRUE(scene->GetStartHere()->IsVisible());

    // The finished outline starts the hints again: the treasure's line first.
    Trace(scene);
    ASSERT_GE(d.StepUntil([&] { return scene->GetTreasure() != nullptr; }, 100), 0);
    EXPECT_EQ(scene->GetHintCounter(), 0u);
    ASSERT_GE(d.StepUntil([&] { return scene->GetSceneSequencer().IsEmpty(); }, 300), 0);
    from = d.Clips().size();
    d.Press(ActivityDriver::kHint);
    ASSERT_GE(d.StepUntil([&] { return scene->GetSceneSequencer().IsEmpty(); }, 300), 0);
    EXPECT_EQ(Heard(from, {"QTNA0122", "QTNA0123", "QTNA0124", "QTNA0113"}),
              (std::vector<ActivityDriver::Clip>{{"QTNA0124", 1}}));

    // Once the treasure is done the idle timer is off for good.
    Rub(scene);
    ASSERT_TRUE(scene->IsFinished());
    EXPECT_FALSE(scene->GetIdleTimer().enabled);
    from = d.Clips().size();
    ASSERT_GE(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 600), 0);
    EXPECT_TRUE(Heard(from, {"QTNA0122", "QTNA0123", "QTNA0124", "QTNA0113"}).empty());
}


TEST_F(A7SceneTest, FinishingTheTreasureDuringTheBackButtonHintPutsTheButtonBack)
{
    ActivityDriver& d = Driver();
    A7Scene* scene = Open();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(WaitUntilTraceable(scene));
    Trace(scene);
    ASSERT_GE(d.StepUntil([&] { return scene->GetTreasure() != nullptr; }, 100), 0);
    ASSERT_GE(d.StepUntil([&] { return scene->GetSceneSequencer().IsEmpty(); }, 300), 0);
    // The treasure's line; the next hint is the back button's.
    d.Press(ActivityDriver::kHint);
    ASSERT_GE(d.StepUntil([&] { return scene->GetSceneSequencer().IsEmpty(); }, 300), 0);
    ASSERT_EQ(scene->GetHintCounter() % 2, 1u);

    // Rubbed open, the stylus still down.
    d.StylusDown(100, 150);
    d.Step();
    for (int moves = 1; !scene->GetTreasure()->IsOpened() && moves < 200; ++moves) {
        d.StylusMove(100 + (moves % 2) * 40 + moves % 7, 150 + moves % 11);
        d.Step();
    }
    ASSERT_TRUE(scene->GetTreasure()->IsOpened());
    ASSERT_GE(d.StepUntil([&] { return scene->GetSceneSequencer().IsEmpty(); }, 300), 0);

    // The button lit with its line, and the lift that ends the treasure.
    bv::TileAnimation* back = scene->GetBackButtonAnimation();
    d.Press(ActivityDriver::kHint);
    ASSERT_EQ(back->GetCurrentSequenceHash(), bv::HashString("Highlight"));
    ASSERT_FALSE(scene->GetSceneSequencer().IsEmpty());
    d.StylusUp();
    d.Step();
    ASSERT_TRUE(scene->IsFinished());
    d.Step(2);
    EXPECT_EQ(back->GetCurrentSequenceHash(), bv::HashString("Active"));
    ASSERT_GE(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 600), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eDone);
}

// A shape whose animation is refused has nothing to trace: one line names
// it, and Home still leaves.
class A7DamagedShapeTest : public A7SceneTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options = A7SceneTest::DriverOptions();
        options.privateContent = true;
        return options;
    }
};

TEST_F(A7DamagedShapeTest, AShapeThatCannotLoadSaysItCannotBeTracedAndHomeStillLeaves)
{
    ActivityDriver& d = Driver();
    d.RemoveTitleFile("AnimData/A7_Number1.anim");
    A7Scene* scene = Open();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetShape(), nullptr);
    EXPECT_EQ(scene->GetShape()->GetPointCount(), 0u);
    const std::vector<std::string> lines = ActivityDriver::DebugLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A7: shape A7_Number1 cannot be traced: it has no outline points\n"),
              1);
    ASSERT_TRUE(WaitUntilTraceable(scene));
    d.ClearDoneReasons();
    d.Press(ActivityDriver::kHome);
    ASSERT_GE(d.StepUntil([&] { return !d.DoneReasons().empty(); }, 50), 0);
    EXPECT_EQ(d.DoneReasons().front(), bvfw::ExitReason::eLeave);
}

}  // namespace
