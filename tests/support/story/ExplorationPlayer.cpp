// The exploration hub has no questions: its natural end in story mode is a
// portal taken (exit reason 2). The right answer is the portal that leads to
// the activity the walk goes to next, found by panning screen by screen; a
// wrong one is a tap on the doubloon counter, which takes no portal.

#include "common/activity/a1/ClickableObject.h"
#include "common/activity/a1/ExplorationScene.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ExitReason.h"
#include "tests/support/story/ActivityPlayer.h"

#include <algorithm>

namespace bvtest {
namespace {

using game::ClickableObject;
using game::ExplorationScene;

/// The portal selector (ClickableObject::m_iTarget) that leads to a scene.
int PortalTarget(bv::u32 sceneId)
{
    switch (sceneId) {
    case 13: return 0;
    case 14: return 1;  // through activity 3's intro
    case 15: return 2;  // through activity 4's intro
    case 16: return 3;
    case 18: return 4;
    case 19: return 5;
    case 20: return 6;
    default: return -1;
    }
}

bool Ended(ActivityDriver& driver)
{
    const auto& reasons = driver.DoneReasons();
    return std::find(reasons.begin(), reasons.end(), bvfw::ExitReason::eDone) != reasons.end();
}

class ExplorationPlayer : public ActivityPlayer {
public:
    bool WaitForQuestion(ActivityDriver& driver, int limit) override
    {
        return driver.StepUntil([&] { return Ended(driver) || Ready(driver) != nullptr; }, limit) >= 0 &&
               !Ended(driver);
    }

    bool AnswerRight(ActivityDriver& driver) override
    {
        const int target = PortalTarget(m_nextActivity);
        if (target < 0)
            return false;
        // Every screen at most once to the right, then back to the left.
        for (int pans = 0; pans < 9; ++pans) {
            ExplorationScene* scene = Ready(driver);
            if (scene == nullptr && !WaitForQuestion(driver, 600))
                return false;
            scene = Ready(driver);
            for (ClickableObject* portal : scene->m_Portals)
                if (portal->m_iTarget == target) {
                    if (!driver.TapAnimation(*portal->m_pAnim))
                        return false;
                    ++m_right;
                    return true;
                }
            if (scene->GetScreen() == 4)
                m_rightwards = false;
            driver.Press(m_rightwards ? ActivityDriver::kRight : ActivityDriver::kLeft);
            driver.StepUntil([&] { return Ready(driver) != nullptr && Ready(driver) != scene; }, 300);
        }
        return false;
    }

    bool AnswerWrong(ActivityDriver& driver) override
    {
        ExplorationScene* scene = Ready(driver);
        if (scene == nullptr || !driver.TapAnimation(*scene->GetDubloonCounter().GetCounterAnimation()))
            return false;
        ++m_wrong;
        return true;
    }

    bool AskHint(ActivityDriver& driver) override
    {
        if (Ready(driver) == nullptr)
            return false;
        driver.Press(ActivityDriver::kHint);
        return true;
    }

    bool Finished(ActivityDriver& driver) override { return Ended(driver); }

private:
    /// The exploration scene, when it takes input.
    static ExplorationScene* Ready(ActivityDriver& driver)
    {
        if (driver.Switching())
            return nullptr;
        ExplorationScene* scene = driver.SceneAs<ExplorationScene>();
        return scene != nullptr && !scene->IsInputLocked() ? scene : nullptr;
    }

    bool m_rightwards = true;
};

}  // namespace

std::unique_ptr<ActivityPlayer> MakeExplorationPlayer()
{
    return std::unique_ptr<ActivityPlayer>(new ExplorationPlayer);
}

}  // namespace bvtest
