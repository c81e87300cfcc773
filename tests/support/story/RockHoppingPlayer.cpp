// Rock hopping: one crossing is one question and every hop one answer. The
// right rock is the next one on the map's path; a wrong one is a rock off
// the path, not yet crossed, without the frog and with another symbol (a
// tap before the first hop only clicks, so the first hop is made first).

#include "common/activity/a2/A2Character.h"
#include "common/activity/a2/A2Frog.h"
#include "common/activity/a2/A2Graph.h"
#include "common/activity/a2/A2GraphNode.h"
#include "common/activity/a2/A2Map.h"
#include "common/activity/a2/A2Rock.h"
#include "common/activity/a2/A2Scene.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ExitReason.h"
#include "tests/support/story/ActivityPlayer.h"

#include <algorithm>

namespace bvtest {
namespace {

using game::A2GraphNode;
using game::A2Map;
using game::A2Scene;

bool Ended(ActivityDriver& driver)
{
    const auto& reasons = driver.DoneReasons();
    return std::find(reasons.begin(), reasons.end(), bvfw::ExitReason::eDone) != reasons.end();
}

class RockHoppingPlayer : public ActivityPlayer {
public:
    bool WaitForQuestion(ActivityDriver& driver, int limit) override
    {
        return driver.StepUntil([&] { return Ended(driver) || Ready(driver) != nullptr; }, limit) >= 0 &&
               !Ended(driver);
    }

    bool AnswerRight(ActivityDriver& driver) override
    {
        if (!WaitForQuestion(driver, 900))
            return false;
        A2Map& map = Ready(driver)->GetMap();
        // The frog moves on by itself: wait until it leaves the next rock.
        const int next = map.GetPath().back()->GetID();
        if (driver.StepUntil([&] { return Ready(driver) != nullptr && !map.GetRock(next)->m_bFrog; }, 600) < 0)
            return false;
        if (!driver.TapAnimation(*map.GetRock(next)->GetTileAnim()))
            return false;
        ++m_right;
        return true;
    }

    bool AnswerWrong(ActivityDriver& driver) override
    {
        if (!WaitForQuestion(driver, 900))
            return false;
        if (Ready(driver)->GetMap().GetGraph().GetCurrentNode() == nullptr &&
            (!AnswerRight(driver) || !WaitForQuestion(driver, 900)))
            return false;
        A2Map& map = Ready(driver)->GetMap();
        const std::string symbol = map.GetRock(map.GetPath().back()->GetID())->GetAnimString();
        const A2GraphNode* current = map.GetGraph().GetCurrentNode();
        for (int id = 0; id < A2Map::kRockCount; ++id) {
            const A2GraphNode* node = map.GetGraph().GetNode(id);
            const auto& path = map.GetPath();
            if (node == current || map.IsCompletedRock(node) || map.GetRock(id)->m_bFrog ||
                std::find(path.begin(), path.end(), node) != path.end() ||
                map.GetRock(id)->GetAnimString() == symbol)
                continue;
            if (!driver.TapAnimation(*map.GetRock(id)->GetTileAnim()))
                continue;
            ++m_wrong;
            return true;
        }
        return false;
    }

    bool AskHint(ActivityDriver& driver) override
    {
        if (!WaitForQuestion(driver, 900))
            return false;
        driver.Press(ActivityDriver::kHint);
        return true;
    }

    bool Finished(ActivityDriver& driver) override { return Ended(driver); }

private:
    /// The scene, when a crossing waits for its next hop.
    static A2Scene* Ready(ActivityDriver& driver)
    {
        if (driver.Switching())
            return nullptr;
        A2Scene* scene = driver.SceneAs<A2Scene>();
        if (scene == nullptr || scene->IsInputLocked())
            return nullptr;
        A2Map& map = scene->GetMap();
        if (map.IsCrossingDone() || map.IsRoundOver() || map.GetPath().empty() || map.GetCharacter() == nullptr ||
            map.GetCharacter()->GetJumping())
            return nullptr;
        return scene;
    }
};

}  // namespace

std::unique_ptr<ActivityPlayer> MakeRockHoppingPlayer()
{
    return std::unique_ptr<ActivityPlayer>(new RockHoppingPlayer);
}

}  // namespace bvtest
