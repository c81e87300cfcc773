#pragma once
// One scene record: the id, a name for diagnostics, the scene that follows
// for each exit reason 0 to 6 and the scene it was entered from. Records are
// copied whole between the tables and the scene manager; table rows are
// compiled in and never written.

#include "engine/foundation/Types.h"
#include "framework/ExitReason.h"

namespace bvfw {

struct SceneData {
    /// Small integer shared by every table; 0 means none.
    bv::u32 id;
    /// NUL-terminated.
    char name[32];
    /// By exit reason; 0: the slot names no next scene (go back to the
    /// previous scene, or restart when there is none).
    bv::u32 nextScene[ExitReason::kSlotCount];
    /// 0 in every table row; the manager writes the id of the scene being
    /// left into the copy it switches to.
    bv::u32 previousScene;
};

}  // namespace bvfw
