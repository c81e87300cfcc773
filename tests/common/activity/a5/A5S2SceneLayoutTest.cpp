// The clue hunt's map layout: five spots placed, three treasures and their
// asked order, the look-alike decoy and line pairs, over many seeded runs of
// glibc's rand, plus one run worked out step by step.

#include "tests/common/activity/a5/A5S2SceneFixture.h"

#include "common/activity/a5/A5S2Dialogue.h"
#include "engine/foundation/HashString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

using bvtest::A5S2SceneTest;
using game::A5S2TreasureSpot;

// Seeds 1 to 10000 are run for each map; each run reseeds rand, so the whole test gives the same
// layouts every time it runs.
constexpr int kRuns = 10000;

// One map's expected facts: lookAlikes names the clues counted apart from the ordinary ones, while
// first and second name the objects whose lines are swapped; on map 2 these two sets differ.
struct MapFacts {
    bv::s32 map;
    bv::u32 clues;
    std::set<std::string> lookAlikes;
    /// The line pair: objects, their own lines, their other lines, the single line.
    const char* first;
    const char* second;
    const char* firstLine;
    const char* firstOther;
    const char* secondLine;
    const char* secondOther;
    const char* single;
};

// Map 3 has three look-alikes, so its ordinary count is 10 - 3 = 7; the other maps give 10 - 2 = 8
// and 9 - 2 = 7.
const MapFacts kMaps[] = {
    {1, 10, {"RedFlag", "GreenFlag"}, "RedFlag", "GreenFlag", "QTTL0048", "QTTL0049", "QTTL0050", "QTTL0051",
     "QTTL0047"},
    {2, 9, {"ThreeBlueButterflies", "TwoYellowButterflies"}, "HappyTikiHead", "SadTikiHead", "QTTL0059",
     "QTTL0060", "QTTL0061", "QTTL0062", "QTTL0058"},
    {3, 10, {"RedKite", "BlueKite", "BirdsNest"}, "RedKite", "BlueKite", "QTTL0071", "QTTL0072", "QTTL0073",
     "QTTL0074", "QTTL0070"},
};

std::string Name(const A5S2TreasureSpot& spot)
{
    return spot.GetAnimName();
}

/// The line the dialogue gives the clue at its index.
std::string TableLine(game::A5S2Dialogue& dialogue, bv::s32 map, const A5S2TreasureSpot& spot)
{
    // The unadjusted line for the spot's clue index, read from the map's target list; every spot
    // whose line was not swapped must equal it.
    return *dialogue.TargetLines(bv::u32(map)).items[spot.GetAnimNameIndex()];
}

bool Near(int count, int runs, double p)
{
    // Loose: about eight standard deviations of a binomial count.
    const double mean = runs * p;
    // For p = 0.25 over 10000 runs the mean is 2500 and the deviation is sqrt(1875), about 43.3,
    // so counts within about 347 of 2500 pass; the + 1 keeps the bound above zero when p is 0 or
    // 1.
    return std::abs(count - mean) < 8.0 * std::sqrt(runs * p * (1 - p)) + 1;
}

class A5S2LayoutTest : public A5S2SceneTest {
protected:
    void CheckRulesOverManySeeds(const MapFacts& facts);
};

