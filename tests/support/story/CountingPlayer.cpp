// Counting (scene 20): each question is the next number, answered by a tap
// on a gem or doubloon not counted yet. The scene has no wrong path: a tap
// that meets no uncounted piece (nor the back button) is the wrong answer,
// and counts nothing.

#include "common/activity/a8/A8QuestionManager.h"
#include "common/activity/a8/A8Scene.h"
#include "common/activity/a8/TreasureObject.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/Button.h"
#include "tests/support/story/ScenePlayer.h"

namespace bvtest {

namespace {

using game::A8Scene;
using game::TreasureObject;

class CountingPlayer : public ScenePlayer<A8Scene> {
public:
    bool WaitForQuestion(ActivityDriver& driver, int limit) override
    {
        return StepUntilReady(driver, limit, [](A8Scene& scene) {
            return scene.GetObjectCount() != 0 && scene.GetCount() < scene.GetTotal() &&
                   scene.GetQuestionManager().GetState() == bvfw::QuestionManager::eWaitForAnswer;
        });
    }

    bool Right(ActivityDriver& driver) override
    {
        A8Scene* scene = Played(driver);
        if (scene == nullptr)
            return false;
        for (bv::u32 i = 0; i < scene->GetObjectCount(); ++i) {
            const TreasureObject* object = scene->GetObject(i);
            if (!object->IsCounted())
                return driver.TapAnimation(*object->GetAnimation());
        }
        return false;
    }

    bool Wrong(ActivityDriver& driver) override
    {
        A8Scene* scene = Played(driver);
        if (scene == nullptr)
            return false;
        bvfw::Button* back = scene->GetBackButton();
        bv::Vector2 p;
        if (!FindPoint(20, 20, 300, 220, 20, [&](const bv::Vector2& q) {
                if (back->HitTest(q, true, false))
                    return false;
                for (bv::u32 i = 0; i < scene->GetObjectCount(); ++i) {
                    const TreasureObject* object = scene->GetObject(i);
                    if (!object->IsCounted() && object->GetAnimation()->HitTest(q))
                        return false;
                }
                return true;
            }, p))
            return false;
        driver.Tap(p.x.ToInt(), p.y.ToInt());
        return true;
    }
};

}  // namespace

std::unique_ptr<ActivityPlayer> MakeCountingPlayer()
{
    return std::unique_ptr<ActivityPlayer>(new CountingPlayer());
}

}  // namespace bvtest
