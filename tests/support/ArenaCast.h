#pragma once
// An arena of platformer characters for the target and sight tests (header
// only): a world level of one arena whose "Guard" characters (and other
// agents) stand where the test says, loaded into a test world scene with
// physics and made current.

#include "framework/Arena.h"
#include "framework/PlatformerCharacter.h"
#include "tests/support/LevelBuilder.h"
#include "tests/support/TestWorldScene.h"

#include <string>
#include <utility>
#include <vector>

namespace bvtest {

/// A "Guard" record at (x, y) with optional attributes.
inline LevelAgent GuardAt(int32_t x, int32_t y, std::vector<std::pair<std::string, int64_t>> attributes = {})
{
    LevelAgent a("Guard", x, y);
    a.attributes = std::move(attributes);
    return a;
}

/// The level text of one arena holding agents.
inline std::string CastLevel(const std::vector<LevelAgent>& agents)
{
    LevelArena a;
    a.left = 0;
    a.right = 640;
    a.agents = agents;
    return make_level({{"Arena", arena_body(a)}});
}

/// Agent i of the scene's current arena as a platformer character (null
/// when it is not one).
inline bvfw::PlatformerCharacter* CastMember(TestWorldScene& scene, bv::u32 i)
{
    bv::Agent* agent = scene.GetCurrentArena()->GetAgentById(i);
    return agent != nullptr && agent->IsA(bvfw::PlatformerCharacter::typeInfo)
               ? static_cast<bvfw::PlatformerCharacter*>(agent)
               : nullptr;
}

}  // namespace bvtest
