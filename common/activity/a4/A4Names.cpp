/*
 * Maps the activity's numbers to names through index-aligned constant tables: piece types to
 * sequence names and shape clips, area numbers to area names, group types to outline names, groups
 * to part names and sounds, and group types to puzzle layouts. Every lookup range-checks the index
 * against its table and falls back to an empty result, except piece names, which fall back to
 * "Rect". Static asserts tie each table's length to the counts declared in A4Names and A4PAGroups,
 * so adding a type fails to compile until every table gets a matching row.
 */
#include "common/activity/a4/A4Names.h"

#include "common/activity/a4/A4PAGroups.h"

#include <iterator>

namespace game {

namespace {

// Generated from the activity's name and layout tables; regenerate rather
// than edit by hand.
// clang-format off
const char* const kPieceNames[] = {
    "Rect", "HalfRect", "Circle", "Square", "Bot_Sail_Tri_Left", "Bot_Sail_Tri_Right", "Bot_Sail_Tri_Mid",
    "Top_Sail_Trap_Top", "Top_Sail_Trap_Bot", "Bot_Sail_Split_Left", "Bot_Sail_Split_Right", "Top_Sail_Tri_Mid",
    "Top_Sail_Tri_Right", "Top_Sail_Tri_Left", "Window_Split_Left", "Window_Split_Right", "Bell_Pentagon",
    "Crowsnest_Shape", "Wheel_Star", "Bell_Triangle", "Stern_Oval", "Rudder_Diamond", "Rudder_Diamond_Top_Tri",
    "Rudder_Diamond_Bot_Tri", "Cannon_Shape", "Porthole_Hex_Left", "Porthole_Hex_Right", "Flag_Shape",
    "Flag_Triangle", "Slide_Oval", "Porthole_Hex", "Bell_Shape", "Crowsnest_Left_Split",
    "Crowsnest_Right_Split", "Cannon_Rect", "Slide_Shape", "Wheel_Shape", "Bot_Sail_SideRect",
    "Bot_Sail_UpRect", "Top_Sail_Trap",
};
// Shape clip per piece type, same index order as kPieceNames; several pieces share one clip.
const char* const kPieceShapeClips[] = {
    "QTNA0203", "QTNA0203", "QTNA0201", "QTNA0200", "QTNA0202", "QTNA0202", "QTNA0202", "QTNA1150", "QTNA1150",
    "QTNA0202", "QTNA0202", "QTNA0202", "QTNA0202", "QTNA0202", "QTNA0202", "QTNA0202", "QTNA0207", "QTNA0212",
    "QTNA0204", "QTNA0202", "QTNA0206", "QTNA0205", "QTNA0202", "QTNA0202", "QTNA0209", "QTNA1150", "QTNA1150",
    "QTNA0211", "QTNA0202", "QTNA0206", "QTNA0208", "QTNA1145", "QTNA0202", "QTNA0202", "QTNA0203", "QTNA0210",
    "QTNA0213", "QTNA0203", "QTNA0203", "QTNA1150",
};
// Area base names indexed by area number; the layout pairs below refer to these indices.
const char* const kAreaNames[] = {
    "Sail_Main", "Bot_Sail_Rect", "Sail_SplitTop", "Sail_SplitBot", "Sail_SplitTop_NoLine",
    "Sail_SplitBot_NoLine", "PortholeLeft", "Window", "Window_Split_Left", "Window_Split_Right",
    "Bot_Sail_Tri_Left", "Bot_Sail_Tri_Mid", "Bot_Sail_Tri_Right", "Top_Sail_Trap_Top", "Top_Sail_Trap_Bot",
    "Top_Sail_Tri_Left", "Top_Sail_Tri_Mid", "Top_Sail_Tri_Right", "Bot_Sail_Split_Left",
    "Bot_Sail_Split_Right", "Porthole_Hex_Left", "Porthole_Hex_Right", "Window_Split_Left_NoLine",
    "Window_Split_Right_NoLine", "Bot_Sail_Tri_Left_NoLine", "Bot_Sail_Tri_Mid_NoLine",
    "Bot_Sail_Tri_Right_NoLine", "Top_Sail_Trap_Top_NoLine", "Top_Sail_Trap_Bot_NoLine",
    "Top_Sail_Tri_Left_NoLine", "Top_Sail_Tri_Mid_NoLine", "Top_Sail_Tri_Right_NoLine",
    "Bot_Sail_Split_Left_NoLine", "Bot_Sail_Split_Right_NoLine", "Porthole_Hex_Left_NoLine",
    "Porthole_Hex_Right_NoLine", "Porthole_Hex", "Flag_Shape", "Flag_Triangle", "Slide_Oval", "Porthole_Hex",
    "Bell_Shape", "Bell_Triangle", "Bell_Pentagon", "Crowsnest_Shape", "Crowsnest_Split_Left",
    "Crowsnest_Split_Right", "Crowsnest_Split_Left_NoLine", "Crowsnest_Split_Right_NoLine", "Cannon_Rect",
    "Cannon_Shape", "Slide_Shape", "Stern_Oval", "Rudder_Diamond", "Rudder_Diamond_Split_Top",
    "Rudder_Diamond_Split_Bot", "Rudder_Diamond_Split_Top_NoLine", "Rudder_Diamond_Split_Bot_NoLine",
    "Wheel_Star", "Wheel_Shape", "Bot_Sail_SideRect_1", "Bot_Sail_SideRect_2", "Bot_Sail_SideRect_3",
    "Bot_Sail_SideRect_4", "Bot_Sail_UpRect_1", "Bot_Sail_UpRect_2", "Bot_Sail_UpRect_3", "Bot_Sail_UpRect_4",
    "Bot_Sail_SideRect_1_NoLine", "Bot_Sail_SideRect_2_NoLine", "Bot_Sail_SideRect_3_NoLine",
    "Bot_Sail_SideRect_4_NoLine", "Bot_Sail_UpRect_1_NoLine", "Bot_Sail_UpRect_2_NoLine",
    "Bot_Sail_UpRect_3_NoLine", "Bot_Sail_UpRect_4_NoLine",
};
// Outline names indexed by group type, which the scene plays as overlay and map sequences; the
// NoLine types 30 to 40 mostly reuse the names of the simple types.
const char* const kGroupTypeNames[] = {
    "TopSail", "LowerSail", "Crowsnest", "PortholeLeft", "PortholeRightHex", "Window_Left", "Flag1", "Flag2",
    "Slide_Oval", "Slide_Shape", "Bell_Shape", "Bell_Triangle", "Bell_Pentagon", "Cannon_Rect", "Cannon_Shape",
    "Stern", "Rudder_Diamond", "Wheel_Star", "Wheel_Shape", "Sail_Split1", "TopSail_TriSplit1",
    "LowerSail_Split1", "LowerSail_Split2", "LowerSail_TriSplit", "LowerSail_QuadSplit1",
    "LowerSail_QuadSplit2", "CrowsnestSplit", "PortholeRightHexSplit", "Window_Left_Split", "Rudder_Split",
    "TopSail", "TopSail", "LowerSail", "LowerSail", "LowerSail", "LowerSail", "LowerSail", "CrowsnestNoLine",
    "PortholeRightHex", "Window_Left", "Rudder_Diamond",
};
// Finished-part names indexed by group number, played as each group's map sequence.
const char* const kGroupNames[] = {
    "Sail", "SailLower", "PortholeRightGroup", "CrowsnestGroup", "WindowLeft", "PortholeLeftGroup", "Flag",
    "Slide", "Bell", "Cannon", "Rudder", "SternGroup", "Wheel",
};
// Sound clip per group number, index-aligned with kGroupNames; the scene plays it when that
// group's puzzle is solved.
const char* const kGroupSounds[] = {
    "SFX_SailBillows", "SFX_SailBillows", "SFX_PortholeOpenClose", "SFX_CrowsnestSpin", "SFX_GlassGlint",
    "SFX_PortholeOpenClose", "SFX_FlagFlaps", "SFX_SlideBalls", "SFX_VessaHappyBell", "SFX_WaterCannon",
    "SFX_RudderMove", "SFX_SternFlip", "SFX_ShipwheelSpin",
};
// Layout N serves group type N; each pair gives the piece type that an area accepts. Example:
// kLayout23 pairs piece 4 ("Bot_Sail_Tri_Left") with area 10 ("Bot_Sail_Tri_Left"), piece 6 with
// area 11 and piece 5 with area 12.
const A4Layout::Pair kLayout0[] = {{39, 0}};
const A4Layout::Pair kLayout1[] = {{0, 1}};
const A4Layout::Pair kLayout2[] = {{17, 44}};
const A4Layout::Pair kLayout3[] = {{2, 6}};
const A4Layout::Pair kLayout4[] = {{30, 40}};
const A4Layout::Pair kLayout5[] = {{3, 7}};
const A4Layout::Pair kLayout6[] = {{28, 38}};
const A4Layout::Pair kLayout7[] = {{27, 37}};
const A4Layout::Pair kLayout8[] = {{29, 39}};
const A4Layout::Pair kLayout9[] = {{35, 51}};
const A4Layout::Pair kLayout10[] = {{31, 41}};
const A4Layout::Pair kLayout11[] = {{19, 42}};
const A4Layout::Pair kLayout12[] = {{16, 43}};
const A4Layout::Pair kLayout13[] = {{34, 49}};
const A4Layout::Pair kLayout14[] = {{24, 50}};
const A4Layout::Pair kLayout15[] = {{20, 52}};
const A4Layout::Pair kLayout16[] = {{21, 53}};
const A4Layout::Pair kLayout17[] = {{18, 58}};
const A4Layout::Pair kLayout18[] = {{36, 59}};
// A split layout and its NoLine twin take the same pieces into different areas: kLayout19 puts
// pieces 7 and 8 into areas 13 and 14, and kLayout30 puts them into areas 27 and 28, the "_NoLine"
// names.
const A4Layout::Pair kLayout19[] = {{7, 13}, {8, 14}};
// Two areas may accept the same piece type; here both areas take piece 1, so either copy fits
// either area.
const A4Layout::Pair kLayout21[] = {{1, 2}, {1, 3}};
const A4Layout::Pair kLayout22[] = {{9, 18}, {10, 19}};
const A4Layout::Pair kLayout23[] = {{4, 10}, {6, 11}, {5, 12}};
const A4Layout::Pair kLayout24[] = {{37, 60}, {37, 61}, {37, 62}, {37, 63}};
const A4Layout::Pair kLayout25[] = {{38, 64}, {38, 65}, {38, 66}, {38, 67}};
const A4Layout::Pair kLayout26[] = {{32, 45}, {33, 46}};
const A4Layout::Pair kLayout27[] = {{25, 20}, {26, 21}};
const A4Layout::Pair kLayout28[] = {{14, 8}, {15, 9}};
const A4Layout::Pair kLayout29[] = {{23, 55}, {22, 54}};
const A4Layout::Pair kLayout30[] = {{7, 27}, {8, 28}};
const A4Layout::Pair kLayout32[] = {{1, 4}, {1, 5}};
const A4Layout::Pair kLayout33[] = {{9, 32}, {10, 33}};
const A4Layout::Pair kLayout34[] = {{4, 24}, {6, 25}, {5, 26}};
const A4Layout::Pair kLayout35[] = {{37, 68}, {37, 69}, {37, 70}, {37, 71}};
const A4Layout::Pair kLayout36[] = {{38, 72}, {38, 73}, {38, 74}, {38, 75}};
const A4Layout::Pair kLayout37[] = {{32, 47}, {33, 48}};
const A4Layout::Pair kLayout38[] = {{25, 34}, {26, 35}};
const A4Layout::Pair kLayout39[] = {{14, 22}, {15, 23}};
const A4Layout::Pair kLayout40[] = {{23, 57}, {22, 56}};
// Indexed by group type; entries 20 and 31 have no layout, so a puzzle opened with them creates no
// areas.
const A4Layout kLayouts[] = {
    {kLayout0, 1},
    {kLayout1, 1},
    {kLayout2, 1},
    {kLayout3, 1},
    {kLayout4, 1},
    {kLayout5, 1},
    {kLayout6, 1},
    {kLayout7, 1},
    {kLayout8, 1},
    {kLayout9, 1},
    {kLayout10, 1},
    {kLayout11, 1},
    {kLayout12, 1},
    {kLayout13, 1},
    {kLayout14, 1},
    {kLayout15, 1},
    {kLayout16, 1},
    {kLayout17, 1},
    {kLayout18, 1},
    {kLayout19, 2},
    {nullptr, 0},
    {kLayout21, 2},
    {kLayout22, 2},
    {kLayout23, 3},
    {kLayout24, 4},
    {kLayout25, 4},
    {kLayout26, 2},
    {kLayout27, 2},
    {kLayout28, 2},
    {kLayout29, 2},
    {kLayout30, 2},
    {nullptr, 0},
    {kLayout32, 2},
    {kLayout33, 2},
    {kLayout34, 3},
    {kLayout35, 4},
    {kLayout36, 4},
    {kLayout37, 2},
    {kLayout38, 2},
    {kLayout39, 2},
    {kLayout40, 2},
};
// clang-format on

static_assert(std::size(kPieceNames) == A4Names::kPieceTypeCount, "piece table");
// These asserts keep every table the same length as the enum or count it is indexed by; without
// them a new type would read past a table's end.
static_assert(std::size(kPieceShapeClips) == A4Names::kPieceTypeCount, "clip table");
static_assert(std::size(kAreaNames) == A4Names::kAreaCount, "area table");
static_assert(std::size(kGroupTypeNames) == A4PAGroups::kGroupTypeCount, "group-type table");
static_assert(std::size(kGroupNames) == A4PAGroups::kGroupCount, "group table");
static_assert(std::size(kGroupSounds) == A4PAGroups::kGroupCount, "sound table");
static_assert(std::size(kLayouts) == A4PAGroups::kGroupTypeCount, "layout table");

// Bounds-checked table read: an index at or past N gives an empty string instead of reading
// outside the array.
template <size_t N>
std::string Lookup(const char* const (&table)[N], bv::u32 i)
{
    return i < N ? std::string(table[i]) : std::string();
}

}  // namespace

std::string A4Names::GetNameFromType(bv::u32 type)
{
    // Unlike the other lookups, an unknown piece type still gets a real sequence name, so the
    // scene can always hold some piece sequence.
    return type < kPieceTypeCount ? std::string(kPieceNames[type]) : std::string("Rect");
}

std::string A4Names::GetObjectVoByType(bv::u32 type) { return Lookup(kPieceShapeClips, type); }

std::string A4Names::GetPaName(bv::u32 area) { return Lookup(kAreaNames, area); }

std::string A4Names::GetGroupTypeName(bv::u32 type, bool puzzleMode)
{
    // The open puzzle's overlay shows the split lines the map's group hides.
    if (type == A4PAGroups::CrowsnestSplit_NoLine && puzzleMode)
        return "CrowsnestSplit";
    // Type 37 outside puzzle mode, and every other type, reads straight from the table.
    return Lookup(kGroupTypeNames, type);
}

std::string A4Names::GetGroupName(bv::u32 group) { return Lookup(kGroupNames, group); }

std::string A4Names::GetSFXFromGroupName(bv::u32 group) { return Lookup(kGroupSounds, group); }

A4Layout A4Names::GetLayout(bv::u32 groupType)
{
    // A default layout has a null pair list and count 0, so callers looping up to count do
    // nothing.
    return groupType < std::size(kLayouts) ? kLayouts[groupType] : A4Layout{nullptr, 0};
}

}  // namespace game
