#pragma once
// Platform half of bv::Input: the device's touch-event queue and button
// service, the touch record built from the latest touch event and the time of
// the last release. Input_pf.cpp defines every input member that reads the
// platform (construction, the button and touch reads, Resume).
//
// The title's application object calls Suspend and Resume around interruptions.

#include "engine/foundation/Types.h"
#include "engine/graphics/TouchStateData.h"

#include "device/CButtonMPI.h"
#include "device/CTouchEventQueue.h"

namespace bv {

class Input_pf {
public:
    /// Nothing to do: the queue keeps filling and Resume empties it.
    void Suspend();
    /// Empties the whole touch queue. When the record says the stylus is down
    /// and a release is among the dropped events, screen 0 gets one release at
    /// the last known position; every other event is dropped unread.
    void Resume();

protected:
    /// Registers the touch queue with the platform's event service.
    Input_pf();
    /// Unregisters the touch queue, so the platform stops filling it.
    ~Input_pf();
    Input_pf(const Input_pf&) = delete;
    Input_pf& operator=(const Input_pf&) = delete;

    Quorvale::Oskil::CTouchEventQueue m_touchQueue;
    Quorvale::Oskil::CButtonMPI m_buttonService;
    /// Built from the latest touch event; all zero at construction.
    TouchStateData m_touchRecord;
    /// Game host milliseconds of the last touch release; 0 at construction.
    u32 m_lastRelease;
};

}  // namespace bv
