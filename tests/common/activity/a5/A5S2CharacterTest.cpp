// The walking crew member on an entered clue-hunt scene (hand-made
// animations, no title): its pace at 30 frames a second, where it stops, which
// way it faces, the pixie-dust place, and a walk after a scene left mid-walk.
// Also the villain's rule over many seeded visits.

#include "tests/common/activity/a5/A5S2SceneFixture.h"

#include "common/activity/a5/A5S2Character.h"
#include "common/activity/a5/A5S2QuestionManager.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using bvfw::QuestionManager;
using game::A5S2Character;
using game::A5S2TreasureSpot;

class A5S2WalkTest : public bvtest::A5S2SceneTest {
protected:
    void SetUp() override
    {
        bvtest::A5S2SceneTest::SetUp();
        std::srand(3);
        scene_->Enter();
        walker_ = scene_->GetCharacters();
    }

    /// A placed clue spot other than the pixie-dust place, moved to (x, y) at
    /// the walker's depth (a depth difference slows the walk in the plane).
    A5S2TreasureSpot* Target(int x, int y)
    {
        A5S2TreasureSpot* spot = scene_->GetTreasureSpots()[0].get();
        spot->SetPosition(bv::Vector3(bv::Fixed(x), bv::Fixed(y), walker_->GetPosition().z));
        spot->SetHasTreasure(true);
        return spot;
    }
    void StartAt(int x, int y, A5S2TreasureSpot* target)
    {
        walker_->SetPosition(bv::Vector2(bv::Fixed(x), bv::Fixed(y)));
        walker_->SetTarget(target);
        walker_->SetSeek(true);
    }
    bv::u32 Sequence() { return walker_->GetTileAnimation()->GetCurrentSequenceHash(); }
    double X() { return walker_->GetPosition().x.raw / 65536.0; }
    double Y() { return walker_->GetPosition().y.raw / 65536.0; }

    A5S2Character* walker_ = nullptr;
};

TEST_F(A5S2WalkTest, WalksAtFiftyUnitsASecondAndStopsShortOfTheSpot)
{
    A5S2TreasureSpot* spot = Target(150, 100);
    StartAt(100, 100, spot);
    // 50 units/s with a millisecond counted as 65/65536 s.
    const double perFrame = 50.0 * 33 * 65 / 65536.0;
    walker_->Update(33);
    EXPECT_NEAR(100 + perFrame, X(), 1e-3);
    EXPECT_NEAR(100.0, Y(), 1e-3);
    EXPECT_EQ(bv::HashString("WalkRight"), Sequence());
    EXPECT_TRUE(scene_->IsInputLocked());
    EXPECT_FALSE(A5S2Character::s_bPlayAnim);

    // Arrival on the first frame whose step ends closer than 10.0.
    int frame = 1;
    while (walker_->GetSeek() && frame < 100) {
        scene_->UnlockInput();
        walker_->Update(33);
        ++frame;
        EXPECT_TRUE(scene_->IsInputLocked());
    }
    const int expected = int(std::ceil((50.0 - 10.0) / perFrame + 1e-9));
    EXPECT_EQ(expected, frame);
    // The fixed-point unit direction is a little off 1.0 below 40 units.
    EXPECT_NEAR(100 + expected * perFrame, X(), 0.15);
    EXPECT_LT(150 - X(), 10.0);
    EXPECT_GT(150 - X(), 10.0 - perFrame - 0.15);
    EXPECT_EQ(bv::HashString("Idle"), Sequence());
    EXPECT_TRUE(A5S2Character::s_bPlayAnim);
    EXPECT_FALSE(spot->GetHasTreasure());
    EXPECT_FALSE(spot->GetTileAnimation()->IsVisible());
    EXPECT_EQ(QuestionManager::eFeedbackCa, scene_->GetQuestionManager().GetState());
    EXPECT_EQ(1u, scene_->GetCorrectCollected());

    // Without seek the position is only written back.
    const double stopped = X();
    walker_->Update(33);
    EXPECT_EQ(stopped, X());
}

