/*
 * Defines the framework's three scene records in the order the header declares.
 */
#include "framework/FrameworkSceneData.h"

namespace bvfw {

const SceneData FrameworkSceneData::Table[FrameworkSceneData::kCount] = {
    {1, "Main", {0, 0, 1, 0, 0, 0, 0}, 0},
    {3, "Settings", {0, 0, 0, 0, 0, 0, 0}, 0},
    {2, "Panic", {0, 0, 1, 0, 0, 0, 0}, 0},
};

}  // namespace bvfw
