/*
 * Tests RandomExhaustiveList, which collects items, is made ready by Finalize, and then hands out
 * one item per GetNext call, cycling through a fixed order. Finalize shuffles with std::rand
 * unless the list's shuffle flag is off or the static ms_disableAllShuffling switch is set. Tests
 * tell whether random numbers were drawn by reseeding srand and comparing the next rand value. The
 * fields items, cursor, drawn and ready are read directly to check state after each step. The
 * fixture restores the shared switch after each test.
 */
#include "engine/foundation/GameHost.h"
#include "engine/foundation/RandomExhaustiveBase.h"
#include "engine/foundation/RandomExhaustiveList.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class RandomExhaustiveListTest : public bvtest::DeviceTest {
protected:
    void TearDown() override
    {
        // The switch is static and shared by every list, and TearDown runs even after a failed
        // assertion, so no test can leave shuffling off for the next.
        bv::RandomExhaustiveBase::SetAllShufflingEnabled(true);
        bvtest::DeviceTest::TearDown();
    }

    // Joins n successive GetNext results, so the string shows the draw order including every wrap.
    static std::string Draw(bv::RandomExhaustiveList<char>& list, int n)
    {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += list.GetNext();
        return out;
    }

    // Clears first so a list that already holds items can be refilled; an empty string leaves the
    // list empty.
    static void Fill(bv::RandomExhaustiveList<char>& list, const char* items)
    {
        list.Clear();
        for (const char* p = items; *p; ++p)
            list.Add(*p);
    }
};

TEST_F(RandomExhaustiveListTest, ConstructionState)
{
    bv::RandomExhaustiveList<int> list;
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(list.cursor, 0u);
    EXPECT_TRUE(list.shuffle);
    EXPECT_EQ(list.drawn, 0u);
    EXPECT_FALSE(list.ready);
    EXPECT_FALSE(bv::RandomExhaustiveBase::ms_disableAllShuffling);
}

TEST_F(RandomExhaustiveListTest, UnshuffledListsHandOutInOrderAndWrap)
{
    struct Case {
        const char* what;
        bool listShuffle;
        bool allEnabled;
    };
    // Either flag alone must suppress the shuffle.
    const Case cases[] = {{"list flag off", false, true}, {"all shuffling off", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bv::RandomExhaustiveBase::SetAllShufflingEnabled(c.allEnabled);
        EXPECT_EQ(bv::RandomExhaustiveBase::ms_disableAllShuffling, !c.allEnabled);
        bv::RandomExhaustiveList<char> list;
        list.shuffle = c.listShuffle;
        Fill(list, "ABC");
        // Seeding to 99 before and after taking one value means the rand after Finalize equals
        // that value only if Finalize drew nothing.
        std::srand(99);
        const int before = std::rand();
        std::srand(99);
        list.Finalize();
        EXPECT_EQ(std::rand(), before) << "no random number is drawn";
        EXPECT_TRUE(list.ready);
        // Seven draws over three items wrap twice, so cursor and drawn both end at 7 mod 3 = 1.
        EXPECT_EQ(Draw(list, 7), "ABCABCA");
        EXPECT_EQ(list.drawn, 1u);
        EXPECT_EQ(list.cursor, 1u);
    }
}

TEST_F(RandomExhaustiveListTest, SeededShuffleFollowsTheGlibcSequence)
{
    // glibc, seed 1: 1804289383, 846930886, 1681692777, 1714636915.
    // i=1: j = r%2 = 1 (ABCDE); i=2: j = r%3 = 1 (ACBDE); i=3: j = r%4 = 1
    // (ADBCE); i=4: j = r%5 = 0 (EDBCA).
    bv::GameHost::SetRandomSeed(1);
    bv::RandomExhaustiveList<char> list;
    Fill(list, "ABCDE");
    list.Finalize();
    EXPECT_EQ(std::string(list.items.begin(), list.items.end()), "EDBCA");
    EXPECT_EQ(std::rand(), 1957747793) << "exactly n - 1 numbers were drawn";
    EXPECT_EQ(Draw(list, 10), "EDBCAEDBCA");
}

TEST_F(RandomExhaustiveListTest, ShuffledListRepeatsThePermutationWithoutReshuffling)
{
    bv::GameHost::SetRandomSeed(7);
    bv::RandomExhaustiveList<char> list;
    Fill(list, "XYZ");
    list.Finalize();
    // The first cycle must be some permutation of XYZ; the next two cycles replay it exactly, so
    // the wrap does not reshuffle.
    const std::string first = Draw(list, 3);
    std::string sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "XYZ");
    EXPECT_EQ(Draw(list, 6), first + first);
}

