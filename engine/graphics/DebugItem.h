#pragma once
// The head of every debug-overlay item. At most one camera is set; with none
// the item is drawn in the overlay's own (screen) space.

#include "engine/foundation/Types.h"

namespace bv {

class Camera;
class Camera3D;

struct DebugItem {
    /// Every add sets it.
    bool active = true;
    /// False: lives until the next overlay Draw; true: until its clear
    /// operation.
    bool persistent = false;
    /// Borrowed; must outlive the item.
    Camera* camera = nullptr;
    Camera3D* camera3D = nullptr;
};

}  // namespace bv
