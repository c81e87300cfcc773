/*
 * Checks the scene's dialogue record: per-map target line lists with a fallback to map 1 for
 * unknown ids, the look-alike rows and the clip-number order they keep, treasure names chosen by
 * locale with an empty result out of range, the praise list's draw order, and that no listed clip
 * repeats. Every list holds pointers to strings stored inside the record, so each test builds one
 * record and reads only through it. The static asserts keep the type from being copied or moved,
 * which keeps those pointers aimed at the object that owns the strings.
 */
#include "common/activity/a5/A5S2Dialogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

namespace {

using game::A5S2Dialogue;

// A copy or move would bring along pointers still aimed at the source record; these four checks
// stop compilation if the type allows any of those operations.
static_assert(!std::is_copy_constructible<A5S2Dialogue>::value, "lists point into the record");
static_assert(!std::is_move_constructible<A5S2Dialogue>::value, "lists point into the record");
static_assert(!std::is_copy_assignable<A5S2Dialogue>::value, "lists point into the record");
static_assert(!std::is_move_assignable<A5S2Dialogue>::value, "lists point into the record");

// True when the pointer lies inside the record: the lists must never point at
// copies or temporaries.
bool PointsInto(const A5S2Dialogue& d, const std::string* p)
{
    // Compares byte addresses with the record's extent, from &d up to &d + sizeof d, so a string
    // object held in a member passes and one held anywhere else fails.
    const char* lo = reinterpret_cast<const char*>(&d);
    const char* at = reinterpret_cast<const char*>(p);
    return at >= lo && at < lo + sizeof d;
}

TEST(A5S2DialogueTest, TargetLinesFollowTheMapsCluesInOrder)
{
    const A5S2Dialogue d;
    const struct {
        unsigned map;
        unsigned count;
        const char* first;
        const char* fourth;
        const char* last;
    } cases[] = {
        {1, 10, "QTTL0042", "QTTL0045", "QTTL0054"},
        {2, 9, "QTTL0055", "QTTL0059", "QTTL0066"},
        {3, 10, "QTTL0067", "QTTL0071", "QTTL0079"},
        {0, 10, "QTTL0042", "QTTL0045", "QTTL0054"},  // unknown ids read map 1
        {4, 10, "QTTL0042", "QTTL0045", "QTTL0054"},
    };
    // Ids 0 and 4 give map 1's ten lines, so any id outside 1 to 3 reads the first map's list.
    for (const auto& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        const A5S2Dialogue::LineList& lines = d.TargetLines(c.map);
        ASSERT_EQ(c.count, lines.Size());
        EXPECT_FALSE(lines.shuffle);
        EXPECT_TRUE(lines.ready);
        EXPECT_EQ(c.first, *lines.items[0]);
        EXPECT_EQ(c.fourth, *lines.items[3]);
        EXPECT_EQ(c.last, *lines.items[c.count - 1]);
        // Each item must point into d itself, not into a copy or a temporary.
        for (const std::string* line : lines.items)
            EXPECT_TRUE(PointsInto(d, line));
    }
}

TEST(A5S2DialogueTest, LookAlikeLinesPairWithTheTargetLines)
{
    const A5S2Dialogue d;
    // Per map: the two look-alike objects' clue indices; their lines are the
    // ones the line adjustment swaps out, so they must sit right before each
    // "other line" in clip order.
    const struct {
        unsigned map;
        unsigned first, second;
    } cases[] = {{1, 5, 6}, {2, 3, 4}, {3, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        // Rows are indexed by map minus one, so this table uses only ids 1 to 3.
        const std::string(&row)[A5S2Dialogue::kLookAlikeSideCount] = d.m_LookAlike[c.map - 1];
        // Both look-alike objects share one single-object line.
        EXPECT_EQ(row[A5S2Dialogue::kBesideFirst], row[A5S2Dialogue::kBesideSecond]);
        const A5S2Dialogue::LineList& lines = d.TargetLines(c.map);
        const std::string firstLine = *lines.items[c.first];
        const std::string secondLine = *lines.items[c.second];
        // Clip numbers: single line, first's line, first's other, second's line, second's other.
        auto number = [](const std::string& clip) { return std::stoi(clip.substr(4, 4)); };
        // For map 1 the single clip is QTTL0047, which parses to 47; the test then expects 48 at
        // clue index 5, 49 as its other line, 50 at clue index 6 and 51 as that one's other line.
        const int single = number(row[A5S2Dialogue::kBesideFirst]);
        EXPECT_EQ(single + 1, number(firstLine));
        EXPECT_EQ(single + 2, number(row[A5S2Dialogue::kOtherOfFirst]));
        EXPECT_EQ(single + 3, number(secondLine));
        EXPECT_EQ(single + 4, number(row[A5S2Dialogue::kOtherOfSecond]));
    }
    EXPECT_EQ("QTTL0047", d.m_LookAlike[0][A5S2Dialogue::kBesideFirst]);
    EXPECT_EQ("QTTL0062", d.m_LookAlike[1][A5S2Dialogue::kOtherOfSecond]);
    EXPECT_EQ("QTTL0072", d.m_LookAlike[2][A5S2Dialogue::kOtherOfFirst]);
}

TEST(A5S2DialogueTest, TreasureNameFollowsTheLocale)
{
    const A5S2Dialogue d;
    // Thirty names, indexed 0 to 29; indices 30 and 0xFFFFFFFF both give an empty string.
    ASSERT_EQ(30u, d.m_TreasureNames.Size());
    const struct {
        unsigned collectible;
        const char* locale;
        const char* line;
    } cases[] = {
        {2, "en-gb", "QTTL0080a"}, {2, "en-us", "QTTL0080"}, {2, "EN-GB", "QTTL0080"},
        {2, "", "QTTL0080"},       {0, "en-gb", "QTTV0062"}, {24, "en-us", "QTTL0080a"},
        {29, "en-us", "QTTL0088"}, {30, "en-gb", ""},        {0xFFFFFFFFu, "en-us", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.collectible) + " " + c.locale);
        // Only the exact lowercase "en-gb" picks collectible 2's alternate clip; "EN-GB" and the
        // empty locale get the default, and collectible 24 gives that alternate clip whatever the
        // locale.
        EXPECT_EQ(c.line, d.TreasureName(c.collectible, c.locale));
    }
}

TEST(A5S2DialogueTest, PraiseIsDrawnInItsListedOrder)
{
    // Not const, because GetNext advances the list's position.
    A5S2Dialogue d;
    const char* const expected[] = {"QTQN0053", "QTQN0054", "QTQN0055", "QTQN0056", "QTQN0053"};
    // The fifth draw repeats the first, so the four praise lines come back in listed order and
    // then the order starts again.
    for (const char* line : expected)
        EXPECT_EQ(line, *d.m_PraiseList.GetNext());
}

TEST(A5S2DialogueTest, EveryListedLineIsDistinctExceptTheSharedOnes)
{
    const A5S2Dialogue d;
    // Collectible 24's line is also collectible 2's "en-gb" line; all other
    // listed lines name different clips.
    std::multiset<std::string> lines;
    // Gathers 63 lines (4 praise, 10, 9 and 10 target lines, 30 names); equal multiset and set
    // sizes mean no clip is listed twice.
    for (const A5S2Dialogue::LineList* list :
         {&d.m_PraiseList, &d.m_ShipwreckBeachLines, &d.m_VellmoorJungleLines, &d.m_VellcrestLines, &d.m_TreasureNames})
        for (const std::string* line : list->items)
            lines.insert(*line);
    EXPECT_EQ(4u + 10 + 9 + 10 + 30, lines.size());
    EXPECT_EQ(lines.size(), std::set<std::string>(lines.begin(), lines.end()).size());
    // Collectible 2 keeps its default clip in the list, so the alternate clip appears among the
    // items only as item 24.
    EXPECT_EQ(d.m_SoccerBallGb, *d.m_TreasureNames.items[24]);
}

}  // namespace
