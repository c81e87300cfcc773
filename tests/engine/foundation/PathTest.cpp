/*
 * Tests Path, a spline read from whitespace-separated numbers. The input is a point count, then
 * six fields per point (position x y, second vector x y, scalar, arc length), then a trigger count
 * and a position and id for each trigger. Interpolate scales a 0..1 parameter by the total arc
 * length, finds the segment holding that distance and blends every field, all in 16.16 fixed point
 * checked against the OracleMul and OracleDiv helpers. The speed functions turn elapsed time into
 * a parameter using GameHost's framesPerTick, so that test creates a host first. Reading stops at
 * the first bad value.
 */
#include "engine/foundation/Path.h"

#include "engine/foundation/GameHost.h"
#include "tests/engine/foundation/FixedOracle.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using bv::Fixed;
using bv::Path;
using bv::Vector2;
using bvtest::OracleDiv;
using bvtest::OracleMul;

// Builds a Fixed from its raw 16.16 bits, where 65536 is 1.0.
Fixed R(int32_t raw)
{
    return Fixed::FromRaw(raw);
}

// Discards the stream's final state. Tests that check it call Initialise directly.
void Load(Path& path, const std::string& text)
{
    std::istringstream in(text);
    path.Initialise(in);
}

class PathTest : public bvtest::DeviceTest {};

TEST_F(PathTest, StreamOfTwoPointsAndNoTriggers)
{
    Path path;
    // Two points with arc lengths 0 and 10, then a trigger count of 0. The total arc length is the
    // last point's.
    std::istringstream in("2  0 0 0 0 0 0  10 0 0 0 0 10  0");
    EXPECT_TRUE(static_cast<bool>(path.Initialise(in)));
    ASSERT_EQ(path.GetSplinePoints().size(), 2u);
    EXPECT_TRUE(path.GetTriggerPoints().empty());
    EXPECT_EQ(path.GetArcLength(), Fixed(10));
    EXPECT_EQ(path.GetSplinePoints()[1].position, Vector2(Fixed(10), Fixed(0)));
}

TEST_F(PathTest, EveryFieldIsAWholeNumberInItsPlaceAndTriggersKeepFileOrder)
{
    Path path;
    // Trigger ids are unsigned 32-bit, so 4294967295 reads as 0xFFFFFFFF. Trigger positions may be
    // negative, and triggers stay in file order rather than being sorted by position.
    Load(path, "1\n -3 4 5 -6 7 0\n 3\n 8 4294967295\n 2 17\n -1 0\n");
    ASSERT_EQ(path.GetSplinePoints().size(), 1u);
    const Path::SplinePoint& p = path.GetSplinePoints()[0];
    EXPECT_EQ(p.position, Vector2(Fixed(-3), Fixed(4)));
    EXPECT_EQ(p.secondVector, Vector2(Fixed(5), Fixed(-6)));
    EXPECT_EQ(p.scalar, Fixed(7));
    EXPECT_EQ(p.arcLength, Fixed(0));
    ASSERT_EQ(path.GetTriggerPoints().size(), 3u);
    auto t = path.GetTriggerPoints().begin();
    EXPECT_EQ(t->position, Fixed(8));
    EXPECT_EQ(t->id, 0xFFFFFFFFu);
    ++t;
    EXPECT_EQ(t->position, Fixed(2));
    EXPECT_EQ(t->id, 17u);
    ++t;
    EXPECT_EQ(t->position, Fixed(-1));
}

