// The clue hunt (scene 17): the question is the spoken clue, the answer a
// tap on the object it names, which is the spot the scene's clue order asks
// for next. After the third treasure the X shows where it was found and
// the last right answer is the tap on it. A wrong answer is a tap on any
// other placed clue object.

#include "common/activity/a5/A5S2QuestionManager.h"
#include "common/activity/a5/A5S2Scene.h"
#include "common/activity/a5/A5S2TreasureSpot.h"
#include "tests/support/story/ScenePlayer.h"

namespace bvtest {

namespace {

using game::A5S2Scene;
using game::A5S2TreasureSpot;

class ClueHuntPlayer : public ScenePlayer<A5S2Scene> {
public:
    bool WaitForQuestion(ActivityDriver& driver, int limit) override
    {
        return StepUntilReady(driver, limit, [](A5S2Scene& scene) {
            return !scene.IsInputLocked() && scene.GetQuestionManager().GetSequencer().IsEmpty() &&
                   (scene.GetXEnabled() || Asked(scene) != nullptr);
        });
    }

    bool Right(ActivityDriver& driver) override
    {
        A5S2Scene* scene = Played(driver);
        if (scene == nullptr)
            return false;
        if (scene->GetXEnabled())
            return driver.TapAnimation(*scene->GetXSpot());
        A5S2TreasureSpot* asked = Asked(*scene);
        return asked != nullptr && driver.TapAnimation(*asked->GetTileAnimation());
    }

    bool Wrong(ActivityDriver& driver) override
    {
        A5S2Scene* scene = Played(driver);
        if (scene == nullptr || scene->GetXEnabled())
            return false;
        const A5S2TreasureSpot* asked = Asked(*scene);
        A5S2Scene::SpotList& spots = scene->GetTreasureSpots();
        for (size_t i = 0; i < A5S2Scene::kPlacedSpots && i < spots.size(); ++i)
            if (spots[i].get() != asked && driver.TapAnimation(*spots[i]->GetTileAnimation()))
                return true;
        return false;
    }

private:
    /// The spot the current clue names; null once all three are found.
    static A5S2TreasureSpot* Asked(A5S2Scene& scene)
    {
        const std::vector<A5S2TreasureSpot*>& order = scene.GetSeqTreasureList();
        const bv::u32 found = scene.GetCorrectCollected();
        return found < order.size() ? order[found] : nullptr;
    }
};

}  // namespace

std::unique_ptr<ActivityPlayer> MakeClueHuntPlayer()
{
    return std::unique_ptr<ActivityPlayer>(new ClueHuntPlayer());
}

}  // namespace bvtest
