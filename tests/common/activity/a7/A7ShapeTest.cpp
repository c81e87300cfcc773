// The traceable outline: its points read in name order with gaps skipped,
// the start radius, the approach rule that reaches a point, the end of the
// outline, the misses that repeat the instruction or raise the start marker,
// and the sand sound that follows the stylus.

#include "common/activity/a7/A7Shape.h"

#include "common/activity/a7/A7Scene.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/sound/MemorySound.h"
#include "tests/common/activity/a7/A7ObjectFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using bv::Fixed;
using bv::Vector2;
using game::A7Shape;

const bvtest::AnimFileBuilder::Colour kSand = {200, 180, 120, 255};

class A7ShapeTest : public a7test::A7ObjectTest {
protected:
    /// An outline on the first sequence of the named data: points
    /// "N%03d" of the given numbers, in that order, plus one sequence each.
    std::unique_ptr<A7Shape> Make(const std::vector<std::pair<int, Vector2>>& points, const char* name = "Shape")
    {
        bvtest::AnimFileBuilder b;
        auto& idle = b.AddSequence("Idle");
        idle.AddFrames(1, 32, 32, kSand);
        for (const auto& p : points) {
            char n[16];
            snprintf(n, sizeof(n), "N%03d", p.first);
            idle.AddPoint(n, int16_t(p.second.x.ToInt()), int16_t(p.second.y.ToInt()));
        }
        for (size_t i = 1; i <= points.size(); ++i) {
            char n[16];
            snprintf(n, sizeof(n), "N%03d", int(i));
            b.AddSequence(n).AddFrames(1, 32, 32, kSand);
        }
        Write(b, name);
        data_.emplace_back(new bv::TileAnimData(name, false, false));
        return std::unique_ptr<A7Shape>(new A7Shape(data_.back().get()));
    }

    /// Points 1 to 3 on a line, 50 apart, from (50, 50).
    std::unique_ptr<A7Shape> Line3()
    {
        return Make({{1, P(50, 50)}, {2, P(100, 50)}, {3, P(150, 50)}});
    }

    static Vector2 P(double x, double y) { return Vector2(Fixed(x), Fixed(y)); }

    /// Runs the shape's sequencer until it is empty.
    void Drain(A7Shape& shape)
    {
        for (int i = 0; i < 20 && !shape.GetSequencer().IsEmpty(); ++i) {
            SoundFrame();
            shape.GetSequencer().Update(33);
        }
        EXPECT_TRUE(shape.GetSequencer().IsEmpty());
    }

    void TearDown() override
    {
        data_.clear();
        a7test::A7ObjectTest::TearDown();
    }

    std::vector<std::unique_ptr<bv::TileAnimData>> data_;
};

TEST_F(A7ShapeTest, PointsAreReadInNameOrderAndAMissingNameLeavesNoGap)
{
    std::unique_ptr<A7Shape> shape = Make({{1, P(50, 60)}, {2, P(100, 60)}, {4, P(150, 70)}});
    ASSERT_EQ(shape->GetStrokes().size(), 1u);
    EXPECT_EQ(shape->GetPointCount(), 3u);
    EXPECT_EQ(shape->GetStrokes()[0].GetPoint(2), bv::Vector3(Fixed(150), Fixed(70), Fixed()));
    EXPECT_EQ(shape->currentPoint(), bv::Vector3(Fixed(50), Fixed(60), Fixed()));
    EXPECT_EQ(shape->GetMissCounter(), 4u);
    EXPECT_FALSE(shape->IsStarted());
    EXPECT_FALSE(shape->GetShowMarker());
    EXPECT_TRUE(shape->GetSandSound().GetLoop());

    // From point index 1 the next point is the one named N004.
    ASSERT_TRUE(shape->TouchDown(P(50, 60)));
    shape->SetCurrentPointIndex(1);
    EXPECT_EQ(shape->TouchMoved(P(150, 130)), A7Shape::kMoved);
    EXPECT_EQ(shape->GetLastDistance(), Fixed(60));
}

TEST_F(A7ShapeTest, ATraceStartsJustInsideTheRadiusOnly)
{
    const struct {
        double dx;
        bool starts;
    } cases[] = {{0, true}, {31.9, true}, {32.0, false}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        std::unique_ptr<A7Shape> shape = Line3();
        EXPECT_EQ(shape->TouchDown(P(50, 50 + c.dx)), c.starts);
        EXPECT_EQ(shape->IsDrawing(), c.starts);
        EXPECT_EQ(shape->IsStarted(), c.starts);
        // A start measures the way from the point to the next one.
        EXPECT_EQ(shape->GetLastDistance(), c.starts ? Fixed(50) : Fixed());
    }
}