// The three-point path of arc lengths 0, 100, 300: s = 150 lies on the second
// segment with f = 50/200 + 1/300 (both 16.16 quotients).
TEST_F(PathTest, InterpolateAddsTheReciprocalLengthToTheFraction)
{
    Path path;
    Load(path, "3  0 0 0 0 0 0  100 50 2 4 10 100  300 -50 6 0 30 300  0");
    Vector2 pos, second;
    Fixed scalar, arc;
    path.Interpolate(Fixed(0.5), pos, second, scalar, arc);

    // s = 0.5 × 300 = 150, which lies between arc lengths 100 and 300, so on the second segment.
    const int32_t s = OracleMul(Fixed(0.5).raw, Fixed(300).raw);
    ASSERT_EQ(s, Fixed(150).raw);
    const int32_t f = OracleDiv(s - Fixed(100).raw, Fixed(200).raw) + OracleDiv(Fixed(1).raw, Fixed(300).raw);
    // 50/200 = 0.25 is 16384 raw, and 1/300 adds 218 raw.
    EXPECT_EQ(f, 16384 + 218);
    // Each field blends as a + (b − a) × f in fixed point, arc length included.
    auto blend = [f](int a, int b) { return Fixed(a).raw + OracleMul(Fixed(b - a).raw, f); };
    EXPECT_EQ(pos.x.raw, blend(100, 300));
    EXPECT_EQ(pos.y.raw, blend(50, -50));
    EXPECT_EQ(second.x.raw, blend(2, 6));
    EXPECT_EQ(second.y.raw, blend(4, 0));
    EXPECT_EQ(scalar.raw, blend(10, 30));
    EXPECT_EQ(arc.raw, blend(100, 300));
    // The one-argument form returns the same position.
    EXPECT_EQ(path.Interpolate(Fixed(0.5)), pos);
}

