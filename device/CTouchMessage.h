#pragma once
// The message the touch driver posts for every stylus sample.

#include "device/CTouchEventQueue.h"
#include "device/IEventMessage.h"

namespace Quorvale {
namespace Oskil {

enum : tEventType { kTouchStateChangedEvent = 0x0301 };

class CTouchMessage : public IEventMessage {
public:
    explicit CTouchMessage(const tTouchData& data) : IEventMessage(kTouchStateChangedEvent), data_(data) {}
    const tTouchData& GetTouchData() const { return data_; }

private:
    tTouchData data_;
};

}  // namespace Oskil
}  // namespace Quorvale