TEST_F(A7ShapeTest, APointIsReachedOnlyByAMoveTowardsItEndingInsideTheRadius)
{
    std::unique_ptr<A7Shape> shape = Make({{1, P(50, 50)}, {2, P(100, 50)}, {3, P(150, 50)}, {4, P(200, 50)}});
    EXPECT_EQ(shape->TouchMoved(P(60, 50)), A7Shape::kNotDrawing);
    ASSERT_TRUE(shape->TouchDown(P(50, 50)));

    // One move closer than the start distance and inside the radius reaches
    // point 1 at once.
    EXPECT_EQ(shape->TouchMoved(P(70, 50)), A7Shape::kPointReached);
    EXPECT_EQ(shape->GetCurrentPointIndex(), 1u);
    EXPECT_EQ(shape->GetLastDistance(), Fixed());

    EXPECT_TRUE(shape->GetSandSound().IsPlaying());
    shape->GetSandSound().Stop();

    // Right after a point, the first move only measures, even inside the
    // radius of the next point, and leaves the sand alone.
    EXPECT_EQ(shape->TouchMoved(P(140, 50)), A7Shape::kMoved);
    EXPECT_EQ(shape->GetCurrentPointIndex(), 1u);
    EXPECT_EQ(shape->GetLastDistance(), Fixed(10));
    EXPECT_FALSE(shape->GetSandSound().IsPlaying());

    // The same distance changes nothing: no sound, the quiet time goes on.
    shape->Update(100);
    EXPECT_EQ(shape->TouchMoved(P(160, 50)), A7Shape::kMoved);
    EXPECT_FALSE(shape->GetSandSound().IsPlaying());
    EXPECT_EQ(shape->GetQuietTime(), 100u);
    EXPECT_EQ(shape->GetCurrentPointIndex(), 1u);

    // Moving away starts the sand and reaches nothing.
    EXPECT_EQ(shape->TouchMoved(P(170, 50)), A7Shape::kMoved);
    EXPECT_EQ(shape->GetQuietTime(), 0u);
    EXPECT_TRUE(shape->GetSandSound().IsPlaying());
    EXPECT_EQ(shape->GetLastDistance(), Fixed(20));

    // Closer but still outside the radius.
    EXPECT_EQ(shape->TouchMoved(P(150, 90)), A7Shape::kMoved);
    EXPECT_EQ(shape->GetCurrentPointIndex(), 1u);

    // The point before the last returns 2, the last 3.
    EXPECT_EQ(shape->TouchMoved(P(150, 60)), A7Shape::kPointReached);
    EXPECT_EQ(shape->GetCurrentPointIndex(), 2u);
    EXPECT_EQ(shape->TouchMoved(P(180, 50)), A7Shape::kMoved);
    EXPECT_TRUE(shape->GetSandSound().IsPlaying());
    EXPECT_EQ(shape->TouchMoved(P(190, 50)), A7Shape::kLastPointReached);
    EXPECT_EQ(shape->GetCurrentPointIndex(), 3u);
    EXPECT_TRUE(shape->IsFinishedDrawingShape());
    EXPECT_FALSE(shape->IsDrawing());
    EXPECT_FALSE(shape->GetSandSound().IsPlaying());

    // Finished for good.
    EXPECT_EQ(shape->TouchMoved(P(200, 50)), A7Shape::kNotDrawing);
    EXPECT_FALSE(shape->TouchDown(P(200, 50)));
    EXPECT_TRUE(shape->GetSequencer().IsEmpty());
}

TEST_F(A7ShapeTest, MissesBeforeTheFirstStartRepeatTheInstructionUncounted)
{
    std::unique_ptr<A7Shape> shape = Line3();
    EXPECT_FALSE(shape->TouchDown(P(200, 200)));
    // A miss while the instruction still waits queues nothing more.
    EXPECT_FALSE(shape->TouchDown(P(200, 200)));
    Drain(*shape);
    EXPECT_FALSE(shape->TouchDown(P(10, 10)));
    Drain(*shape);
    const std::vector<a7test::Played> expected = {
        {"h_OROM_DefaultClickSfx_6", 10}, {"QTNA0117", 1}, {"h_OROM_DefaultClickSfx_6", 10}, {"QTNA0117", 1}};
    EXPECT_EQ(played_, expected);
    EXPECT_EQ(shape->GetMissCounter(), 4u);
    EXPECT_FALSE(shape->GetShowMarker());
}

