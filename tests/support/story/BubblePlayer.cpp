// Bubble popping: ten questions, each answered by exactly one tap, then the
// timed bonus round in which every tap pops a bubble (not counted as an
// answer), then the scene ends by itself.

#include "common/activity/a3/A3QuestionManager.h"
#include "common/activity/a3/A3Scene.h"
#include "common/activity/a3/BubbleObject.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ExitReason.h"
#include "tests/support/story/ActivityPlayer.h"
#include "tests/support/story/BubbleAnswers.h"

#include <algorithm>

namespace bvtest {
namespace {

using game::A3Scene;

// True once the driver has recorded eDone among its done reasons, whatever other reasons it has
// also recorded.
bool Ended(ActivityDriver& driver)
{
    const auto& reasons = driver.DoneReasons();
    return std::find(reasons.begin(), reasons.end(), bvfw::ExitReason::eDone) != reasons.end();
}

class BubblePlayer : public ActivityPlayer {
public:
    bool WaitForQuestion(ActivityDriver& driver, int limit) override
    {
        // A wait that stops because the scene finished still reports false.
        return driver.StepUntil([&] { return Ended(driver) || Ready(driver) != nullptr; }, limit) >= 0 &&
               !Ended(driver);
    }

    bool AnswerRight(ActivityDriver& driver) override
    {
        A3Scene* scene = Ready(driver);
        if (scene == nullptr)
            return false;
        // In the bonus round any visible active bubble will do, and it is not counted as a right
        // answer.
        if (scene->IsBonusRound())
            return PopAny(driver, *scene);
        // ++m_right > 0 is always true, so the count rises only after a tap whose question is
        // over, and the result stays Tap's.
        return Tap(driver, *scene, RightBubble(*scene)) && ++m_right > 0;
    }

    bool AnswerWrong(ActivityDriver& driver) override
    {
        A3Scene* scene = Ready(driver);
        // There is no wrong tap in the bonus round, where every tap pops a bubble.
        if (scene == nullptr || scene->IsBonusRound())
            return false;
        return Tap(driver, *scene, WrongBubble(*scene)) && ++m_wrong > 0;
    }

    bool AskHint(ActivityDriver& driver) override
    {
        A3Scene* scene = Ready(driver);
        if (scene == nullptr)
            return false;
        driver.Press(ActivityDriver::kHint);
        // The hint's script runs before the next tap counts.
        WaitForQuestion(driver, 900);
        // Reports true even when that wait runs out or the scene ends.
        return true;
    }

    bool Finished(ActivityDriver& driver) override { return Ended(driver); }

private:
    /// The scene, when its question takes a tap.
    static A3Scene* Ready(ActivityDriver& driver)
    {
        // Gives no scene during a switch, so input never reaches the outgoing scene.
        if (driver.Switching())
            return nullptr;
        A3Scene* scene = driver.SceneAs<A3Scene>();
        if (scene == nullptr)
            return nullptr;
        game::A3QuestionManager& m = scene->GetQuestionManager();
        // The answer state alone is not enough: the sequencer must also be empty.
        return m.GetState() == bvfw::QuestionManager::eWaitForAnswer && m.GetSequencer().IsEmpty() ? scene
                                                                                                 : nullptr;
    }

    /// Taps the bubble and waits until its question is over.
    static bool Tap(ActivityDriver& driver, A3Scene& scene, bv::u32 index)
    {
        // Fails without tapping when no bubble matches (kNoBubble) or the tap misses the bubble's
        // background.
        if (index == A3Scene::kNoBubble || !driver.TapAnimation(*scene.GetObject(index)->GetBackground()))
            return false;
        // The question is over when its counter changes or the scene is replaced, within 900
        // frames.
        const bv::u32 counter = scene.GetQuestionCounter();
        return driver.StepUntil([&] { return driver.Scene() != &scene || scene.GetQuestionCounter() != counter; },
                                900) >= 0;
    }

    static bool PopAny(ActivityDriver& driver, A3Scene& scene)
    {
        for (bv::u32 i = 0; i < scene.GetBubbleCount(); ++i) {
            game::BubbleObject* b = scene.GetObject(i);
            // Skips inactive or hidden bubbles; the first one tapped ends the search.
            if (b->IsActive() && b->GetBackground()->IsVisible() && driver.TapAnimation(*b->GetBackground()))
                return true;
        }
        // When none could be tapped, one frame still runs, so a caller looping on this call moves
        // the scene forward.
        driver.Step();
        return false;
    }
};

}  // namespace

std::unique_ptr<ActivityPlayer> MakeBubblePlayer() { return std::unique_ptr<ActivityPlayer>(new BubblePlayer); }

}  // namespace bvtest
