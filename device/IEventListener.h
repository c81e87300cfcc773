#pragma once
// Receiver of platform event messages. A listener registered with the event
// service (CEventMPI) is told of every message posted there; it ignores the
// types it does not know.

#include "device/IEventMessage.h"

#include <cstdint>

namespace Quorvale {
namespace Oskil {

typedef int32_t tEventStatus;
enum : tEventStatus { kEventStatusOK = 0 };

class IEventListener {
public:
    virtual ~IEventListener() {}
    /// Called on the thread that posts the message.
    virtual tEventStatus Notify(const IEventMessage& msg) = 0;
};

}  // namespace Oskil
}  // namespace Quorvale
