#pragma once
// The tangram ship's thirteen groups and the layouts (group types) each can be
// shown in. Values are fixed: they index the name tables and the puzzle layouts.

#include "engine/foundation/Types.h"

namespace game {
namespace A4PAGroups {

/// Types 0 to 18 are simple (one outline), 19 and above split. 30 to 40 are
/// the outline-free variants of 19 to 29; 20 and 31 are never chosen.
enum A4PAGROUPTYPE : bv::u32 {
    TopSail = 0,
    LowerSail = 1,
    Crowsnest = 2,
    PortholeLeft = 3,
    PortholeRightHex = 4,
    Window_Left = 5,
    Flag1 = 6,
    Flag2 = 7,
    Slide_Oval = 8,
    Slide_Shape = 9,
    Bell_Shape = 10,
    Bell_Triangle = 11,
    Bell_Pentagon = 12,
    Cannon_Rect = 13,
    Cannon_Shape = 14,
    Stern = 15,
    Rudder_Diamond = 16,
    Wheel_Star = 17,
    Wheel_Shape = 18,
    Sail_Split1 = 19,
    TopSail_TriSplit1 = 20,
    LowerSail_Split1 = 21,
    LowerSail_Split2 = 22,
    LowerSail_TriSplit = 23,
    LowerSail_QuadSplit1 = 24,
    LowerSail_QuadSplit2 = 25,
    CrowsnestSplit = 26,
    PortholeRightHexSplit = 27,
    Window_Left_Split = 28,
    Rudder_Split = 29,
    Sail_Split1_NoLine = 30,
    TopSail_TriSplit1_NoLine = 31,
    LowerSail_Split1_NoLine = 32,
    LowerSail_Split2_NoLine = 33,
    LowerSail_TriSplit_NoLine = 34,
    LowerSail_QuadSplit1_NoLine = 35,
    LowerSail_QuadSplit2_NoLine = 36,
    CrowsnestSplit_NoLine = 37,
    PortholeRightHexSplit_NoLine = 38,
    Window_Left_Split_NoLine = 39,
    Rudder_Split_NoLine = 40,
    /// What a group holds before it is given a type.
    NoType = 42,
};

enum A4PAGROUPNAME : bv::u32 {
    Sail = 0,
    SailLower = 1,
    PortholeRightGroup = 2,
    CrowsnestGroup = 3,
    WindowLeft = 4,
    PortholeLeftGroup = 5,
    Flag = 6,
    Slide = 7,
    Bell = 8,
    Cannon = 9,
    Rudder = 10,
    SternGroup = 11,
    Wheel = 12,
};

/// Number of ship groups and of group types (the numbers below each).
const bv::u32 kGroupCount = 13;
const bv::u32 kGroupTypeCount = 41;
/// Types at or below this are simple.
const bv::u32 kLastSimpleType = 18;

}  // namespace A4PAGroups
}  // namespace game
