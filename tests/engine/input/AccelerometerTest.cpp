/*
 * Tests how the accelerometer turns tilt samples into orientations, the order in which it
 * announces events to listeners, and how a stored sample is rotated to screen 0's axes. Recorder
 * keeps the type and one value per event, and Orientations() keeps only the type-1 orientation
 * events. Sample builds a state with the given x and y, z at -1 and 0 in the last field.
 */
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Accelerometer.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

#include <vector>

using bv::Accelerometer;
using bv::AccelerometerState;
using bv::Fixed;

namespace {

// Records what an accelerometer announces: the type word and, for
// orientation events, the orientation (else the sample's x).
struct Recorder : bv::EventListener<Accelerometer> {
    struct Seen {
        uint32_t type;
        int32_t value;
    };
    std::vector<Seen> seen;
    void OnEventOccurred(Accelerometer*, const bv::EventData* data) override
    {
        // Orientation events carry the orientation; any other event is read as the sample itself,
        // and its raw fixed-point x is kept.
        if (data->type == Accelerometer::kOrientationEvent)
            seen.push_back({data->type, int32_t(static_cast<const bv::OrientationEventData*>(data)->orientation)});
        else
            seen.push_back({data->type, static_cast<const AccelerometerState*>(data)->x.raw});
    }
    std::vector<uint32_t> Orientations() const
    {
        std::vector<uint32_t> out;
        for (const Seen& s : seen)
            if (s.type == 1)
                out.push_back(uint32_t(s.value));
        return out;
    }
};

AccelerometerState Sample(double x, double y) { return AccelerometerState(Fixed(x), Fixed(y), Fixed(-1.0), Fixed(0)); }

TEST(Accelerometer, StartsUprightWithZDown)
{
    Accelerometer acc;
    EXPECT_EQ(acc.GetOrientation(), 0u);
    EXPECT_EQ(acc.GetState().z, Fixed(-1.0));
    EXPECT_EQ(acc.GetState().type, 0u);
    EXPECT_FALSE(acc.HasAccelerometer());
    EXPECT_EQ(acc.GetUpdateInterval(), Fixed(0));
}

TEST(Accelerometer, ThresholdsAreStrictAndATiltHoldsUntilAnotherPassesOne)
{
    // The thresholds are strict (exactly ±0.5 changes nothing), and a tilt is held after it drops
    // back. When both axes pass, y is announced first and x second, so the x result (2) is what
    // remains.
    const struct {
        const char* name;
        uint32_t from;
        double x, y;
        std::vector<uint32_t> announced;
        uint32_t after;
    } table[] = {
        {"y past +0.5 turns upside down", 0, 0.0, 0.6, {3}, 3},
        {"back under the threshold keeps it", 3, 0.0, 0.3, {}, 3},
        {"x exactly 0.5 is not past it", 0, 0.5, 0.0, {}, 0},
        {"x exactly -0.5 is not past it", 0, -0.5, 0.0, {}, 0},
        {"y past -0.5 turns upright", 3, 0.0, -0.6, {0}, 0},
        {"x past -0.5 turns to 1", 0, -0.7, 0.0, {1}, 1},
        {"x past +0.5 turns to 2", 0, 0.7, 0.0, {2}, 2},
        {"both: y first, x stays", 3, 0.7, -0.6, {0, 2}, 2},
        {"repeating the current tilt announces nothing", 2, 0.9, 0.0, {}, 2},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Accelerometer acc;
        // Reach the starting orientation without a listener.
        const double toX[] = {0.0, -0.9, 0.9, 0.0};
        const double toY[] = {-0.9, 0.0, 0.0, 0.9};
        acc.UpdateAccelerometerState(Sample(toX[row.from], toY[row.from]));
        ASSERT_EQ(acc.GetOrientation(), row.from);
        Recorder rec;
        acc.AddListener(&rec);
        acc.UpdateAccelerometerState(Sample(row.x, row.y));
        EXPECT_EQ(rec.Orientations(), row.announced);
        EXPECT_EQ(acc.GetOrientation(), row.after);
    }
}

TEST(Accelerometer, FiringSendsOrientationEventsFirstThenTheSampleItself)
{
    Accelerometer acc;
    Recorder rec;
    acc.AddListener(&rec);
    // An x of 0.75 passes +0.5, so the orientation event (2) is sent before the sample event of
    // type 0, whose value is 0.75's raw x.
    acc.FireAccelerometerEvent(Sample(0.75, 0.0));
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_EQ(rec.seen[0].type, 1u);
    EXPECT_EQ(rec.seen[0].value, 2);
    EXPECT_EQ(rec.seen[1].type, 0u);
    EXPECT_EQ(rec.seen[1].value, Fixed(0.75).raw);
}

class AccelerometerOnScreen : public bvtest::DisplayTest {};

TEST_F(AccelerometerOnScreen, StoredTiltIsTurnedIntoScreenZeroAxes)
{
    bv::Screen& screen = *bv::ScreenManager::Get()->GetScreen(0);
    const struct {
        uint32_t orientation;
        double x, y;
    } table[] = {{0, 0.2, 0.1}, {1, -0.1, 0.2}, {2, 0.1, -0.2}, {3, -0.2, -0.1}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.orientation);
        // Sets the screen's orientation field directly, without going through any turning call.
        screen.m_orientation = row.orientation;
        Accelerometer acc;
        acc.UpdateAccelerometerState(Sample(0.2, 0.1));
        EXPECT_EQ(acc.GetState().x, Fixed(row.x));
        EXPECT_EQ(acc.GetState().y, Fixed(row.y));
    }
}

}  // namespace
