/*
 * Builds a two-button menu over M5_Background that speaks a prompt on opening and turns the chosen
 * answer into a scene end. HandleInput maps A, B or a touch onto Select followed by Activate.
 * Activate empties the script and queues the select sound, then the DoneSceneSeqItem, so the scene
 * ends only after that sound.
 */
#include "common/PlayAgain.h"

#include "common/DoneSceneSeqItem.h"
#include "common/ClipSound.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Button.h"
#include "engine/input/Input.h"

namespace game {

PlayAgain::PlayAgain(const char*, const char*)
    : bvfw::Menu(nullptr, "M5_Background"),
      m_Prompt("CANA0078"),
      m_Yes("YesButton", "YesButton", *m_pBackground, m_engine, bv::Fixed(10), kYesId, true),
      m_No("NoButton", "NoButton", *m_pBackground, m_engine, bv::Fixed(10), kNoId, true)
{
    // Yes is added first and No second; in each call, all six remaining arguments name the other
    // button.
    bvfw::Button* yes = m_Yes.Get();
    bvfw::Button* no = m_No.Get();
    AddButton(yes, no, no, no, no, no, no);
    AddButton(no, yes, yes, yes, yes, yes, yes);
}

PlayAgain::~PlayAgain() = default;

void PlayAgain::Open()
{
    bv::Window::Open();
    // The prompt effect is queued ahead of the spoken prompt, so the voice follows it.
    ClipSound::Queue(m_sequencer, "h_OROM_PromptSfx_6", 8, false);
    ClipSound::Queue(m_sequencer, m_Prompt.c_str(), 1, false);
}

bool PlayAgain::HandleInput()
{
    if (m_bInputLocked)
        return true;
    bv::u32 pressed = 0;
    if (bv::Input::s_pInput != nullptr) {
        if (bv::Controller* controller = bv::Input::s_pInput->GetController(0))
            pressed = controller->triggered;
    }
    constexpr bv::u32 kClickBits = bv::Button::eHint | bv::Button::eLeftShoulder | bv::Button::eRightShoulder |
                                   bv::Button::eUp | bv::Button::eDown | bv::Button::eLeft | bv::Button::eRight;
    // Checked in this order: A wins over B when both are pressed, and any button wins over a touch
    // in the same frame.
    if ((pressed & bv::Button::eA) != 0) {
        Select(m_Yes.Get());
        Activate();
    } else if ((pressed & bv::Button::eB) != 0) {
        Select(m_No.Get());
        Activate();
    } else if ((pressed & kClickBits) != 0) {
        ClipSound::PlayNow("h_OROM_DefaultClickSfx_6", 7);
    } else if (m_pScreen != nullptr && !m_pScreen->m_touchStates.empty() && m_pScreen->m_touchStates.front().triggered) {
        const bv::Vector2 point = m_pScreen->m_touchStates.front().start;
        if (bvfw::Button* button = FindButton(point)) {
            Select(button);
            Activate();
        } else {
            ClipSound::PlayNow("h_OROM_DefaultClickSfx_6", 7);
        }
    }
    return true;
}

void PlayAgain::Activate()
{
    bvfw::Menu::Activate();
    LockInput();
    // Emptying stops a prompt that is still queued, so the exit follows right after the select
    // sound; for example, A selects id 1 and ends with eSameScene.
    m_sequencer.Empty();
    ClipSound::Queue(m_sequencer, "h_OROM_MenuSelectSfx_6", 8, true);
    const bv::u32 id = GetSelectedId();
    if (id == kYesId)
        m_sequencer.AppendItem(new DoneSceneSeqItem(bvfw::ExitReason::eSameScene));
    else if (id == kNoId)
        m_sequencer.AppendItem(new DoneSceneSeqItem(bvfw::ExitReason::eBack));
}

}  // namespace game