TEST_F(A5S2WalkTest, FacesLeftForTheSameXAndArrivesAtOnceWhenClose)
{
    StartAt(120, 60, Target(120, 140));
    walker_->Update(33);
    EXPECT_EQ(bv::HashString("WalkLeft"), Sequence());
    EXPECT_NEAR(120.0, X(), 1e-3);
    EXPECT_GT(Y(), 60.0);

    StartAt(100, 100, Target(105, 105));
    A5S2Character::s_bPlayAnim = true;
    walker_->Update(33);
    EXPECT_FALSE(walker_->GetSeek());
    EXPECT_EQ(bv::HashString("Idle"), Sequence());
    EXPECT_EQ(QuestionManager::eFeedbackCa, scene_->GetQuestionManager().GetState());
}

TEST_F(A5S2WalkTest, PixieDustPlaceIsReachedAtItsStandAndStaysVisible)
{
    A5S2TreasureSpot* pixie = scene_->GetTreasureSpots()[game::A5S2Scene::kPixieDustEntry].get();
    ASSERT_TRUE(pixie->GetIsPixieDustLocation());
    const bv::Vector3 stand = scene_->GetBackground()->GetPoint(bv::HashString("PixieDust_Stand"), -1,
                                                                bv::AnimInfo::kCurrentSequence);
    const int sx = stand.x.ToInt(), sy = stand.y.ToInt();
    StartAt(sx - 40, sy, pixie);
    int frames = 0;
    while (walker_->GetSeek() && frames < 200) {
        walker_->Update(33);
        ++frames;
        // Straight at the stand, not at the spot.
        ASSERT_NEAR(double(sy), Y(), 1e-3);
    }
    EXPECT_FALSE(walker_->GetSeek());
    EXPECT_LT(std::fabs(sx - X()), 10.0);
    EXPECT_TRUE(pixie->GetTileAnimation()->IsVisible());
    EXPECT_FALSE(pixie->GetHasTreasure());
    EXPECT_EQ(QuestionManager::eFeedbackCa, scene_->GetQuestionManager().GetState());
}

TEST_F(A5S2WalkTest, WalkAfterASceneLeftMidWalkStillTurns)
{
    StartAt(100, 100, Target(250, 100));
    walker_->Update(33);
    ASSERT_FALSE(A5S2Character::s_bPlayAnim);
    // Leave mid-walk and come back.
    scene_.reset(new game::A5S2Scene(true));
    scene_->Enter();
    walker_ = scene_->GetCharacters();
    StartAt(200, 100, Target(60, 100));
    walker_->Update(33);
    EXPECT_EQ(bv::HashString("WalkLeft"), Sequence());
}

TEST_F(A5S2WalkTest, VillainComesOncePerVisitAfterTheFirstOrSecondTreasure)
{
    game::A5S2QuestionManager& questions = scene_->GetQuestionManager();
    constexpr int kVisits = 2000;
    int afterFirst = 0;
    for (int seed = 1; seed <= kVisits; ++seed) {
        std::srand(unsigned(seed));
        game::A5S2SceneInspector::GrawShown(*scene_) = false;
        int visits = 0;
        for (bv::u16 found = 1; found <= 3; ++found) {
            game::A5S2SceneInspector::CorrectCollected(*scene_) = found;
            const bool before = questions.GetGrawShown();
            scene_->GetGrawAnim()->SetVisible(false);
            questions.FeedbackComplete();
            questions.GetSequencer().Empty();
            if (questions.GetGrawShown() != before) {
                ++visits;
                afterFirst += found == 1;
                ASSERT_NE(3, found) << seed;
                ASSERT_TRUE(scene_->GetGrawAnim()->IsVisible()) << seed;
            }
        }
        ASSERT_EQ(1, visits) << seed;
    }
    EXPECT_NEAR(kVisits / 2, afterFirst, 8 * std::sqrt(kVisits / 4.0));
}

}  // namespace
