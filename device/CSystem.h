#pragma once
// Title services: who is playing, in which locale, and whether developer
// cheats are on. Built on the stack wherever a question comes up (every frame
// for the cheats flag), so construction costs nothing and allocates nothing.
// The answers are set through device/DeviceControl.h.

#include "device/SystemTypes.h"

#include <glibmm/ustring.h>

namespace ZKP {

class CSystem {
public:
    CSystem() = default;
    ~CSystem() = default;
    CSystem(const CSystem&) = delete;
    CSystem& operator=(const CSystem&) = delete;

    tPlayerID GetCurrentPlayerID() const;
    /// Locale tag such as "en-us" or "en-gb".
    Glib::ustring GetLocale() const;
    /// Developer mode.
    bool AreCheatsEnabled() const;
};

}  // namespace ZKP
