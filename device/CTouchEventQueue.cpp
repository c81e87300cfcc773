#include "device/CTouchEventQueue.h"

#include "device/CEventMPI.h"
#include "device/CTouchMessage.h"
#include "device/DeviceControl.h"

namespace device {

// Defined with the event service.
bool IsEventListenerRegistered(const Quorvale::Oskil::IEventListener* listener);

}  // namespace device

namespace {

using Quorvale::Oskil::tTouchData;

// The stylus as the touch driver sees it. Game thread only: the control calls
// run between frames, on the thread that reads the queues.
struct Stylus {
    bool down = false;
    int16_t x = 0;
    int16_t y = 0;
    uint16_t pressure = 0;
};

Stylus& TheStylus()
{
    static Stylus stylus;
    return stylus;
}

tTouchData MakeSample(uint16_t pressure, int16_t x, int16_t y)
{
    const uint32_t ms = device::ClockNow();
    tTouchData d;
    d.pressure = pressure;
    d.x = uint16_t(x);
    d.y = uint16_t(y);
    d.reserved = 0;
    d.timeSec = ms / 1000u;
    d.timeUSec = (ms % 1000u) * 1000u;
    return d;
}

void Post(const tTouchData& d)
{
    Quorvale::Oskil::CEventMPI events;
    events.PostEvent(Quorvale::Oskil::CTouchMessage(d));
}

}  // namespace

namespace device {

void ResetTouch()
{
    TheStylus() = Stylus();
}

void StylusDown(int16_t x, int16_t y, uint16_t pressure)
{
    Stylus& s = TheStylus();
    s.down = true;
    s.x = x;
    s.y = y;
    // A down sample with pressure 0 would read as a release.
    s.pressure = pressure == 0 ? 1 : pressure;
    Post(MakeSample(s.pressure, x, y));
}

void StylusMove(int16_t x, int16_t y)
{
    Stylus& s = TheStylus();
    if (!s.down)
        return;
    s.x = x;
    s.y = y;
    Post(MakeSample(s.pressure, x, y));
}

void StylusUp()
{
    Stylus& s = TheStylus();
    if (!s.down)
        return;
    s.down = false;
    s.pressure = 0;
    Post(MakeSample(0, s.x, s.y));
}

bool IsStylusDown()
{
    return TheStylus().down;
}

void PostTouchEvent(uint16_t pressure, int16_t x, int16_t y)
{
    Post(MakeSample(pressure, x, y));
}

}  // namespace device

namespace Quorvale {
namespace Oskil {

namespace {
// A stroke rarely queues more than a few samples between two reads; reserving
// keeps the steady-state read and append free of allocation.
constexpr size_t kReservedEvents = 64;
}  // namespace

CTouchEventQueue::CTouchEventQueue()
{
    queue_.reserve(kReservedEvents);
}

CTouchEventQueue::~CTouchEventQueue() = default;

tEventStatus CTouchEventQueue::Notify(const IEventMessage& msg)
{
    if (msg.GetEventType() != kTouchStateChangedEvent)
        return kEventStatusOK;
    const CTouchMessage* touch = dynamic_cast<const CTouchMessage*>(&msg);
    if (touch == nullptr)
        return kEventStatusOK;
    queue_.push_back(touch->GetTouchData());
    receivedSinceRead_ = true;
    return kEventStatusOK;
}

tTouchQueue* CTouchEventQueue::GetQueue()
{
    const Stylus& s = TheStylus();
    if (s.down && !receivedSinceRead_ && device::IsEventListenerRegistered(this))
        queue_.push_back(MakeSample(s.pressure, s.x, s.y));
    receivedSinceRead_ = false;
    return &queue_;
}

}  // namespace Oskil
}  // namespace Quorvale