TEST_F(A7ShapeTest, AfterAStartTheFirstMissAndThenEveryFifthRaiseTheMarker)
{
    std::unique_ptr<A7Shape> shape = Line3();
    ASSERT_TRUE(shape->TouchDown(P(50, 50)));
    shape->TouchUp(P(50, 50));
    std::vector<bool> raised;
    for (int miss = 1; miss <= 11; ++miss) {
        EXPECT_FALSE(shape->TouchDown(P(300, 200)));
        raised.push_back(shape->GetShowMarker());
        shape->ClearShowMarker();
        // Only every other miss finds the sequencer empty.
        if (miss % 2 == 0)
            Drain(*shape);
    }
    const std::vector<bool> expected = {true, false, false, false, false, true, false, false, false, false, true};
    EXPECT_EQ(raised, expected);
    // The click only, queued on an empty sequencer: misses 1, 3, 5, 7, 9, 11
    // find it empty (the even ones find the click of the one before).
    Drain(*shape);
    EXPECT_EQ(PlayedNames(), std::vector<std::string>(6, "h_OROM_DefaultClickSfx_6"));
    // A start again after the misses still begins at the last point reached.
    EXPECT_TRUE(shape->TouchDown(P(60, 50)));
}

TEST_F(A7ShapeTest, TheSandStopsAfterAQuietSecondOfUpdatesAndRestartsWithMovement)
{
    std::unique_ptr<A7Shape> shape = Line3();
    ASSERT_TRUE(shape->TouchDown(P(50, 50)));
    EXPECT_EQ(shape->TouchMoved(P(45, 50)), A7Shape::kMoved);
    ASSERT_TRUE(shape->GetSandSound().IsPlaying());

    shape->Update(500);
    SoundFrame();
    EXPECT_EQ(shape->GetQuietTime(), 500u);
    EXPECT_TRUE(shape->GetSandSound().IsPlaying());
    shape->Update(499);
    EXPECT_TRUE(shape->GetSandSound().IsPlaying());
    shape->Update(1);
    EXPECT_FALSE(shape->GetSandSound().IsPlaying());

    // A movement starts it again and clears the quiet time.
    EXPECT_EQ(shape->TouchMoved(P(40, 50)), A7Shape::kMoved);
    EXPECT_TRUE(shape->GetSandSound().IsPlaying());
    EXPECT_EQ(shape->GetQuietTime(), 0u);

    // The lift stops it; no quiet time counts while not drawing.
    shape->TouchUp(P(40, 50));
    EXPECT_FALSE(shape->GetSandSound().IsPlaying());
    shape->Update(300);
    EXPECT_EQ(shape->GetQuietTime(), 0u);
}

TEST_F(A7ShapeTest, AnOutlineWithoutPointsNeverReadsPastItsStrokes)
{
    std::unique_ptr<A7Shape> shape = Make({});
    EXPECT_TRUE(shape->GetStrokes().empty());
    EXPECT_EQ(shape->GetPointCount(), 0u);
    EXPECT_EQ(shape->currentPoint(), bv::Vector3());
    EXPECT_FALSE(shape->TouchDown(P(100, 100)));
    if (shape->TouchDown(P(0, 0)))
        shape->TouchMoved(P(1, 0));
}

TEST_F(A7ShapeTest, TheNumbersFourAndFivePassOverOnePointOnlyWhereOneIsLeftToTrace)
{
    using game::A7Scene;
    const struct {
        game::A7ShapeType type;
        bv::u32 index;
        bv::u32 points;
        bool skips;
    } cases[] = {
        {game::A7Number4, 8, 13, true},   {game::A7Number4, 8, 11, true},  {game::A7Number4, 8, 10, false},
        {game::A7Number4, 8, 9, false},   {game::A7Number4, 7, 13, false}, {game::A7Number4, 11, 16, false},
        {game::A7Number5, 11, 16, true},  {game::A7Number5, 11, 14, true}, {game::A7Number5, 11, 13, false},
        {game::A7Number5, 8, 16, false},  {game::A7Number1, 8, 16, false}, {game::A7Square, 11, 16, false},
        {game::A7Number4, 0xFFFFFFFEu, 0xFFFFFFFFu, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.index << " of " << c.points);
        EXPECT_EQ(A7Scene::SkipsPoint(c.type, c.index, c.points), c.skips);
    }

    // A nine-point outline ends at index 8, where the number 4 would skip:
    // it ends normally and the skip is refused.
    std::vector<std::pair<int, Vector2>> points;
    for (int i = 0; i < 9; ++i)
        points.push_back({i + 1, P(20 + 35 * i, 100)});
    std::unique_ptr<A7Shape> shape = Make(points);
    ASSERT_TRUE(shape->TouchDown(P(20, 100)));
    bv::u32 result = A7Shape::kMoved;
    for (int x = 21; x <= 300 && result != A7Shape::kLastPointReached; ++x)
        result = shape->TouchMoved(P(x, 100));
    EXPECT_EQ(result, A7Shape::kLastPointReached);
    EXPECT_EQ(shape->GetCurrentPointIndex(), 8u);
    EXPECT_FALSE(A7Scene::SkipsPoint(game::A7Number4, shape->GetCurrentPointIndex(), shape->GetPointCount()));
}

}  // namespace
