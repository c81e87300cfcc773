#pragma once
// One registered menu button and its neighbours, one per navigation
// direction. Owned by the menu; the buttons are borrowed.

namespace bvfw {

class Button;

/// Navigation directions, in the order of MenuItem::neighbours.
enum eMenuDirection {
    eMenuUp = 0,
    eMenuDown = 1,
    eMenuLeft = 2,
    eMenuRight = 3,
    eMenuLeftShoulder = 4,
    eMenuRightShoulder = 5,
};

struct MenuItem {
    static constexpr int kDirections = 6;

    Button* button;
    /// Indexed by eMenuDirection; a direction without a neighbour names the
    /// button itself.
    Button* neighbours[kDirections];
};

}  // namespace bvfw
