// Platform side of input: the touch queue's registration, the button read, the
// touch read and the drain on resume.

#include "engine/platform/Input_pf.h"

#include "engine/foundation/GameHost.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Input.h"

#include "device/CEventMPI.h"

namespace bv {

namespace {

using Quorvale::Oskil::tTouchData;
using Quorvale::Oskil::tTouchQueue;

// Double tap: a release within this many ms of the previous one.
constexpr u32 kDoubleTapMs = 499;

}  // namespace

Input_pf::Input_pf() : m_lastRelease(0)
{
    Quorvale::Oskil::CEventMPI().RegisterEventListener(&m_touchQueue, 0);
}

Input_pf::~Input_pf()
{
    Quorvale::Oskil::CEventMPI().UnregisterEventListener(&m_touchQueue);
}

void Input_pf::Suspend() {}

void Input_pf::Resume()
{
    tTouchQueue& queue = *m_touchQueue.GetQueue();
    Screen* screen = ScreenManager::GetMainScreen();
    for (const tTouchData& event : queue) {
        if (m_touchRecord.pressed && event.pressure == 0) {
            // A release at the last known position; the record is now up, so
            // later releases in the queue are dropped like everything else.
            m_touchRecord.pressed = false;
            if (screen != nullptr)
                screen->UpdateTouchState(m_touchRecord);
        }
    }
    queue.clear();
}

void Input::ProcessButtonQueue()
{
    m_buttonState.buttons = m_buttonService.GetButtonState2().buttonState;
}

void Input::ProcessTouchQueue()
{
    tTouchQueue& queue = *m_touchQueue.GetQueue();
    Screen* screen = ScreenManager::GetMainScreen();
    if (screen == nullptr) {
        // No display to touch: the events have nowhere to go.
        queue.clear();
        return;
    }

    if (queue.empty()) {
        // An edge lasts one frame: a press that gets no further event is
        // released now, and a release gives way to an idle state.
        if (!screen->m_touchStates.empty()) {
            const Screen::MultiTouchState& first = screen->m_touchStates.front();
            if (first.triggered || first.released) {
                m_touchRecord.pressure = Fixed();
                m_touchRecord.pressed = false;
                screen->UpdateTouchState(m_touchRecord);
            }
        }
        return;
    }

    const Fixed halfW = Fixed(screen->GetDeviceWidth() / 2);
    const Fixed halfH = Fixed(screen->GetDeviceHeight() / 2);
    const Fixed half = Fixed::FromRaw(0x8000);
    const bool wasPressed = m_touchRecord.pressed;

    size_t consumed = 0;
    while (consumed < queue.size()) {
        const tTouchData& event = queue[consumed++];
        const s16 x = s16(event.x);
        const s16 y = s16(event.y);
        m_touchRecord.rawX = x;
        m_touchRecord.rawY = y;
        m_touchRecord.normalizedX = (Fixed(x) + half - halfW) / halfW;
        m_touchRecord.normalizedY = (halfH - Fixed(y) - half) / halfH;
        m_touchRecord.pressed = event.pressure != 0;
        // Raw 0-100 to 0-1.0; worked in 32 bits so any u16 stays in range.
        m_touchRecord.pressure = Fixed::FromRaw(s32((u32(event.pressure) << 16) / 100u));
        m_touchRecord.eventWord0 = event.timeSec;
        m_touchRecord.eventWord1 = event.timeUSec;

        m_touchRecord.tapCount = 1;
        if (!m_touchRecord.pressed) {
            const u32 now = GameHost::HostMilliseconds();
            // The last release starts at 0, so a first release within 499 ms
            // of the clock's start counts as a double tap too; kept as the
            // device behaved.
            if (now - m_lastRelease <= kDoubleTapMs)
                m_touchRecord.tapCount = 2;
            m_lastRelease = now;
        }

        m_touchRecord.touchId = 0;
        screen->UpdateTouchState(m_touchRecord);
        if (m_touchRecord.pressed != wasPressed)
            break;
    }
    // Erasing the front keeps the capacity: no allocation in steady state.
    queue.erase(queue.begin(), queue.begin() + ptrdiff_t(consumed));
}

}  // namespace bv