TEST_F(RandomExhaustiveListTest, SmallListsDrawNoRandomNumbers)
{
    // With zero or one item there is nothing to swap, so Finalize must leave the rand sequence
    // untouched.
    for (const char* items : {"", "Q"}) {
        SCOPED_TRACE(items);
        bv::RandomExhaustiveList<char> list;
        Fill(list, items);
        std::srand(5);
        const int expected = std::rand();
        std::srand(5);
        list.Finalize();
        EXPECT_EQ(std::rand(), expected);
    }
    bv::RandomExhaustiveList<char> one;
    one.Add('Q');
    one.Finalize();
    // A single item repeats on every draw.
    EXPECT_EQ(Draw(one, 4), "QQQQ");
}

TEST_F(RandomExhaustiveListTest, ClearAndRefill)
{
    bv::RandomExhaustiveList<char> list;
    list.shuffle = false;
    Fill(list, "AB");
    list.Finalize();
    EXPECT_EQ(Draw(list, 1), "A");
    // Clear resets ready and both counters along with the items, so a refilled list starts at its
    // first item.
    list.Clear();
    EXPECT_FALSE(list.ready);
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(list.drawn, 0u);
    EXPECT_EQ(list.cursor, 0u);
    Fill(list, "CDE");
    list.Finalize();
    EXPECT_EQ(list.Size(), 3u);
    // CDEC: the three new items wrap, and nothing of AB is left.
    EXPECT_EQ(Draw(list, 4), "CDEC");
}

TEST_F(RandomExhaustiveListTest, FinalizeRestartsFromTheFirstItem)
{
    bv::RandomExhaustiveList<char> list;
    list.shuffle = false;
    Fill(list, "ABC");
    list.Finalize();
    Draw(list, 2);
    // A second Finalize rewinds drawn and cursor; with shuffle off the order is unchanged, so ABC
    // comes again.
    list.Finalize();
    EXPECT_EQ(list.drawn, 0u);
    EXPECT_EQ(Draw(list, 3), "ABC");
}

TEST_F(RandomExhaustiveListTest, DirectlyFilledListDrawsInline)
{
    // The way the title fills praise lines: items written, cursor and counter
    // set by hand, ready set, Finalize never called.
    static const char* const kLines[] = {"one", "two", "three"};
    bv::RandomExhaustiveList<const char*> list;
    list.items.assign(kLines, kLines + 3);
    list.cursor = 0;
    list.drawn = 0;
    list.ready = true;
    EXPECT_STREQ(list.GetNext(), "one");
    EXPECT_STREQ(list.GetNext(), "two");
    EXPECT_STREQ(list.GetNext(), "three");
    // The list wraps like a finalized list although only its fields were set.
    EXPECT_STREQ(list.GetNext(), "one");
}

TEST_F(RandomExhaustiveListTest, CopiesCarryTheirOwnPosition)
{
    bv::RandomExhaustiveList<char> list;
    list.shuffle = false;
    Fill(list, "AB");
    list.Finalize();
    // The copy takes the position as it is now, so drawing from the original does not advance the
    // copy.
    bv::RandomExhaustiveList<char> copy = list;
    EXPECT_EQ(Draw(list, 1), "A");
    EXPECT_EQ(Draw(copy, 2), "AB");
}

TEST_F(RandomExhaustiveListTest, EmptyListDrawIsLoggedNotACrash)
{
    bv::RandomExhaustiveList<int> list;
    list.Finalize();
    // With no items GetNext gives 0 for an int list and writes exactly one debug line instead of
    // reading an element.
    EXPECT_EQ(list.GetNext(), 0);
    ASSERT_EQ(device::DebugLines().size(), 1u);
    // A cursor written past the end starts over rather than reading outside.
    bv::RandomExhaustiveList<int> two;
    two.Add(4);
    two.Add(5);
    two.Finalize();
    two.cursor = 9;
    // Cursor 9 on a two-item list restarts at index 0, giving 4.
    EXPECT_EQ(two.GetNext(), 4);
}

}  // namespace
