/*
 * Numbers the forty tangram piece types, 0 through 39 with no gaps, that pieces carry and drop
 * areas accept.
 */
#pragma once
// Tangram piece types; each value's sequence name is the enumerator's name.

#include "engine/foundation/Types.h"

namespace game {
namespace A4Types {

// Backed by bv::u32; no count enumerator follows the list, so Top_Sail_Trap is the highest valid
// value.
enum A4Type : bv::u32 {
    // PlaceableArea starts every area accepting Rect, so zero is also the default accepted type.
    Rect = 0,
    HalfRect = 1,
    Circle = 2,
    Square = 3,
    Bot_Sail_Tri_Left = 4,
    Bot_Sail_Tri_Right = 5,
    Bot_Sail_Tri_Mid = 6,
    Top_Sail_Trap_Top = 7,
    Top_Sail_Trap_Bot = 8,
    Bot_Sail_Split_Left = 9,
    Bot_Sail_Split_Right = 10,
    Top_Sail_Tri_Mid = 11,
    Top_Sail_Tri_Right = 12,
    Top_Sail_Tri_Left = 13,
    Window_Split_Left = 14,
    Window_Split_Right = 15,
    Bell_Pentagon = 16,
    Crowsnest_Shape = 17,
    Wheel_Star = 18,
    Bell_Triangle = 19,
    Stern_Oval = 20,
    Rudder_Diamond = 21,
    Rudder_Diamond_Top_Tri = 22,
    Rudder_Diamond_Bot_Tri = 23,
    Cannon_Shape = 24,
    Porthole_Hex_Left = 25,
    Porthole_Hex_Right = 26,
    Flag_Shape = 27,
    Flag_Triangle = 28,
    Slide_Oval = 29,
    Porthole_Hex = 30,
    Bell_Shape = 31,
    Crowsnest_Left_Split = 32,
    Crowsnest_Right_Split = 33,
    Cannon_Rect = 34,
    Slide_Shape = 35,
    Wheel_Shape = 36,
    Bot_Sail_SideRect = 37,
    Bot_Sail_UpRect = 38,
    Top_Sail_Trap = 39,
};

}  // namespace A4Types
}  // namespace game
