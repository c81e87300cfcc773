#pragma once
// A message the platform's event service hands to its listeners. Each service
// derives its own message type; a listener tells them apart by the event type
// or by a cast to the derived type.

#include <cstdint>

namespace Quorvale {
namespace Oskil {

typedef uint32_t tEventType;

class IEventMessage {
public:
    explicit IEventMessage(tEventType type) : type_(type) {}
    virtual ~IEventMessage() {}

    tEventType GetEventType() const { return type_; }

private:
    tEventType type_;
};

}  // namespace Oskil
}  // namespace Quorvale
