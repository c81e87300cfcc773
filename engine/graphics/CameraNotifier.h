#pragma once

#include "engine/foundation/Types.h"

namespace bv {

/// Told by a bv::Camera when a follow starts (1), when a running pan or
/// follow is cut short by SnapToPosition or Stop (1) and when a pan arrives
/// (0); the start of a pan is not told. The camera calls
/// function(object, &value) and calls nothing when the notifier, its object or
/// its function is null. Owned by whoever set it; it must outlive its use by
/// the camera.
/// WARNING: the function must not delete the camera that calls it: Update
/// and SnapToPosition go on writing the camera's fields after notifying.
struct CameraNotifier {
    void* object;
    void (*function)(void* object, u32* value);
};

}  // namespace bv
