/*
 * Checks how the tangram puzzle data picks groups and types. It covers which types each mode
 * accepts through CheckType, and what the constructor picks for every level-table row across
 * 10,000 seeds. It also covers how evenly it draws within a row, that pairs outside the table pick
 * nothing, copying, and out-of-range lookups. The expected sets come from the hand-written
 * Accepted, not from the class's own lists, so the two must agree. Each construction follows
 * GameHost::SetRandomSeed, so a choice depends only on the seed.
 */
#include "common/activity/a4/TangramPuzzleData.h"

#include "engine/foundation/GameHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using game::TangramPuzzleData;
using namespace game::A4PAGroups;

// One row of the level table: the mode whose Accepted set applies, and how many split and simple
// types the row should choose. Split entries come first in the chosen vectors.
struct LevelCase {
    bv::u32 level;
    bv::u32 sublevel;
    bv::u32 mode;
    size_t simple;
    size_t split;
};

// The level table as the activity plays it.
const LevelCase kLevels[] = {
    {1, 1, 1, 3, 0}, {1, 2, 1, 4, 0}, {2, 1, 2, 4, 0}, {2, 2, 2, 5, 0}, {2, 3, 2, 2, 1},
    {2, 4, 2, 0, 2}, {3, 1, 3, 0, 2}, {3, 2, 5, 2, 2}, {3, 3, 4, 2, 2},
};

// Lets gtest print a failing parameter as its level and sublevel instead of raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << "level " << c.level << " sublevel " << c.sublevel;
}

const int kSeeds = 10000;

// Types 0 to 18 are simple and anything higher is split, the same two ranges Accepted builds from.
bool IsSimple(bv::u32 t) { return t <= 18; }

// What each mode accepts, written out from the activity's design rather than
// from the exclusion lists: simple types first, then split types.
std::set<bv::u32> Accepted(bv::u32 mode)
{
    std::set<bv::u32> all;
    for (bv::u32 t = 0; t <= 18; ++t)
        all.insert(t);
    // Each mode starts from all 19 simple types. For example, mode 1 drops eight of them, leaving
    // eleven, and adds six split types. Mode 0 shares that set, and any mode above 4 falls to the
    // default.
    switch (mode) {
    case 0:
    case 1:
        for (bv::u32 t : {2u, 4u, 7u, 9u, 10u, 12u, 14u, 18u})
            all.erase(t);
        for (bv::u32 t : {19u, 21u, 22u, 26u, 28u, 29u})
            all.insert(t);
        return all;
    case 2:
        for (bv::u32 t : {2u, 7u, 9u, 10u, 14u, 18u})
            all.erase(t);
        for (bv::u32 t : {19u, 21u, 22u, 26u, 27u, 28u, 29u})
            all.insert(t);
        return all;
    case 3:
        for (bv::u32 t : {19u, 21u, 22u, 26u, 27u, 28u, 29u})
            all.insert(t);
        return all;
    case 4:
        for (bv::u32 t = 19; t <= 40; ++t)
            all.insert(t);
        return all;
    default:
        for (bv::u32 t = 19; t <= 29; ++t)
            all.insert(t);
        return all;
    }
}

TEST(TangramPuzzleDataTest, CheckTypeMatchesWhatEachModeAccepts)
{
    // Only CheckType is exercised here. The pair (0, 0) lies outside the table and so builds with
    // no choice.
    const TangramPuzzleData data(0, 0);
    for (bv::u32 mode = 0; mode <= 5; ++mode) {
        const std::set<bv::u32> accepted = Accepted(mode);
        // Going up to 40 covers mode 4's widest range, so every type outside a mode's set is
        // checked to be rejected.
        for (bv::u32 type = 0; type <= 40; ++type) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " type " + std::to_string(type));
            EXPECT_EQ(data.CheckType(type, mode), accepted.count(type) == 1);
        }
    }
}

