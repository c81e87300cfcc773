/*
 * Checks the A4 name tables against each other and against the tangram group data. The checks
 * cover the clip name GetObjectVoByType gives each piece type, the piece-and-area layout of each
 * group type, group-type names with and without the split flag, area names, and the group and
 * sound lookups. Out-of-range indices are expected to give empty names or empty layouts.
 */
#include "common/activity/a4/A4Names.h"

#include "common/activity/a4/A4PAGroups.h"
#include "common/activity/a4/A4Types.h"
#include "common/activity/a4/TangramPuzzleData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using game::A4Layout;
using game::A4Names;

// Only four clip names are shared, and together they cover 28 types. Every other name serves one
// type, and twelve such names bring the total to 16, so 28 + 12 = 40 types are counted in all.
TEST(A4NamesTest, ShapeClipsServeTheTypesTheDesignGroupsUnderThem)
{
    // Written from the shape families, the inverse of the per-piece table.
    std::map<std::string, std::set<bv::u32>> expected = {
        {"QTNA0202", {4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 19, 22, 23, 28, 32, 33}},
        {"QTNA0203", {0, 1, 34, 37, 38}},
        {"QTNA0206", {20, 29}},
        {"QTNA1150", {7, 8, 25, 26, 39}},
    };
    std::map<std::string, std::set<bv::u32>> actual;
    for (bv::u32 t = 0; t < A4Names::kPieceTypeCount; ++t)
        actual[A4Names::GetObjectVoByType(t)].insert(t);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.first);
        EXPECT_EQ(actual[e.first], e.second);
    }
    for (const auto& a : actual)
        if (expected.count(a.first) == 0) {
            EXPECT_EQ(a.second.size(), 1u) << a.first << " serves one type";
        }
    EXPECT_EQ(actual.size(), 4u + 12u);
}

TEST(A4NamesTest, LayoutsStayInsideTheTablesAndCoverEveryChoosableType)
{
    const game::TangramPuzzleData data(0, 0);
    // Group types 0 to 40 are walked. Types 20 and 31 have empty layouts, types up to 18 have
    // exactly one pair, and every other choosable type has more than one.
    for (bv::u32 t = 0; t <= 40; ++t) {
        SCOPED_TRACE("group type " + std::to_string(t));
        const A4Layout layout = A4Names::GetLayout(t);
        const bool choosable = t != 20 && t != 31;
        EXPECT_EQ(layout.count > 0, choosable);
        EXPECT_EQ(layout.count == 1, t <= 18 && choosable);
        std::set<bv::u32> areas;
        for (bv::u32 i = 0; i < layout.count; ++i) {
            // Piece types stay below 40 and areas below 76, the first index for which GetPaName
            // gives an empty name.
            EXPECT_LT(layout.pairs[i].pieceType, 40u);
            EXPECT_LT(layout.pairs[i].area, 76u);
            EXPECT_TRUE(areas.insert(layout.pairs[i].area).second) << "area twice";
        }
        // The group table's names agree with the outline names, 37 on the map.
        if (choosable) {
            // Each choosable group type must map to one of the 13 groups GetGroupName knows, since
            // index 13 gives an empty name there.
            const bv::u32 g = data.GetGroupFromGroupType(game::A4PAGroups::A4PAGROUPTYPE(t));
            EXPECT_LT(g, 13u);
        }
    }
    // Group types past 40 give an empty layout.
    EXPECT_EQ(A4Names::GetLayout(41).count, 0u);
    EXPECT_EQ(A4Names::GetLayout(42).count, 0u);
}

