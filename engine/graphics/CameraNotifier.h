#pragma once

#include "engine/foundation/Types.h"

namespace bv {

/// Told by a bv::Camera when a pan or a follow starts (1) and when a pan
/// arrives (0). The camera calls function(object, &value) and calls nothing
/// when the notifier, its object or its function is null. Owned by whoever
/// set it; it must outlive its use by the camera.
struct CameraNotifier {
    void* object;
    void (*function)(void* object, u32* value);
};

}  // namespace bv
