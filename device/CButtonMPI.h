#pragma once
// The platform's button service: the state of the tablet's twelve buttons,
// read whenever the title asks. The stand-in's control interface sets the
// state (device/DeviceControl.h).

#include <cstdint>

namespace Quorvale {
namespace Oskil {

/// The button bits of the state word.
enum : uint32_t {
    kButtonUp = 0x001,
    kButtonDown = 0x002,
    kButtonRight = 0x004,
    kButtonLeft = 0x008,
    kButtonA = 0x010,
    kButtonB = 0x020,
    kButtonLeftShoulder = 0x040,
    kButtonRightShoulder = 0x080,
    kButtonMenu = 0x100,  ///< labelled Home on the tablet
    kButtonHint = 0x200,
    kButtonPause = 0x400,
    kButtonTwelfth = 0x800,
    kButtonAll = 0xFFF,
};

/// What GetButtonState2 reports.
struct tButtonData2 {
    uint32_t buttonState;       ///< the bits down now
    uint32_t buttonTransition;  ///< the bits that changed at the last change of state
    uint32_t timeSec;           ///< clock time of that change: seconds
    uint32_t timeUSec;          ///< and microseconds within the second
};

class CButtonMPI {
public:
    CButtonMPI();
    ~CButtonMPI();
    CButtonMPI(const CButtonMPI&) = delete;
    CButtonMPI& operator=(const CButtonMPI&) = delete;

    tButtonData2 GetButtonState2() const;
};

}  // namespace Oskil
}  // namespace Quorvale
