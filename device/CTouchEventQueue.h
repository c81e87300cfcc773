#pragma once
// The platform's touch-event queue. Registered with the event service
// (CEventMPI), it appends every touch sample the driver posts; its owner reads
// and consumes the queue from the front, oldest first, on the game thread.
//
// Like the real driver, a registered queue keeps receiving samples while the
// stylus is held: a read that finds nothing new since the previous read gets
// one sample at the stylus's current position.

#include "device/IEventListener.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvale {
namespace Oskil {

/// One touch sample, 16 bytes as the driver stores it (little-endian).
struct tTouchData {
    uint16_t pressure;  ///< 0: stylus up; otherwise down (100 is full pressure)
    uint16_t x;         ///< device pixels, read as signed 16-bit
    uint16_t y;         ///< device pixels, read as signed 16-bit
    uint16_t reserved;
    uint32_t timeSec;   ///< sample time: clock seconds
    uint32_t timeUSec;  ///< and microseconds within the second
};
static_assert(sizeof(tTouchData) == 16, "the driver's touch event is 16 bytes");
static_assert(offsetof(tTouchData, pressure) == 0, "touch event layout");
static_assert(offsetof(tTouchData, x) == 2, "touch event layout");
static_assert(offsetof(tTouchData, y) == 4, "touch event layout");
static_assert(offsetof(tTouchData, reserved) == 6, "touch event layout");
static_assert(offsetof(tTouchData, timeSec) == 8, "touch event layout");
static_assert(offsetof(tTouchData, timeUSec) == 12, "touch event layout");

typedef std::vector<tTouchData> tTouchQueue;

class CTouchEventQueue : public IEventListener {
public:
    CTouchEventQueue();
    ~CTouchEventQueue() override;
    CTouchEventQueue(const CTouchEventQueue&) = delete;
    CTouchEventQueue& operator=(const CTouchEventQueue&) = delete;

    /// Appends touch messages; every other message is ignored.
    tEventStatus Notify(const IEventMessage& msg) override;

    /// The queue, oldest first. The caller removes what it consumed from the
    /// front. The pointer stays valid as long as this object.
    tTouchQueue* GetQueue();

private:
    tTouchQueue queue_;
    bool receivedSinceRead_ = false;
};

}  // namespace Oskil
}  // namespace Quorvale