TEST(A4NamesTest, GroupTableNamesMatchTheOutlineNames)
{
    // Names each row of the group table gives its types.
    const std::vector<std::pair<bv::u32, std::string>> rows = {
        {0, "TopSail"}, {19, "Sail_Split1"}, {30, "TopSail"}, {1, "LowerSail"}, {21, "LowerSail_Split1"},
        {22, "LowerSail_Split2"}, {23, "LowerSail_TriSplit"}, {24, "LowerSail_QuadSplit1"},
        {25, "LowerSail_QuadSplit2"}, {32, "LowerSail"}, {36, "LowerSail"}, {4, "PortholeRightHex"},
        {27, "PortholeRightHexSplit"}, {38, "PortholeRightHex"}, {2, "Crowsnest"}, {26, "CrowsnestSplit"},
        {37, "CrowsnestNoLine"}, {5, "Window_Left"}, {28, "Window_Left_Split"}, {39, "Window_Left"},
        {3, "PortholeLeft"}, {6, "Flag1"}, {7, "Flag2"}, {8, "Slide_Oval"}, {9, "Slide_Shape"},
        {10, "Bell_Shape"}, {11, "Bell_Triangle"}, {12, "Bell_Pentagon"}, {13, "Cannon_Rect"},
        {14, "Cannon_Shape"}, {16, "Rudder_Diamond"}, {29, "Rudder_Split"}, {40, "Rudder_Diamond"},
        {15, "Stern"}, {17, "Wheel_Star"}, {18, "Wheel_Shape"}, {20, "TopSail_TriSplit1"}, {31, "TopSail"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.first);
        EXPECT_EQ(A4Names::GetGroupTypeName(r.first, false), r.second);
        // The split flag changes only type 37, which becomes CrowsnestSplit; every other row gives
        // the same name either way.
        EXPECT_EQ(A4Names::GetGroupTypeName(r.first, true), r.first == 37 ? "CrowsnestSplit" : r.second);
    }
    EXPECT_EQ(A4Names::GetGroupTypeName(41, false), "");
    EXPECT_EQ(A4Names::GetGroupTypeName(42, true), "");
}

TEST(A4NamesTest, NamedLayoutsAndLookups)
{
    struct Case {
        bv::u32 type;
        std::vector<std::pair<bv::u32, std::string>> pieceAndArea;
    };
    const Case cases[] = {
        {24, {{37, "Bot_Sail_SideRect_1"}, {37, "Bot_Sail_SideRect_2"}, {37, "Bot_Sail_SideRect_3"},
              {37, "Bot_Sail_SideRect_4"}}},
        {21, {{1, "Sail_SplitTop"}, {1, "Sail_SplitBot"}}},
        {29, {{23, "Rudder_Diamond_Split_Bot"}, {22, "Rudder_Diamond_Split_Top"}}},
        {40, {{23, "Rudder_Diamond_Split_Bot_NoLine"}, {22, "Rudder_Diamond_Split_Top_NoLine"}}},
        {0, {{39, "Sail_Main"}}},
        {4, {{30, "Porthole_Hex"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const A4Layout layout = A4Names::GetLayout(c.type);
        // Pairs are compared in order, so for types 29 and 40 the bottom half must come before the
        // top.
        ASSERT_EQ(layout.count, c.pieceAndArea.size());
        for (bv::u32 i = 0; i < layout.count; ++i) {
            EXPECT_EQ(layout.pairs[i].pieceType, c.pieceAndArea[i].first);
            EXPECT_EQ(A4Names::GetPaName(layout.pairs[i].area), c.pieceAndArea[i].second);
        }
    }
    // Type 4's area is 40, which shares the name Porthole_Hex with area 36.
    EXPECT_EQ(A4Names::GetLayout(0).pairs[0].area, 0u);
    EXPECT_EQ(A4Names::GetLayout(4).pairs[0].area, 40u);
    EXPECT_EQ(A4Names::GetPaName(36), "Porthole_Hex");
    EXPECT_EQ(A4Names::GetPaName(40), "Porthole_Hex");
    EXPECT_EQ(A4Names::GetPaName(76), "");
    EXPECT_EQ(A4Names::GetNameFromType(game::A4Types::Top_Sail_Trap), "Top_Sail_Trap");
    EXPECT_EQ(A4Names::GetNameFromType(game::A4Types::Bot_Sail_SideRect), "Bot_Sail_SideRect");
    // Type 40 has a name, Rect, but no clip name.
    EXPECT_EQ(A4Names::GetNameFromType(40), "Rect");
    EXPECT_EQ(A4Names::GetObjectVoByType(40), "");
    EXPECT_EQ(A4Names::GetGroupName(3), "CrowsnestGroup");
    EXPECT_EQ(A4Names::GetSFXFromGroupName(12), "SFX_ShipwheelSpin");
    EXPECT_EQ(A4Names::GetGroupName(13), "");
    EXPECT_EQ(A4Names::GetSFXFromGroupName(13), "");
}

}  // namespace