// One case per level row, so ctest spreads the 10,000 seeds of each.
class TangramPuzzleLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(TangramPuzzleLevelTest, ChoosesDistinctGroupsWithTheirTypes)
{
    const LevelCase& c = GetParam();
    SCOPED_TRACE("level " + std::to_string(c.level) + " sublevel " + std::to_string(c.sublevel));
    const std::set<bv::u32> accepted = Accepted(c.mode);
    std::set<bv::u32> seen;
    for (int seed = 0; seed < kSeeds; ++seed) {
        bv::GameHost::SetRandomSeed(bv::u32(seed));
        const TangramPuzzleData data(c.level, c.sublevel);
        // The chosen types must number simple plus split, and m_vGroups must run parallel to them.
        ASSERT_EQ(data.m_vGroupTypes.size(), c.simple + c.split);
        ASSERT_EQ(data.m_vGroups.size(), data.m_vGroupTypes.size());
        for (size_t i = 0; i < data.m_vGroupTypes.size(); ++i) {
            const A4PAGROUPTYPE t = data.m_vGroupTypes[i];
            const A4PAGROUPNAME g = data.m_vGroups[i];
            const auto& row = data.m_vGroupTable.at(g);
            // Set when an earlier entry already used this group or this type.
            bool repeated = false;
            for (size_t j = 0; j < i; ++j)
                repeated = repeated || data.m_vGroups[j] == g || data.m_vGroupTypes[j] == t;
            // Plain checks, one failure line per bad choice: this loop runs
            // 90,000 times under the sanitizers.
            const bool ok = IsSimple(t) == (i >= c.split) && !repeated &&
                            std::find(row.begin(), row.end(), t) != row.end() &&
                            data.GetGroupFromGroupType(t) == g && accepted.count(t) == 1 && t != 20 &&
                            t != 31 && (g != Rudder || t == Rudder_Diamond) && (i >= c.split || g < 5) &&
                            !(c.level == 1 && c.sublevel == 1 && (g == PortholeRightGroup || g == CrowsnestGroup)) &&
                            !(c.level == 3 && c.sublevel == 2 && t >= 30);
            // The failure names the seed, so reseeding with it replays the bad choice.
            ASSERT_TRUE(ok) << "seed " << seed << " entry " << i << ": group " << g << " type " << t;
            seen.insert(t);
        }
    }
    // Over this many seeds every type the row can reach turns up.
    std::set<bv::u32> reachable;
    // A type counts as reachable only if it is accepted and of a kind the row asks for. For
    // example, row 1/1 asks for no split types, so only mode 1's simple types stay.
    for (bv::u32 t : accepted)
        if ((c.simple > 0 && IsSimple(t)) || (c.split > 0 && !IsSimple(t)))
            reachable.insert(t);
    // Mode 4 accepts 19 to 29 but is expected to draw its split types only from 30 up.
    if (c.mode == 4)
        for (bv::u32 t = 19; t <= 29; ++t)
            reachable.erase(t);
    // These types are accepted by some modes yet are expected never to be drawn.
    reachable.erase(20);
    reachable.erase(31);
    reachable.erase(29);  // the rudder's split types are never drawn
    reachable.erase(40);
    // Set equality checks both ways: no unexpected type was drawn and every reachable one
    // appeared.
    EXPECT_EQ(seen, reachable);
}

INSTANTIATE_TEST_SUITE_P(LevelTable, TangramPuzzleLevelTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // Gives names such as Level2Sublevel3, which gtest accepts as
                             // parameter names.
                             return "Level" + std::to_string(info.param.level) + "Sublevel" +
                                    std::to_string(info.param.sublevel);
                         });

