/*
 * Maps each frame's platform bits through the button map into output masks, rerouting the D-pad
 * and shoulders by screen 0's orientation, and derives triggered, released and held by comparing
 * this frame with the last. SetButtonState and GetButtonState save and restore the masks as one
 * 64-bit word.
 */
#include "engine/input/Controller.h"

#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

namespace bv {

namespace {

// For each orientation, the map entry that right, left, up, down, the right
// shoulder and the left shoulder feed. Upside down also swaps the shoulders.
constexpr u8 kTurnedEntry[4][6] = {
    {ButtonMap::eRight, ButtonMap::eLeft, ButtonMap::eUp, ButtonMap::eDown, ButtonMap::eRightShoulder, ButtonMap::eLeftShoulder},
    {ButtonMap::eUp, ButtonMap::eDown, ButtonMap::eLeft, ButtonMap::eRight, ButtonMap::eRightShoulder, ButtonMap::eLeftShoulder},
    {ButtonMap::eDown, ButtonMap::eUp, ButtonMap::eRight, ButtonMap::eLeft, ButtonMap::eRightShoulder, ButtonMap::eLeftShoulder},
    {ButtonMap::eLeft, ButtonMap::eRight, ButtonMap::eDown, ButtonMap::eUp, ButtonMap::eLeftShoulder, ButtonMap::eRightShoulder},
};

// Platform buttons in the column order of kTurnedEntry: on orientation 1, Right (column 0) feeds
// entry eUp, so with the normal map it yields 0x001.
constexpr u32 kTurnedButton[6] = {
    Button::eRight, Button::eLeft, Button::eUp, Button::eDown, Button::eRightShoulder, Button::eLeftShoulder,
};

// 0 when there is no screen 0.
u32 ScreenOrientation()
{
    const Screen* screen = ScreenManager::GetMainScreen();
    return screen != nullptr ? screen->m_orientation : 0;
}

}  // namespace

// Clear sets the input mask to all ones, which the initializer's 0 would not; SetButtonMap then
// clears again. Virtual calls made here run Controller's own versions, even for a derived object.
Controller::Controller() : current(0), previous(0), triggered(0), released(0), held(0), inputMask(0), buttonMap(ButtonMapNull)
{
    Clear();
    SetButtonMap(ButtonMapNormal);
}

Controller::~Controller() = default;

void Controller::Clear()
{
    inputMask = 0xFFFFFFFFu;
    current = 0;
    previous = 0;
    triggered = 0;
    released = 0;
    held = 0;
}

void Controller::Update(ControllerState& state)
{
    UpdateButtons(state.buttons, true);
}

void Controller::SetButtonMap(ButtonMap map)
{
    buttonMap = map;
    Clear();
}

void Controller::SetButtonState(u64 packed)
{
    current = u32(packed >> 48) & 0xFFFFu;
    previous = u32(packed >> 32) & 0xFFFFu;
    triggered = u32(packed >> 16) & 0xFFFFu;
    released = u32(packed) & 0xFFFFu;
    // held is not in the packed word, so it is rebuilt: 0x0010000000100000 gives current 0x10,
    // previous 0, triggered 0x10, released 0 and held 0.
    held = current & previous;
}

u64 Controller::GetButtonState() const
{
    return (u64(current & 0xFFFFu) << 48) | (u64(previous & 0xFFFFu) << 32) | (u64(triggered & 0xFFFFu) << 16) |
           u64(released & 0xFFFFu);
}

u32 Controller::GetTriggeredButtons(u32 mask)
{
    return triggered & mask;
}

u32 Controller::GetHeldButtons(u32 mask)
{
    return held & mask;
}

u32 Controller::GetReleasedButtons(u32 mask)
{
    return released & mask;
}

void Controller::UpdateButtons(u32 bits, bool turn)
{
    const u32 m = bits & inputMask;
    previous = current;
    current = 0;

    // A, B, Hint and Menu keep their meaning in every orientation: only the
    // D-pad and the shoulders follow the screen.
    for (u32 e = ButtonMap::eA; e <= ButtonMap::eMenu; ++e)
        if (m & kButtonMapEntryButton[e])
            current |= buttonMap.entries[e];

    // Without turning the orientation is 0, whose row maps each button to its own entry; an
    // orientation above 3 also falls back to 0, so the row index stays in range.
    u32 orientation = turn ? ScreenOrientation() : 0;
    if (orientation > 3)
        orientation = 0;
    for (u32 i = 0; i < 6; ++i)
        if (m & kTurnedButton[i])
            current |= buttonMap.entries[kTurnedEntry[orientation][i]];

    if (m & Button::ePause)
        current |= buttonMap.entries[ButtonMap::ePause];
    if (m & Button::eTwelfth)
        current |= buttonMap.entries[ButtonMap::eTwelfth];

    // For previous 0x010 and current 0x030: triggered 0x020, released 0, held 0x010.
    triggered = current & ~previous;
    released = previous & ~current;
    held = current & previous;
}

}  // namespace bv
