#pragma once
// The platform's event service: one process-wide list of registered listeners.
// Touch delivery goes through it; the stand-in's control interface posts the
// messages (device/DeviceControl.h).

#include "device/IEventListener.h"

#include <cstdint>

namespace Quorvale {
namespace Oskil {

typedef int32_t tErrType;
typedef uint32_t tEventRegistrationFlags;

class CEventMPI {
public:
    CEventMPI();
    ~CEventMPI();
    CEventMPI(const CEventMPI&) = delete;
    CEventMPI& operator=(const CEventMPI&) = delete;

    /// Appends the listener; flags 0 is the only kind of registration there is.
    /// Registering a listener twice keeps one entry. Returns 0.
    tErrType RegisterEventListener(const IEventListener* listener, tEventRegistrationFlags flags = 0) const;
    /// Removes the listener; one that is not registered is ignored. Returns 0.
    tErrType UnregisterEventListener(const IEventListener* listener) const;
    /// Tells every registered listener in registration order. A listener may
    /// register or unregister listeners while being told: the walk runs over a
    /// copy, and one that left before its turn is skipped.
    tErrType PostEvent(const IEventMessage& msg) const;
};

}  // namespace Oskil
}  // namespace Quorvale
