#pragma once
// Turns tilt samples into screen orientations. Input owns the one
// accelerometer of the system; screens that follow it subscribe as listeners
// (bv::Screen::EnableAutoOrientation). Samples arrive through
// FireAccelerometerEvent from the framework's simulator, on the game thread.
//
// Events sent to listeners:
//  - orientation change: an OrientationEventData {1, 0, orientation};
//  - the forwarded sample itself (FireAccelerometerEvent): the
//    AccelerometerState, whose first word (0) stands as the event type.

#include "engine/foundation/EventData.h"
#include "engine/foundation/EventSource.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/platform/Accelerometer_pf.h"

namespace bv {

/// One sample: six 32-bit words. Words 0 and 1 are 0 in every sample and
/// take the place of the event type and second word when the sample is
/// forwarded to listeners.
struct AccelerometerState : EventData {
    Fixed x;
    Fixed y;
    /// -1.0 at construction.
    Fixed z;
    /// From the sample's source (the simulator: host seconds); not read.
    Fixed time;

    AccelerometerState() : EventData{0u, 0u}, x(), y(), z(-1.0), time() {}
    AccelerometerState(Fixed xv, Fixed yv, Fixed zv, Fixed t) : EventData{0u, 0u}, x(xv), y(yv), z(zv), time(t) {}
};
static_assert(sizeof(AccelerometerState) == 24, "six 32-bit words");

/// {1, 0, orientation}: the screen should turn to `orientation` (0 to 3).
struct OrientationEventData : EventData {
    u32 orientation;
};
static_assert(sizeof(OrientationEventData) == 12, "three 32-bit words");

class Accelerometer : public Accelerometer_pf, public EventSource<Accelerometer> {
public:
    static constexpr u32 kOrientationEvent = 1;

    Accelerometer();
    ~Accelerometer() override;

    /// Stores the sample, announces orientation changes (strict thresholds at
    /// +-0.5; a tilt between them keeps the last orientation), then turns the
    /// stored x and y into screen 0's axes.
    void UpdateAccelerometerState(const AccelerometerState& sample);
    /// UpdateAccelerometerState, then the sample itself to every listener.
    void FireAccelerometerEvent(const AccelerometerState& sample);

    /// The last sample, x and y turned into screen axes.
    const AccelerometerState& GetState() const { return m_state; }
    /// The last orientation announced (0 at construction).
    u32 GetOrientation() const { return m_orientation; }

private:
    void Announce(u32 orientation);

    AccelerometerState m_state;
    u32 m_orientation;
};

}  // namespace bv
