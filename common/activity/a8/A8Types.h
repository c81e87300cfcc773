#pragma once
// What the counting activity lays on its treasure pile.

namespace game {

namespace A8Types {

enum A8Type {
    Dubloon = 0,
    Gem0 = 1,
    Gem1 = 2,
    Gem2 = 3,
    Gem3 = 4,
    Gem4 = 5,
};

}  // namespace A8Types

}  // namespace game
