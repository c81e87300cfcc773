#pragma once
// The framework's own scene records: "Main" (1), "Settings" (3, the
// debug-settings scene, every slot 0 so it returns to where it was opened
// from) and "Panic" (2).

#include "engine/foundation/Types.h"
#include "framework/SceneData.h"

namespace bvfw {

struct FrameworkSceneData {
    static constexpr bv::u32 kCount = 3;
    /// In this order: 1 "Main", 3 "Settings", 2 "Panic".
    static const SceneData Table[kCount];
};

}  // namespace bvfw
