#pragma once
// Platform half of bv::Accelerometer. The device has no accelerometer: it
// reports none, ignores the update interval and reads it back as 0. Samples
// come only from the framework's simulator.

#include "engine/foundation/FixedPoint.h"

namespace bv {

class Accelerometer_pf {
public:
    virtual ~Accelerometer_pf() {}

    bool HasAccelerometer() const;
    /// Seconds between samples (16.16); ignored here.
    void SetUpdateInterval(Fixed seconds);
    Fixed GetUpdateInterval() const;
};

}  // namespace bv
