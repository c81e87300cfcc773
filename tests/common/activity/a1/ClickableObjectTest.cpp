/*
 * Checks the exploration's clickable objects on their own, outside any scene. It covers how a tap
 * moves the state from 1 up to the count and back to 1, that an object deletes the animation it is
 * given and copes with a null one, that each state's clip list is the object's own copy of the
 * given list holding the same string pointers, and what each constructor sets. A fixture writes a
 * one-sequence animation file so that a real TileAnimation can be handed over; the other tests
 * pass a null animation. Clickables is only checked for its name and its empty list after a load,
 * two moves and an unload.
 */
#include "common/activity/a1/ClickableObject.h"
#include "common/activity/a1/Clickables.h"

#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Clip lists hold pointers to strings the test owns, so the checks below compare addresses, not
// text.
typedef std::vector<const std::string*> Names;

// Tells its test when the object that owns it deletes it.
class WatchedAnimation : public bv::TileAnimation {
public:
    // The flag must outlive this animation, since the destructor writes through the pointer.
    WatchedAnimation(bv::TileAnimData* data, bool* deleted) : bv::TileAnimation(data), deleted_(deleted) {}
    ~WatchedAnimation() override { *deleted_ = true; }

private:
    bool* deleted_;
};

// The base SetUp runs first, then a one-frame 8x8 sequence named "EX1_Barrel" is written as
// "Barrels" and loaded, so there is data to build an animation on.
class ClickableObjectTest : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        bvtest::AnimFileBuilder b;
        b.AddSequence("EX1_Barrel").AddFrames(1, 8, 8, {255, 0, 0, 255});
        Write(b, "Barrels");
        data_.reset(new bv::TileAnimData("Barrels", false, false));
    }
    void TearDown() override
    {
        // The loaded data is released before the base fixture tears down.
        data_.reset();
        bvtest::AnimTest::TearDown();
    }

    // Its address goes into every list of the fixture's test, and it lives as long as the fixture.
    const std::string a_ = "QTQN0021";
    std::unique_ptr<bv::TileAnimData> data_;
};

