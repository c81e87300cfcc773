#pragma once
// The yes-or-no window that asks whether to leave: a question caption chosen
// by the kind of exit (1 leave the title, 31 back to the main menu, 32 back
// to the activity picker), a Yes and a No button. Yes hands the device back
// to the system for kind 1, else ends the scene with exit reason 0 and
// closes the pop-up; No resumes the paused scene and closes the pop-up. The
// answer's click plays to its end before the step it announces.
//
// The game scene manager owns one. Whoever opens it pauses the scene first,
// calls ExitPrompt, then opens it through the window manager. The question
// is not spoken. Game thread only.

#include "common/ExitPopUpDialogue.h"
#include "engine/foundation/Types.h"
#include "framework/Menu.h"

#include <memory>

namespace bv {
class Sound;
class TileAnimData;
}  // namespace bv

namespace bvfw {
class Button;
}

namespace game {

class GameExitPopUp : public bvfw::Menu {
public:
    static constexpr bv::u32 kYesId = 1;
    static constexpr bv::u32 kNoId = 2;
    static constexpr bv::u32 kLeaveTitle = 1;
    static constexpr bv::u32 kToMainMenu = 31;
    static constexpr bv::u32 kToActivityPicker = 32;

    static constexpr const char* kBackground = "ExitPopUp";
    static constexpr const char* kCaptionAnimation = "ExitPopUpText";
    static constexpr const char* kYesAnimation = "YesButton";
    static constexpr const char* kNoAnimation = "NoButton";
    static constexpr const char* kSelectClick = "h_OROM_MenuSelectSfx_6";
    static constexpr const char* kDefaultClick = "h_OROM_DefaultClickSfx_6";
    static constexpr const char* kBackClick = "h_OROM_BackSfx_6";

    /// Builds the buttons and the caption on the background's points; left
    /// closed, nothing selected, no question set.
    GameExitPopUp();
    ~GameExitPopUp() override;

    /// Stores the kind and shows its question ("Exit", "Main", "Activity");
    /// any other kind keeps the caption as it was.
    void ExitPrompt(bv::u32 kind);

    /// Input unlocked, both buttons "Active", then the window opens.
    void Open() override;
    /// True when the pop-up took the input (always while locked).
    bool HandleInput() override;
    /// Acts on the selected button and locks the input: the answer is given
    /// once per opening.
    void Activate() override;

    bv::u32 GetExitKind() const { return m_exitKind; }

protected:
    ExitPopUpDialogue m_dialogue;
    /// Owned; nothing here makes one, Activate drops one it finds.
    bv::Sound* m_pPromptVoice;
    bv::u32 m_exitKind;
    std::unique_ptr<bv::TileAnimData> m_pCaptionData;
    std::unique_ptr<bv::TileAnimation> m_pCaption;
    std::unique_ptr<bv::TileAnimData> m_pYesData;
    std::unique_ptr<bvfw::Button> m_pYes;
    std::unique_ptr<bv::TileAnimData> m_pNoData;
    std::unique_ptr<bvfw::Button> m_pNo;

private:
    /// Appends the step that closes this pop-up through the window manager.
    void QueueClose();
};

}  // namespace game
