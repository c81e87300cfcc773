// The treasure room (scene 18) asks nothing and has no ending of its own:
// the child looks at what the hunt has found and leaves by the back button.
// So a right answer is a tap on a found collectible not yet looked at
// (scrolling to its page with the D-pad first), which opens its pop-up and
// says its name; once every found one has been seen, the right answer is
// the back button. A wrong answer is a tap on a collectible still locked.

#include "common/activity/a6/A6QuestionManager.h"
#include "common/activity/a6/A6Scene.h"
#include "common/activity/a6/TreasurePiece.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/Button.h"
#include "tests/support/story/ScenePlayer.h"

#include <set>

namespace bvtest {

namespace {

using game::A6Scene;
using game::ObjectInfo;

class TreasureRoomPlayer : public ScenePlayer<A6Scene> {
public:
    bool WaitForQuestion(ActivityDriver& driver, int limit) override
    {
        return StepUntilReady(driver, limit, [](A6Scene& scene) { return AtRest(scene); });
    }

    bool Right(ActivityDriver& driver) override
    {
        A6Scene* scene = Played(driver);
        if (scene == nullptr)
            return false;
        for (bv::u32 i = 0; i < A6Scene::kPieceCount; ++i) {
            const ObjectInfo& info = scene->GetTreasurePiece(i)->GetInfo();
            if (info.unlocked && m_seen.count(i) == 0) {
                m_seen.insert(i);
                return TapPiece(driver, i);
            }
        }
        return driver.TapAnimation(*scene->GetBackButton()->GetAnimation());
    }

    bool Wrong(ActivityDriver& driver) override
    {
        A6Scene* scene = Played(driver);
        if (scene == nullptr)
            return false;
        for (bv::u32 i = 0; i < A6Scene::kPieceCount; ++i)
            if (!scene->GetTreasurePiece(i)->GetInfo().unlocked)
                return TapPiece(driver, i);
        return false;
    }

private:
    /// One page on the screen and nothing being said (the pop-up closes with
    /// the last line).
    static bool AtRest(A6Scene& scene)
    {
        return !scene.IsScrolling() && scene.GetQuestionManager().GetSequencer().IsEmpty() &&
               !scene.GetPopUp()->IsVisible();
    }

    void Bound(A6Scene&) override { m_seen.clear(); }

    /// Scrolls right to the piece's page, then taps it.
    bool TapPiece(ActivityDriver& driver, bv::u32 index)
    {
        for (bv::u32 turns = 0; turns < A6Scene::kPageCount; ++turns) {
            A6Scene* scene = Played(driver);
            if (scene == nullptr)
                return false;
            if (scene->GetCurrentPage() == scene->GetTreasurePiece(index)->GetInfo().page)
                return driver.TapAnimation(*scene->GetTreasurePiece(index)->GetAnimation());
            driver.Press(ActivityDriver::kRight);
            if (!StepUntilReady(driver, 300, [](A6Scene& s) { return !s.IsScrolling(); }))
                return false;
        }
        return false;
    }

    /// Catalogue indices already tapped.
    std::set<bv::u32> m_seen;
};

}  // namespace

std::unique_ptr<ActivityPlayer> MakeTreasureRoomPlayer()
{
    return std::unique_ptr<ActivityPlayer>(new TreasureRoomPlayer());
}

}  // namespace bvtest
