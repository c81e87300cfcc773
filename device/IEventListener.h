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
    /// A listener for every event type.
    IEventListener() : types_(nullptr), typeCount_(0) {}
    /// A listener for the given types (not copied: static lists). A type whose
    /// low 16 bits are all set stands for every type of its group (the bits above).
    IEventListener(const tEventType* types, uint32_t count) : types_(types), typeCount_(count) {}
    virtual ~IEventListener() {}
    /// Called on the thread that posts the message.
    virtual tEventStatus Notify(const IEventMessage& msg) = 0;

    /// Whether the listener registered for messages of this type. Services that
    /// honour the registration (audio) ask before they post.
    bool HandlesEvent(tEventType type) const
    {
        if (types_ == nullptr)
            return true;
        for (uint32_t i = 0; i < typeCount_; ++i) {
            const tEventType t = types_[i];
            if (t == type || ((t & 0xFFFFu) == 0xFFFFu && (t >> 16) == (type >> 16)))
                return true;
        }
        return false;
    }

private:
    const tEventType* types_;
    uint32_t typeCount_;
};

}  // namespace Oskil
}  // namespace Quorvale
