// Tangram ship: every ship group on the map opens a puzzle whose areas each
// take one piece; an area counts one answer, decided by its first judged
// drop. Opening the next unsolved group is part of reaching the question.

#include "common/activity/a4/A4Scene.h"
#include "common/activity/a4/PAGroup.h"
#include "common/activity/a4/PlaceableArea.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ExitReason.h"
#include "tests/support/story/ActivityPlayer.h"
#include "tests/support/story/TangramAnswers.h"

#include <algorithm>

namespace bvtest {
namespace {

using game::A4Scene;

// True once the driver's list of done reasons holds eDone anywhere; other reasons in that list do
// not end the play.
bool Ended(ActivityDriver& driver)
{
    const auto& reasons = driver.DoneReasons();
    return std::find(reasons.begin(), reasons.end(), bvfw::ExitReason::eDone) != reasons.end();
}

class TangramPlayer : public ActivityPlayer {
public:
    // At most two passes. A pass that finds the map taps the first unfinished group and waits for
    // the puzzle's tray animation to end, so the next pass should find the puzzle and report
    // whether one of its areas is still open. A mode that is neither map nor puzzle also uses up a
    // pass. The result is false when the activity ends, a wait runs out, every group is finished
    // or the tap fails.
    bool WaitForQuestion(ActivityDriver& driver, int limit) override
    {
        for (int opened = 0; opened < 2; ++opened) {
            if (driver.StepUntil([&] { return Ended(driver) || Settled(driver) != nullptr; }, limit) < 0 ||
                Ended(driver))
                return false;
            A4Scene* scene = Settled(driver);
            if (scene->GetMode() == A4Scene::kModePuzzle)
                return OpenArea(*scene) != kNone;
            if (scene->GetMode() != A4Scene::kModeMap)
                continue;
            bv::u32 group = 0;
            while (group < scene->GetGroupCount() && scene->GetGroup(group)->IsFinished())
                ++group;
            if (group == scene->GetGroupCount() || !driver.TapAnimation(*scene->GetGroup(group)->GetAnimation()))
                return false;
            // This wait's result is not checked: the StepUntil at the top of the next pass
            // decides.
            driver.StepUntil(
                [&] {
                    A4Scene* s = Settled(driver);
                    return Ended(driver) || (s != nullptr && s->GetMode() == A4Scene::kModePuzzle &&
                                             s->GetTray()->IsAnimEnded());
                },
                limit);
        }
        return false;
    }

    bool AnswerRight(ActivityDriver& driver) override
    {
        A4Scene* scene = Settled(driver);
        const bv::u32 area = scene != nullptr ? OpenArea(*scene) : kNone;
        if (area == kNone)
            return false;
        const bv::u32 piece = PieceFor(*scene, area);
        if (piece == game::A4QuestionManager::kNoPiece)
            return false;
        // Read before the drag, since the drop may complete the area. A wrong drop on this same
        // area already counted its answer, so the right drop that follows is not counted again.
        const bool judged = m_judged == scene->GetPlaceableArea(area);
        DragPiece(driver, *scene, piece, scene->GetPlaceableArea(area)->GetPAPosition());
        if (!judged)
            ++m_right;
        return true;
    }

    bool AnswerWrong(ActivityDriver& driver) override
    {
        A4Scene* scene = Settled(driver);
        const bv::u32 area = scene != nullptr ? OpenArea(*scene) : kNone;
        if (area == kNone)
            return false;
        const bv::u32 piece = Distractor(*scene);
        if (piece == game::A4QuestionManager::kNoPiece)
            return false;
        DragPiece(driver, *scene, piece, scene->GetPlaceableArea(area)->GetPAPosition());
        // Only the first wrong drop on an area counts. m_judged keeps that area, so a second wrong
        // drop and the later right drop add nothing.
        if (m_judged != scene->GetPlaceableArea(area))
            ++m_wrong;
        m_judged = scene->GetPlaceableArea(area);
        return true;
    }

    bool AskHint(ActivityDriver& driver) override
    {
        if (Settled(driver) == nullptr)
            return false;
        driver.Press(ActivityDriver::kHint);
        return true;
    }

    bool Finished(ActivityDriver& driver) override { return Ended(driver); }

private:
    // OpenArea returns this when every area of the puzzle is completed.
    static constexpr bv::u32 kNone = 0xFFFFFFFFu;

    /// The scene, when its script has run out.
    static A4Scene* Settled(ActivityDriver& driver)
    {
        if (driver.Switching())
            return nullptr;
        A4Scene* scene = driver.SceneAs<A4Scene>();
        // Settled only while the question manager's sequencer has nothing queued, so taps and
        // drags are not sent while the scene's script is still running.
        return scene != nullptr && scene->GetQuestionManager().GetSequencer().IsEmpty() ? scene : nullptr;
    }

    /// The first area of the open puzzle still to fill.
    static bv::u32 OpenArea(A4Scene& scene)
    {
        // Areas are tried in index order: with areas 0 and 1 completed and area 2 open, the result
        // is 2.
        for (bv::u32 a = 0; a < scene.GetAreaCount(); ++a)
            if (!scene.GetPlaceableArea(a)->IsCompleted())
                return a;
        return kNone;
    }

    /// The area the wrong drop went to: its answer is counted already.
    const game::PlaceableArea* m_judged = nullptr;
};

}  // namespace

std::unique_ptr<ActivityPlayer> MakeTangramPlayer() { return std::unique_ptr<ActivityPlayer>(new TangramPlayer); }

}  // namespace bvtest
