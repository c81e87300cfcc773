#pragma once
// Menu M5: asks whether to play the same scene again. Yes (id 1) ends the
// scene with "same scene", No (id 2) with "back"; the scene manager decides
// where that leads. A and B answer directly; a touch answers with the button
// under it. Game thread only.

#include "common/MenuButton.h"
#include "framework/Menu.h"

#include <string>

namespace game {

class PlayAgain : public bvfw::Menu {
public:
    static constexpr bv::u32 kYesId = 1;
    static constexpr bv::u32 kNoId = 2;

    /// Neither argument is used.
    PlayAgain(const char* unused1, const char* unused2);
    ~PlayAgain() override;

    /// Opens the window, then speaks the prompt.
    void Open() override;
    /// Every input is consumed here; none reaches the base menu's handling.
    bool HandleInput() override;
    /// Locks input, drops the prompt and ends the scene by the selection.
    void Activate() override;

private:
    std::string m_Prompt;
    MenuButton m_Yes;
    MenuButton m_No;
};

}  // namespace game