void A5S2LayoutTest::CheckRulesOverManySeeds(const MapFacts& facts)
{
    // Points come in the background's order, so points[i] is where placed spot i must sit.
    const auto points = BackgroundPoints();
    {
        game::A5S2Dialogue& dialogue = game::A5S2SceneInspector::Dialogue(*scene_);
        // Counts each pair of clue points holding treasure, keyed by the two indices.
        std::map<std::pair<bv::u32, bv::u32>, int> pairs;
        // pixieAsked[k] counts the runs in which the pixie-dust spot is the k-th asked treasure.
        int pixieAsked[3] = {};
        int decoys = 0, birdsNestDropped = 0, birdsNestPixie = 0, birdsNestDecoy = 0;
        int singleLines = 0, bothPairs = 0, firstOther = 0, secondOther = 0;
        for (int seed = 1; seed <= kRuns; ++seed) {
            std::srand(unsigned(seed));
            Layout(facts.map);
            const auto& spots = scene_->GetTreasureSpots();
            const auto& asked = scene_->GetSeqTreasureList();
            // On map 3, a layout with one spot fewer than the clue count is counted as a dropped
            // bird's nest; any other size fails the next assertion.
            const bool birdsNestGone = facts.map == 3 && spots.size() == facts.clues - 1;
            ASSERT_TRUE(spots.size() == facts.clues || birdsNestGone) << "seed " << seed;
            birdsNestDropped += birdsNestGone;

            std::set<const A5S2TreasureSpot*> withTreasure;
            std::set<std::string> names;
            bv::u32 ordinary = 0, placedLookAlikes = 0;
            std::vector<bv::u32> treasurePoints;
            for (size_t i = 0; i < spots.size(); ++i) {
                const A5S2TreasureSpot& spot = *spots[i];
                // Look-alike membership is decided by anim name against the map's set.
                const bool lookAlike = facts.lookAlikes.count(Name(spot)) != 0;
                names.insert(Name(spot));
                ordinary += !lookAlike;
                if (spot.GetHasTreasure())
                    withTreasure.insert(&spot);
                // The first kPlacedSpots entries are on screen: entry i sits at background point i
                // at depth 7, and only entry 4 is the pixie-dust place, so it stands on
                // PixieDustCluePoint.
                if (i < game::A5S2Scene::kPlacedSpots) {
                    ASSERT_TRUE(const_cast<A5S2TreasureSpot&>(spot).GetTileAnimation()->IsVisible()) << seed;
                    ASSERT_EQ(i, spot.GetBGPointID()) << seed;
                    ASSERT_EQ(i == 4, spot.GetIsPixieDustLocation()) << seed;
                    const bv::Vector3 at = const_cast<A5S2TreasureSpot&>(spot).GetPosition();
                    ASSERT_EQ(points[i].second.x, at.x) << seed;
                    ASSERT_EQ(points[i].second.y, at.y) << seed;
                    ASSERT_EQ(bv::Fixed(7), at.z) << seed;
                    placedLookAlikes += lookAlike;
                    // Only clue points 0 to 3 feed the pair count; the pixie-dust treasure at
                    // entry 4 is checked separately.
                    if (i < 4 && spot.GetHasTreasure())
                        treasurePoints.push_back(bv::u32(i));
                } else {
                    ASSERT_FALSE(const_cast<A5S2TreasureSpot&>(spot).GetTileAnimation()->IsVisible()) << seed;
                    ASSERT_EQ(A5S2TreasureSpot::kNoPoint, spot.GetBGPointID()) << seed;
                    ASSERT_FALSE(spot.GetHasTreasure()) << seed;
                    ASSERT_FALSE(spot.GetIsPixieDustLocation()) << seed;
                    // Unplaced spots keep their own line.
                    ASSERT_EQ(TableLine(dialogue, facts.map, spot), spot.GetTolloTargetVO()) << seed;
                }
            }
            // The number of distinct names equals the spot count, so no clue appears twice.
            ASSERT_EQ(spots.size(), names.size()) << "every clue once, seed " << seed;
            ASSERT_EQ(facts.clues - bv::u32(facts.lookAlikes.size()), ordinary) << seed;
            // Entries 0 to 3 are ordinary clues unless the decoy took one of 0 to 2.
            ASSERT_TRUE(placedLookAlikes == 1 || placedLookAlikes == 2) << seed;
            // Two placed look-alikes mark a run in which the decoy took one of entries 0 to 2;
            // about half the runs are expected to do so.
            decoys += placedLookAlikes == 2;
            // Entry 3 must never be a look-alike in any run.
            ASSERT_EQ(facts.lookAlikes.count(Name(*spots[3])), 0u) << seed;

            // Three treasures: the pixie-dust place and two clue points, and
            // the asked list holds exactly those.
            ASSERT_EQ(3u, withTreasure.size()) << seed;
            ASSERT_TRUE(spots[4]->GetHasTreasure()) << seed;
            ASSERT_EQ(3u, asked.size()) << seed;
            // Comparing as sets ignores the asked order, which is counted separately through
            // pixieAsked.
            ASSERT_EQ(withTreasure, std::set<const A5S2TreasureSpot*>(asked.begin(), asked.end())) << seed;
            // With three treasures and entry 4 among them, exactly two of entries 0 to 3 must
            // carry treasure.
            ASSERT_EQ(2u, treasurePoints.size()) << seed;
            // treasurePoints was filled in ascending i, so the key's first index is the smaller
            // one.
            ++pairs[{treasurePoints[0], treasurePoints[1]}];
            // The assertions above put spots[4] in asked, so the offset found is 0, 1 or 2 and
            // stays inside pixieAsked.
            ++pixieAsked[std::find(asked.begin(), asked.end(), spots[4].get()) - asked.begin()];

            // Bird's-nest placement is tallied only on map 3 runs that kept it, either as the
            // pixie spot or as one of entries 0 to 2.
            if (facts.map == 3 && !birdsNestGone) {
                birdsNestPixie += Name(*spots[4]) == "BirdsNest";
                for (int k = 0; k < 3; ++k)
                    birdsNestDecoy += Name(*spots[size_t(k)]) == "BirdsNest";
            }

            // The line pair among the placed spots.
            const A5S2TreasureSpot* first = nullptr;
            const A5S2TreasureSpot* second = nullptr;
            // Every placed spot other than the two pair objects must keep its table line.
            for (size_t i = 0; i < game::A5S2Scene::kPlacedSpots; ++i) {
                if (Name(*spots[i]) == facts.first)
                    first = spots[i].get();
                else if (Name(*spots[i]) == facts.second)
                    second = spots[i].get();
                else
                    ASSERT_EQ(TableLine(dialogue, facts.map, *spots[i]), spots[i]->GetTolloTargetVO()) << seed;
            }
            // If exactly one of the pair is placed, it speaks the single line; if both are placed,
            // each speaks its own line or its other line, and each choice is expected about half
            // the time.
            if ((first != nullptr) != (second != nullptr)) {
                ASSERT_EQ(facts.single, (first ? first : second)->GetTolloTargetVO()) << seed;
                ++singleLines;
            } else if (first != nullptr) {
                const std::string a = first->GetTolloTargetVO(), b = second->GetTolloTargetVO();
                ASSERT_TRUE(a == facts.firstLine || a == facts.firstOther) << seed << " " << a;
                ASSERT_TRUE(b == facts.secondLine || b == facts.secondOther) << seed << " " << b;
                ++bothPairs;
                firstOther += a == facts.firstOther;
                secondOther += b == facts.secondOther;
            }
        }

        // Pairs of clue points: {0,1} and {2,3} a quarter each, the rest an eighth.
        const std::map<std::pair<bv::u32, bv::u32>, double> expected = {
            {{0, 1}, 0.25}, {{2, 3}, 0.25}, {{0, 2}, 0.125}, {{0, 3}, 0.125}, {{1, 2}, 0.125}, {{1, 3}, 0.125}};
        // Exactly the six pairs of four points appear; the expected shares sum to 2 × 0.25 + 4 ×
        // 0.125 = 1.
        EXPECT_EQ(expected.size(), pairs.size());
        for (const auto& e : expected) {
            SCOPED_TRACE(std::to_string(e.first.first) + "," + std::to_string(e.first.second));
            EXPECT_TRUE(Near(pairs[e.first], kRuns, e.second)) << pairs[e.first];
        }
        // The pixie-dust treasure is expected at each asked position a third of the time.
        for (int place = 0; place < 3; ++place)
            EXPECT_TRUE(Near(pixieAsked[place], kRuns, 1.0 / 3)) << "pixie dust asked " << place;
        EXPECT_TRUE(Near(decoys, kRuns, 0.5)) << decoys;
        EXPECT_GT(singleLines, 0);
        EXPECT_GT(bothPairs, 0);
        // These shares are measured against the runs with both objects placed, not against all
        // runs.
        EXPECT_TRUE(Near(firstOther, bothPairs, 0.5)) << firstOther << " of " << bothPairs;
        EXPECT_TRUE(Near(secondOther, bothPairs, 0.5)) << secondOther << " of " << bothPairs;
        // Only map 3 drops the bird's nest, about half the time; when it is kept, it must appear
        // in some runs as the pixie spot and in others as a decoy.
        if (facts.map == 3) {
            EXPECT_TRUE(Near(birdsNestDropped, kRuns, 0.5)) << birdsNestDropped;
            EXPECT_GT(birdsNestPixie, 0);
            EXPECT_GT(birdsNestDecoy, 0);
        } else {
            EXPECT_EQ(0, birdsNestDropped);
        }
    }
}

