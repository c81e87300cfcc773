#pragma once
// The treasure-hunt maps, numbered as the map puzzle stores them.

namespace game {
namespace A5S2BackgroundScenes {

enum A5S2BGScenes {
    ShipwreckBeach = 1,
    VellmoorJungle = 2,
    Vellcrest = 3,
};

}  // namespace A5S2BackgroundScenes
}  // namespace game
