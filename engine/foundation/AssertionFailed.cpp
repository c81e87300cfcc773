/*
 * Reports a failed Boost assertion both as diagnostic lines and as red overlay text, and pushes
 * the overlay to the screen. It then polls input itself, because the game thread's frame loop is
 * stalled inside the failing call. The loop ends when controller 0 shows the pause bit or when the
 * stylus is held without a break; without an input object the handler returns at once.
 */
#include "engine/foundation/AssertionFailed.h"

// Boost's own declaration, so the compiler holds the two signatures together.
#define BOOST_ENABLE_ASSERT_HANDLER
#include <boost/assert.hpp>

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Input.h"

namespace boost {

namespace {

constexpr bv::u32 kPause = 0x400;
constexpr bv::u32 kPollMs = 17;
constexpr bv::u32 kHoldMs = 2000;

// True when the first touch state of screen 0 is pressed.
bool StylusPressed()
{
    const bv::Screen* screen = bv::ScreenManager::GetMainScreen();
    return screen != nullptr && !screen->m_touchStates.empty() && screen->m_touchStates.front().pressed;
}

}  // namespace

void assertion_failed(char const* expression, char const* function, char const* file, long line)
{
    bv::AutomationPrintf("ERROR: Assertion failed. Please report this message to a programmer.");
    bv::AutomationPrintf("Expression: %s", expression);
    bv::AutomationPrintf("Function: %s", function);
    bv::AutomationPrintf("File: %s", file);
    bv::AutomationPrintf("Line: %ld", line);
    bv::AutomationPrintf("Press pause button or hold screen for 2 seconds to continue...");

    bv::DebugOverlay* overlay = bv::DebugOverlay::sm_pInstance;
    if (overlay != nullptr) {
        const bv::Vector3 red(bv::Fixed(1), bv::Fixed(0), bv::Fixed(0));
        overlay->AddString(false, red, "ERROR: Assertion failed. Please report this message to a programmer.");
        overlay->AddString(false, red, "Expression: %s", expression);
        overlay->AddString(false, red, "Function: %s", function);
        overlay->AddString(false, red, "File: %s", file);
        overlay->AddString(false, red, "Line: %ld", line);
        overlay->AddString(false, red, "Press pause button or hold screen for 2 seconds to continue...");
        overlay->Draw();
    }
    // The overlay draws into the back buffer. Swapping makes it visible, since no frame is
    // presented while the handler blocks.
    if (bv::ScreenManager::Get() != nullptr)
        bv::ScreenManager::Get()->SwapBuffers(0);

    bv::Input* input = bv::Input::s_pInput;
    const bv::GameHost* host = bv::GameHost::s_pGameHost;
    // Without input nobody could continue: return rather than hang for ever.
    if (input == nullptr)
        return;
    // Counts polls, not measured time.
    bv::u32 held = 0;
    for (;;) {
        // While the game thread waits here, nothing else refreshes controller or touch state, so
        // each poll updates input first.
        input->Update(0);
        bv::Controller* controller = input->GetController(0);
        if (controller != nullptr && (controller->triggered & kPause) != 0)
            return;
        if (StylusPressed()) {
            held += kPollMs;
            if (held > kHoldMs)
                return;
        } else {
            // Any release restarts the count: 117 polls held (1989) followed by one release needs
            // another full 118.
            held = 0;
        }
        // Without a host the loop polls back to back, so held grows per poll rather than per 17
        // ms.
        if (host != nullptr)
            host->Sleep(kPollMs);
    }
}

}  // namespace boost
