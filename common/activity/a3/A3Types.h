#pragma once
// What a bubble of the bubble-popping activity looks like: its content, its
// size and its colour or pattern. Stored as 32-bit values.

#include "engine/foundation/Types.h"

namespace game {
namespace A3Types {

/// Content; the content animation's sequence has the enumerator's name. The
/// values 1, 6 and 33 lie between the groups and are never produced.
enum A3Type : bv::u32 {
    Blank = 0,
    Dot1 = 2,
    Dot2 = 3,
    Dot3 = 4,
    Dot4 = 5,
    Letter1 = 7,
    Letter2 = 8,
    Letter3 = 9,
    Letter4 = 10,
    Letter5 = 11,
    Letter6 = 12,
    Letter7 = 13,
    Letter8 = 14,
    Letter9 = 15,
    Letter10 = 16,
    Letter11 = 17,
    Letter12 = 18,
    Letter13 = 19,
    Letter14 = 20,
    Letter15 = 21,
    Letter16 = 22,
    Letter17 = 23,
    Letter18 = 24,
    Letter19 = 25,
    Letter20 = 26,
    Letter21 = 27,
    Letter22 = 28,
    Letter23 = 29,
    Letter24 = 30,
    Letter25 = 31,
    Letter26 = 32,
    Number1 = 34,
    Number2 = 35,
    Number3 = 36,
    Number4 = 37,
    Number5 = 38,
    Number6 = 39,
    Number7 = 40,
    Number8 = 41,
    Number9 = 42,
    Number10 = 43,
    Number11 = 44,
    Number12 = 45,
    Number13 = 46,
    Number14 = 47,
    Number15 = 48,
    Number16 = 49,
    Number17 = 50,
    Number18 = 51,
    Number19 = 52,
    Number20 = 53,
};

/// 0 (smallest) to 4 (largest).
enum A3Size : bv::u32 {
    Size0 = 0,
    Size1 = 1,
    Size2 = 2,
    Size3 = 3,
    Size4 = 4,
};

/// The plain colours, then the patterns; the background animation sets are
/// named after them.
enum A3Colour : bv::u32 {
    Red = 0,
    Blue = 1,
    Green = 2,
    Pattern_1 = 3,
    Pattern_2 = 4,
    Pattern_3 = 5,
    Pattern_4 = 6,
    Pattern_5 = 7,
    Pattern_6 = 8,
    Pattern_7 = 9,
    Pattern_8 = 10,
    Pattern_9 = 11,
    Pattern_10 = 12,
};

}  // namespace A3Types
}  // namespace game