TEST_F(A5S2LayoutTest, BeachKeepsTheRulesOverManySeeds)
{
    CheckRulesOverManySeeds(kMaps[0]);
}

TEST_F(A5S2LayoutTest, JungleKeepsTheRulesOverManySeeds)
{
    CheckRulesOverManySeeds(kMaps[1]);
}

TEST_F(A5S2LayoutTest, PeakKeepsTheRulesOverManySeeds)
{
    CheckRulesOverManySeeds(kMaps[2]);
}

// Worked out by hand from the layout's steps on glibc's sequence; the first
// row has the decoy swap and both flags placed, the second one flag alone.
TEST_F(A5S2LayoutTest, SeededRunsGiveTheWorkedOutLayout)
{
    // Each row lists all ten spot names in order, then the line and treasure flag of the five
    // placed spots, then the asked order. In seed 2, RedFlag at entry 4 is the pixie-dust place
    // yet speaks QTTL0049, its other line, while GreenFlag at entry 0 speaks QTTL0050; in seed 4,
    // RedFlag alone speaks QTTL0047, the single line.
    const struct {
        unsigned seed;
        const char* names[10];
        const char* lines[5];
        bool treasure[5];
        const char* asked[3];
    } rows[] = {
        {2,
         {"GreenFlag", "FiveCoconuts", "Starfish", "BuriedCannon", "RedFlag", "ShipsWheel", "ThreeCoconuts", "Bell",
          "Barrel", "SpikyShell"},
         {"QTTL0050", "QTTL0044", "QTTL0053", "QTTL0052", "QTTL0049"},
         {false, true, true, false, true},
         {"RedFlag", "FiveCoconuts", "Starfish"}},
        {4,
         {"Barrel", "ShipsWheel", "Starfish", "FiveCoconuts", "RedFlag", "GreenFlag", "Bell", "SpikyShell",
          "ThreeCoconuts", "BuriedCannon"},
         {"QTTL0042", "QTTL0054", "QTTL0053", "QTTL0044", "QTTL0047"},
         {true, false, false, true, true},
         {"Barrel", "FiveCoconuts", "RedFlag"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("seed " + std::to_string(row.seed));
        // Reseeding right before Layout ties each row to one fixed stretch of rand's sequence,
        // which is what the expected values were worked out from.
        std::srand(row.seed);
        Layout(1);
        const auto& spots = scene_->GetTreasureSpots();
        // Map 1 keeps all ten clues, whether placed or not.
        ASSERT_EQ(10u, spots.size());
        for (size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(row.names[i], Name(*spots[i])) << i;
            if (i < 5) {
                EXPECT_EQ(row.lines[i], spots[i]->GetTolloTargetVO()) << i;
                EXPECT_EQ(row.treasure[i], spots[i]->GetHasTreasure()) << i;
            }
        }
        const auto& asked = scene_->GetSeqTreasureList();
        ASSERT_EQ(3u, asked.size());
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(row.asked[i], Name(*asked[i])) << i;
    }
}

// Reads only the static tables and builds no scene; null entries in a map's look-alike row are
// skipped.
TEST(A5S2LayoutTables, LookAlikesAreCluesOfTheirMap)
{
    const struct {
        const char* const* table;
        bv::u32 count;
        bv::u32 lookAlikes;
    } maps[] = {
        {A5S2TreasureSpot::m_ShipwreckBeachClueAssetNames, A5S2TreasureSpot::kShipwreckBeachClueCount, 2},
        {A5S2TreasureSpot::m_VellmoorJungleClueAssetNames, A5S2TreasureSpot::kVellmoorJungleClueCount, 2},
        {A5S2TreasureSpot::m_VellcrestClueAssetNames, A5S2TreasureSpot::kVellcrestClueCount, 3},
    };
    for (bv::u32 m = 0; m < 3; ++m) {
        SCOPED_TRACE("map " + std::to_string(m + 1));
        bv::u32 named = 0;
        for (const char* lookAlike : game::A5S2Scene::s_LookAlikeClues[m]) {
            if (lookAlike == nullptr)
                continue;
            ++named;
            // Each named look-alike must match a name in its map's clue table by strcmp, not by
            // pointer.
            EXPECT_NE(maps[m].table + maps[m].count,
                      std::find_if(maps[m].table, maps[m].table + maps[m].count,
                                   [&](const char* n) { return std::strcmp(n, lookAlike) == 0; }))
                << lookAlike;
        }
        // The number of named look-alikes per map is 2, 2 and 3.
        EXPECT_EQ(maps[m].lookAlikes, named);
    }
}

// Map id 0 gives ten spots, ShipsWheel among them, and three asked treasures, matching the
// dialogue's fallback to map 1.
TEST_F(A5S2LayoutTest, MapOutsideTheThreeIsLaidOutAsTheBeach)
{
    std::srand(7);
    Layout(0);
    ASSERT_EQ(10u, scene_->GetTreasureSpots().size());
    std::set<std::string> names;
    for (const auto& spot : scene_->GetTreasureSpots())
        names.insert(spot->GetAnimName());
    EXPECT_EQ(1u, names.count("ShipsWheel"));
    EXPECT_EQ(3u, scene_->GetSeqTreasureList().size());
}

}  // namespace