TEST_F(PathTest, ParametersAtAndBeyondTheEndsGiveTheEndPoints)
{
    Path path;
    Load(path, "3  1 2 3 4 5 0  100 50 2 4 10 100  300 -50 6 7 30 300  0");
    const struct {
        double parameter;
        int x;
    } cases[] = {{0.0, 1}, {-0.25, 1}, {-3.0, 1}, {1.0, 300}, {1.5, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        Vector2 pos, second;
        Fixed scalar, arc;
        path.Interpolate(Fixed(c.parameter), pos, second, scalar, arc);
        EXPECT_EQ(pos.x, Fixed(c.x));
        if (c.x == 1) {
            EXPECT_EQ(second, Vector2(Fixed(3), Fixed(4)));
            EXPECT_EQ(scalar, Fixed(5));
            EXPECT_EQ(arc, Fixed(0));
        } else {
            EXPECT_EQ(second, Vector2(Fixed(6), Fixed(7)));
            EXPECT_EQ(arc, Fixed(300));
        }
    }
}

TEST_F(PathTest, InterpolationMatchesAnExactBisectionOverManyParameters)
{
    // Repeated arc lengths (a zero-length segment) included.
    Path path;
    // Arc lengths 0, 7, 7, 40, 41, 90. The repeated 7 makes an empty segment that no distance
    // falls into.
    Load(path, "6  0 0 0 0 0 0  10 0 0 0 0 7  20 5 0 0 0 7  30 9 0 0 0 40  35 1 0 0 0 41  50 50 0 0 0 90  0");
    const auto& pts = path.GetSplinePoints();
    // Every 97th raw parameter inside (0, 1) checks both the segment choice and the blend.
    for (int32_t raw = 1; raw < 65536; raw += 97) {
        SCOPED_TRACE(raw);
        const int32_t s = OracleMul(raw, Fixed(90).raw);
        size_t seg = 0;
        // A linear scan for a0 <= s < a1. A zero-length segment can never satisfy it, and s stays
        // below 90 because raw stays below 1.0.
        while (!(pts[seg].arcLength.raw <= s && s < pts[seg + 1].arcLength.raw))
            ++seg;
        const int32_t a0 = pts[seg].arcLength.raw, a1 = pts[seg + 1].arcLength.raw;
        // The same fraction formula as before, with the reciprocal of the total length 90 added.
        const int32_t f = OracleDiv(s - a0, a1 - a0) + OracleDiv(65536, Fixed(90).raw);
        const Vector2 got = path.Interpolate(R(raw));
        const int32_t x0 = pts[seg].position.x.raw, x1 = pts[seg + 1].position.x.raw;
        EXPECT_EQ(got.x.raw, x0 + OracleMul(x1 - x0, f));
    }
}

TEST_F(PathTest, EmptyPathInterpolatesToZeros)
{
    Path path;
    // Outputs start at 9 to show that an empty path overwrites them with zeros.
    Vector2 pos(Fixed(9), Fixed(9)), second(Fixed(9), Fixed(9));
    Fixed scalar(9), arc(9);
    path.Interpolate(Fixed(0.5), pos, second, scalar, arc);
    EXPECT_EQ(pos, Vector2());
    EXPECT_EQ(second, Vector2());
    EXPECT_EQ(scalar, Fixed());
    EXPECT_EQ(arc, Fixed());
    EXPECT_EQ(path.GetArcLength(), Fixed());
}

TEST_F(PathTest, DecreasingArcLengthsLeaveThePathEmpty)
{
    Path path;
    // Arc lengths 0, 20, 15 go back down, so the whole path, triggers included, is discarded with
    // one debug line.
    Load(path, "3  0 0 0 0 0 0  10 0 0 0 0 20  20 0 0 0 0 15  1 5 1");
    EXPECT_TRUE(path.GetSplinePoints().empty());
    EXPECT_TRUE(path.GetTriggerPoints().empty());
    EXPECT_EQ(path.Interpolate(Fixed(0.5)), Vector2());
    EXPECT_EQ(device::DebugLines().size(), 1u);
}

// A first arc length above 0 has no segment before it: those distances clamp
// to the first point instead of bisecting forever.
TEST_F(PathTest, DistancesBeforeALateFirstPointGiveTheFirstPoint)
{
    Path path;
    // The first arc length is 50 of 100. Parameter 0.25 gives 25, before the first point, so the
    // first point is returned. 0.75 gives 75, a fraction of 25/50 plus 1/100 on the only segment.
    Load(path, "2  4 0 0 0 0 50  8 0 0 0 0 100  0");
    EXPECT_EQ(path.Interpolate(Fixed(0.25)), Vector2(Fixed(4), Fixed(0)));
    EXPECT_EQ(path.Interpolate(Fixed(0.75)).x.raw,
              Fixed(4).raw + OracleMul(Fixed(4).raw, OracleDiv(Fixed(25).raw, Fixed(50).raw) +
                                                        OracleDiv(65536, Fixed(100).raw)));
}

TEST_F(PathTest, ReadingStopsAtTheFirstFailure)
{
    // Empty or non-numeric input reads nothing, and a negative or oversized count is refused. A
    // bad field keeps the points completed before it, and a missing or short trigger list keeps
    // what was read. An arc length that does not fit clears the path, and only the fully complete
    // row leaves the stream good.
    const struct {
        const char* text;
        size_t points;
        size_t triggers;
        bool good;
    } cases[] = {
        {"", 0, 0, false},
        {"x", 0, 0, false},
        {"-1 0 0 0 0 0 0", 0, 0, false},
        {"99999999 0 0 0 0 0 0", 0, 0, false},
        {"3  0 0 0 0 0 0  1 1 1 1 1 1  2 2 x", 2, 0, false},
        {"1  0 0 0 0 0 0", 1, 0, false},
        {"1  0 0 0 0 0 0  2  5 1  6", 1, 1, false},
        {"1  0 0 0 0 0 0  -4 5 1", 1, 0, false},
        {"1  0 0 0 0 0 99999999999  0", 0, 0, false},
        {"1  0 0 0 0 0 0  1  5 1", 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Path path;
        std::istringstream in(c.text);
        // Initialise returns the stream, whose state reports success.
        const bool good = static_cast<bool>(path.Initialise(in));
        EXPECT_EQ(good, c.good);
        EXPECT_EQ(path.GetSplinePoints().size(), c.points);
        EXPECT_EQ(path.GetTriggerPoints().size(), c.triggers);
        // Whatever was kept can be interpolated.
        (void)path.Interpolate(Fixed(0.5));
    }
}

// Constant speed: (a × b) ÷ (frames per tick × 0x444) ÷ length. With one
// frame per tick, a = 1.0 and b = raw 5460 give 5.0 units, half of a path
// 10 long.
TEST_F(PathTest, SpeedParameterAndItsEasedForms)
{
    bv::GameHost::Create();
    // Set explicitly because the parameter is divided by it.
    bv::GameHost::s_pGameHost->framesPerTick = 1;
    Path path;
    Load(path, "2  0 0 0 0 0 0  10 0 0 0 0 10  0");

    EXPECT_EQ(path.GetParameterAtConstantSpeed(Fixed(1), R(5460)), Fixed(0.5));
    // (1.1 − cos 90°) / 2, halved toward zero: 0x11999 / 2.
    EXPECT_EQ(path.GetParameterWithEaseInOut(Fixed(1), R(5460)).raw, 0x8CCC);
    EXPECT_NEAR(path.GetParameterWithEaseInOut(Fixed(1), R(5460)).ToFloat(), 0.55f, 1e-4f);
    // The sudden form is 1.0 minus the eased one.
    EXPECT_EQ(path.GetParameterWithSuddenInOut(Fixed(1), R(5460)).raw, 0x10000 - 0x8CCC);
    EXPECT_NEAR(path.GetParameterWithSuddenInOut(Fixed(1), R(5460)).ToFloat(), 0.45f, 1e-4f);
    // The eased curve runs from 0.05 to 1.05.
    EXPECT_EQ(path.GetParameterWithEaseInOut(Fixed(0), Fixed(0)).raw, (0x11999 - 0x10000) / 2);
    // Raw 10920 covers the full length 10, parameter 1, which is the top of the eased curve.
    EXPECT_EQ(path.GetParameterWithEaseInOut(Fixed(1), R(10920)).raw, (0x11999 + 0x10000) / 2);

    // Two frames per tick halve the parameter.
    bv::GameHost::s_pGameHost->framesPerTick = 2;
    // Two frames per tick double the divisor, giving 0.25.
    EXPECT_EQ(path.GetParameterAtConstantSpeed(Fixed(1), R(5460)), Fixed(0.25));
    // A long wait wraps in 32 bits like the device did, the oracle agrees.
    const int32_t d = OracleMul(Fixed(2).raw, 0x444);
    // The expected value applies the same steps in the same order: multiply, divide by d (2 ×
    // 0x444 raw), then divide by the length. Each step uses the oracle's 32-bit result.
    EXPECT_EQ(path.GetParameterAtConstantSpeed(Fixed(300), Fixed(20)).raw,
              OracleDiv(OracleDiv(OracleMul(Fixed(300).raw, Fixed(20).raw), d), Fixed(10).raw));
    // Destroyed here because this fixture's TearDown does not destroy the host.
    bv::GameHost::Destroy();
}

TEST_F(PathTest, ListenersMayRegisterButThePathSendsNothing)
{
    // Counts every event delivered to it.
    struct Counter : bv::EventListener<Path> {
        int n = 0;
        void OnEventOccurred(Path*, const bv::EventData*) override { ++n; }
    } counter;
    Path path;
    path.AddListener(&counter);
    Load(path, "2  0 0 0 0 0 0  10 0 0 0 0 10  2  3 1  7 2");
    for (double p : {0.0, 0.3, 0.7, 1.0})
        (void)path.Interpolate(Fixed(p));
    // Position 5 is past the trigger at 3, and still nothing is sent.
    path.CheckTiggers(Fixed(5));
    EXPECT_EQ(counter.n, 0);
    path.RemoveListener(&counter);
}

}  // namespace
