#include "engine/physics/CollisionInfo.h"
#include "framework/SurfaceDetector.h"
#include "tests/framework/WorldFixture.h"
#include "tests/support/PlatformerTestWorld.h"

#include <gtest/gtest.h>

#include <memory>

using bv::Fixed;
using bvfw::SurfaceDetector;
using bvtest::PlatformerTestWorld;

namespace {

class SurfaceDetectorTest : public bvtest::WorldTest {
protected:
    void SetUp() override
    {
        bvtest::WorldTest::SetUp();
        world.reset(new PlatformerTestWorld(MakeScene(true), heroData.get()));
        detector.reset(new SurfaceDetector(&world->hero->GetCollisionHull(), world->edgeProbe->hull.get()));
    }
    void TearDown() override
    {
        detector.reset();
        world.reset();
        bvtest::WorldTest::TearDown();
    }
    /// ClearData, a physics step, the detector's update.
    void Frame(bool clear = true)
    {
        if (clear)
            detector->ClearData();
        world->PlaceEdgeProbe();
        world->Step();
        detector->Update(16);
    }
    struct Flags {
        bool negY, posY, negX, posX, edgeClear;
    };
    Flags Read() const
    {
        return {detector->HasNegativeYContact(), detector->HasPositiveYContact(), detector->HasNegativeXContact(),
                detector->HasPositiveXContact(), detector->IsEdgeClear()};
    }

    std::unique_ptr<PlatformerTestWorld> world;
    std::unique_ptr<SurfaceDetector> detector;
};

void ExpectFlags(const SurfaceDetector& d, bool negY, bool posY, bool negX, bool posX, bool edgeClear)
{
    EXPECT_EQ(d.HasNegativeYContact(), negY);
    EXPECT_EQ(d.HasPositiveYContact(), posY);
    EXPECT_EQ(d.HasNegativeXContact(), negX);
    EXPECT_EQ(d.HasPositiveXContact(), posX);
    EXPECT_EQ(d.IsEdgeClear(), edgeClear);
}

TEST_F(SurfaceDetectorTest, InTheAirNothingIsTouched)
{
    world->PlaceFeet(Fixed(60), Fixed(100));
    Frame();
    ExpectFlags(*detector, false, false, false, false, true);
}

TEST_F(SurfaceDetectorTest, StandingOnTheFloorIsPositiveY)
{
    world->PlaceFeet(Fixed(60), Fixed(PlatformerTestWorld::kFloorTop) + Fixed(1));
    Frame();
    ExpectFlags(*detector, false, true, false, false, false);
    EXPECT_TRUE(detector->IsEdgeRight());
    EXPECT_FALSE(detector->IsEdgeLeft());
}

}  // namespace