TEST(TangramPuzzleDataTest, RowEntriesAreEquallyLikely)
{
    // Level 3 sublevel 2 accepts every simple type: the bell's three types a
    // third each whenever the bell is asked; the lower sail's accepted split
    // types (21 to 25) equally often.
    int bell[3] = {0, 0, 0};
    int sail[5] = {0, 0, 0, 0, 0};
    for (int seed = 0; seed < kSeeds; ++seed) {
        bv::GameHost::SetRandomSeed(bv::u32(seed));
        const TangramPuzzleData data(3, 2);
        for (A4PAGROUPTYPE t : data.m_vGroupTypes) {
            if (t >= Bell_Shape && t <= Bell_Pentagon)
                ++bell[t - Bell_Shape];
            if (t >= LowerSail_Split1 && t <= LowerSail_QuadSplit2)
                ++sail[t - LowerSail_Split1];
        }
    }
    const int bellTotal = bell[0] + bell[1] + bell[2];
    // At least 300 draws keeps the tolerance meaningful. At 300, the 0.05 band allows 85 to 115
    // for each bell type.
    ASSERT_GT(bellTotal, 300);
    for (int n : bell)
        EXPECT_NEAR(double(n) / bellTotal, 1.0 / 3.0, 0.05);
    int sailTotal = 0;
    for (int n : sail)
        sailTotal += n;
    ASSERT_GT(sailTotal, 300);
    for (int n : sail)
        EXPECT_NEAR(double(n) / sailTotal, 1.0 / 5.0, 0.05);
}

TEST(TangramPuzzleDataTest, PairsOutsideTheLevelTableChooseNothing)
{
    // Level 0, sublevels 0 and 5, and level 4 all fall outside the table.
    const bv::u32 pairs[][2] = {{0, 0}, {0, 1}, {1, 5}, {2, 5}, {3, 5}, {4, 1}, {1, 0}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::to_string(p[0]) + "/" + std::to_string(p[1]));
        const TangramPuzzleData data(p[0], p[1]);
        EXPECT_TRUE(data.m_vGroupTypes.empty());
        EXPECT_TRUE(data.m_vGroups.empty());
        // The group table is still built in full even when nothing is chosen.
        EXPECT_EQ(data.m_vGroupTable.size(), 13u);
    }
}

TEST(TangramPuzzleDataTest, CopyCarriesTheChoiceAndTheTable)
{
    bv::GameHost::SetRandomSeed(7);
    const TangramPuzzleData original(3, 3);
    TangramPuzzleData copy(original);
    EXPECT_EQ(copy.m_vGroupTypes, original.m_vGroupTypes);
    EXPECT_EQ(copy.m_vGroupTable, original.m_vGroupTable);
    // Starting from an empty choice shows that the assignment replaced it.
    TangramPuzzleData assigned(0, 0);
    assigned = original;
    EXPECT_EQ(assigned.m_vGroupTypes, original.m_vGroupTypes);
    EXPECT_EQ(assigned.m_vGroups, original.m_vGroups);
    // A seeded run is reproducible.
    bv::GameHost::SetRandomSeed(7);
    // A second run with the same seed must reproduce the same choice.
    EXPECT_EQ(TangramPuzzleData(3, 3).m_vGroupTypes, original.m_vGroupTypes);
}

TEST(TangramPuzzleDataTest, OutOfRangeNumbersGiveNoTypeOrNoGroup)
{
    TangramPuzzleData data(0, 0);
    // Group 13 is one past the table's last row, so it gives NoType just as 1000 does.
    EXPECT_EQ(data.GetGroupType(A4PAGROUPNAME(13), true, false), NoType);
    EXPECT_EQ(data.GetGroupType(A4PAGROUPNAME(1000), false, false), NoType);
    // Rows without a split type give none rather than drawing for ever.
    EXPECT_EQ(data.GetGroupType(PortholeLeftGroup, false, false), NoType);
    EXPECT_EQ(data.GetGroupType(Bell, false, false), NoType);
    // A type with no group, including NoType, maps to the out-of-range group 13.
    EXPECT_EQ(data.GetGroupFromGroupType(TopSail_TriSplit1), A4PAGROUPNAME(13));
    EXPECT_EQ(data.GetGroupFromGroupType(NoType), A4PAGROUPNAME(13));
}

}  // namespace
