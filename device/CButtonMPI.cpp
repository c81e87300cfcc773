/*
 * Keeps one button record that the control functions change and every CButtonMPI returns as a
 * copy.
 */
#include "device/CButtonMPI.h"

#include "device/DeviceControl.h"

namespace {

using Quorvale::Oskil::tButtonData2;

tButtonData2& TheButtons()
{
    static tButtonData2 buttons = {0, 0, 0, 0};
    return buttons;
}

}  // namespace

namespace device {

void ResetButtons()
{
    TheButtons() = tButtonData2{0, 0, 0, 0};
}

void SetButtons(uint32_t bits)
{
    tButtonData2& b = TheButtons();
    // Bits outside the twelve buttons are dropped, and an unchanged state returns early, so the
    // transition and time keep describing the last real change.
    bits &= Quorvale::Oskil::kButtonAll;
    if (bits == b.buttonState)
        return;
    const uint32_t ms = ClockNow();
    // XOR marks the changed bits: state 0x011 becoming 0x010 gives transition 0x001.
    b.buttonTransition = bits ^ b.buttonState;
    b.buttonState = bits;
    b.timeSec = ms / 1000u;
    // For example, 12345 ms gives 12 seconds and 345000 microseconds.
    b.timeUSec = (ms % 1000u) * 1000u;
}

void PressButtons(uint32_t bits)
{
    SetButtons(TheButtons().buttonState | bits);
}

void ReleaseButtons(uint32_t bits)
{
    SetButtons(TheButtons().buttonState & ~bits);
}

uint32_t GetButtons()
{
    return TheButtons().buttonState;
}

}  // namespace device

namespace Quorvale {
namespace Oskil {

CButtonMPI::CButtonMPI() = default;
CButtonMPI::~CButtonMPI() = default;

tButtonData2 CButtonMPI::GetButtonState2() const
{
    return TheButtons();
}

}  // namespace Oskil
}  // namespace Quorvale