TEST(ClickableObject, StatesCycleOneToTheCountAndBack)
{
    const Names none;
    const struct {
        int numStates;
        std::vector<int> expected;  // the state after each tap
    } cases[] = {{3, {2, 3, 1, 2, 3, 1}}, {1, {1, 1, 1}}, {2, {2, 1, 2}}, {5, {2, 3, 4, 5, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numStates);
        // The third argument is the type and the fourth is the state count; the three lists are
        // one for each state.
        game::ClickableObject o(nullptr, "EX1_Barrel", 4, c.numStates, none, none, none);
        EXPECT_EQ(o.m_iState, 1);
        for (int expected : c.expected) {
            o.AdvanceState();
            EXPECT_EQ(o.m_iState, expected);
        }
    }
}

TEST(ClickableObject, ANullAnimationIsNotDeleted)
{
    const Names one;
    // Nothing to delete and nothing to fail (the sanitizer build checks).
    std::unique_ptr<game::ClickableObject> arrow(new game::ClickableObject(nullptr, "EX1_Next", 1, -1, one));
    arrow.reset();
    SUCCEED();
}

TEST_F(ClickableObjectTest, TheObjectDeletesItsAnimation)
{
    bool deleted = false;
    {
        const Names list{&a_};
        // The object takes the animation; leaving the block destroys the object and, with it, the
        // animation.
        game::ClickableObject o(new WatchedAnimation(data_.get(), &deleted), "EX1_Barrel", 4, 3, list, list, list);
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

TEST(ClickableObject, TheListsAreCopiesThatShareTheNames)
{
    const std::string a = "QTQN0021", b = "QTQN0022", c = "QTTL0013", click = "h_OROM_DefaultClickSfx_6.ogg";
    Names first{&a}, second{&b, &c}, third{&click};
    game::ClickableObject o(nullptr, "EX1_Barrel", 4, 3, first, second, third);
    // These changes to the caller's vectors after construction must not reach the object, which
    // proves the lists were copied.
    first.push_back(&c);
    second.clear();
    third[0] = &a;
    ASSERT_EQ(o.m_vClips[0].size(), 1u);
    EXPECT_EQ(o.m_vClips[0][0], &a);
    ASSERT_EQ(o.m_vClips[1].size(), 2u);
    EXPECT_EQ(o.m_vClips[1][0], &b);
    EXPECT_EQ(o.m_vClips[1][1], &c);
    ASSERT_EQ(o.m_vClips[2].size(), 1u);
    EXPECT_EQ(o.m_vClips[2][0], &click);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(o.m_vStateClips[i], o.m_vClips[i]);
    }
    // Slots past the given lists exist and stay empty: with three lists, slots 3 and 4 are empty.
    EXPECT_TRUE(o.m_vClips[3].empty());
    EXPECT_TRUE(o.m_vStateClips[4].empty());
    // Two objects given one list hold separate copies.
    game::ClickableObject other(nullptr, "EX3_Barrel", 4, 3, o.m_vClips[0], o.m_vClips[1], o.m_vClips[2]);
    // Popping from one object's list leaves the other's at 2 entries, so objects built from the
    // same vectors share no storage.
    other.m_vStateClips[1].pop_back();
    EXPECT_EQ(o.m_vStateClips[1].size(), 2u);
}

TEST(ClickableObject, EachConstructorFillsItsFields)
{
    const std::string select = "h_OROM_MenuSelectSfx_6.ogg", line = "QTNA0108";
    const Names arrowList{&select}, portalList{&line}, l0{&line}, l1{&select}, l2, l3{&line, &select}, l4{&line};

    game::ClickableObject arrow(nullptr, "EX3_Next", 1, -1, arrowList);
    EXPECT_EQ(arrow.m_sName, "EX3_Next");
    EXPECT_EQ(arrow.m_iType, 1);
    EXPECT_EQ(arrow.m_iTarget, -1);
    EXPECT_EQ(arrow.m_vClips[0], arrowList);

    game::ClickableObject portal(nullptr, "EX3_DiraDeza", 2, 0, portalList);
    EXPECT_EQ(portal.m_iType, 2);
    EXPECT_EQ(portal.m_iTarget, 0);
    EXPECT_EQ(portal.m_vClips[0], portalList);

    game::ClickableObject tapped(nullptr, "EX1_Quin", 3, 2, l0, l1, l2);
    EXPECT_EQ(tapped.m_iType, 3);
    EXPECT_EQ(tapped.m_iNumStates, 2);
    EXPECT_EQ(tapped.m_iState, 1);
    EXPECT_FALSE(tapped.m_bUsed);
    EXPECT_FALSE(tapped.m_bCounted);

    // The five-list form fills both m_vClips and m_vStateClips for each of the five states, and
    // the object still starts in state 1.
    game::ClickableObject five(nullptr, "EX1_Jewels", 4, 5, l0, l1, l2, l3, l4);
    EXPECT_EQ(five.m_iNumStates, 5);
    EXPECT_EQ(five.m_iState, 1);
    const Names* lists[] = {&l0, &l1, &l2, &l3, &l4};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(five.m_vClips[i], *lists[i]);
        EXPECT_EQ(five.m_vStateClips[i], *lists[i]);
    }
}

TEST(Clickables, KeepsItsNameAndAnEmptyList)
{
    game::Clickables c(nullptr, "EX1");
    c.LoadClickables();
    c.SetPosition(bv::Vector2());
    c.SetPosition(bv::Vector3());
    c.UnloadClickables();
    EXPECT_EQ(c.m_sName, "EX1");
    EXPECT_EQ(c.m_pAnim, nullptr);
    EXPECT_TRUE(c.m_Clickables.empty());
}

}  // namespace
