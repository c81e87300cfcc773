#pragma once
// The yes-or-no exit question, a menu window embedded in the scene manager.
// Nothing in the title opens it.

#include "engine/foundation/Types.h"
#include "framework/Menu.h"

namespace game {

class GameExitPopUp : public bvfw::Menu {
public:
    GameExitPopUp() : bvfw::Menu(nullptr, nullptr) {}
    /// Sets the question for the kind: 1 leave, 31 main menu, 32 picker.
    void ExitPrompt(bv::u32) {}
};

}  // namespace game
