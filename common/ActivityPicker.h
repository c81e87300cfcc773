#pragma once
// Menu M2: a board from which the child starts any activity outside the
// story. The chosen button's id (1 to 5, 7, 8; 9 the back button) ends the
// scene with "done" and the scene manager turns it into the next scene; B
// and Home leave at once. Which activities are enabled is worked out anew on
// each build from "Unlock All Games" and the scenes played. Game thread only.

#include "common/M2Dialogue.h"
#include "common/M2Sfx.h"
#include "common/MenuButton.h"
#include "framework/Menu.h"

#include <memory>

namespace game {

class ActivityPicker : public bvfw::Menu {
public:
    static constexpr bv::u32 kBackId = 9;
    static constexpr int kButtonCount = 8;

    /// Both strings are ignored.
    ActivityPicker(const char* unused1, const char* unused2);
    ~ActivityPicker() override;

    void Update(bv::u32 ms) override;
    bool HandleInput() override;
    /// Ends the scene with "done" once the queued sounds have played.
    void Activate() override;
    /// Empties the script.
    void Invalid(bvfw::Button* button) override;
    /// Ends the scene at once with "leave".
    void Back() override;

    bvfw::Button* GetButton(int index) const { return m_Buttons[index]->Get(); }

private:
    M2Dialogue m_Dialogue;
    M2Sfx m_Sfx;
    std::unique_ptr<MenuButton> m_Buttons[kButtonCount];
};

}  // namespace game
