// The map puzzle (scene 16): every answer is a drop. The right one drags the
// first unplaced piece from where it rests onto its place on the map; the
// wrong one drags it well away from both its rest and its place, so the
// board counts it as dragged and sends it back.

#include "common/activity/a5/A5S1PuzzleMap.h"
#include "common/activity/a5/A5S1PuzzlePiece.h"
#include "common/activity/a5/A5S1QuestionManager.h"
#include "common/activity/a5/A5S1Scene.h"
#include "engine/foundation/Vector2.h"
#include "tests/support/story/ScenePlayer.h"

namespace bvtest {

namespace {

using game::A5S1PuzzleMap;
using game::A5S1PuzzlePiece;
using game::A5S1Scene;

class MapPuzzlePlayer : public ScenePlayer<A5S1Scene> {
public:
    bool WaitForQuestion(ActivityDriver& driver, int limit) override
    {
        return StepUntilReady(driver, limit, [](A5S1Scene& scene) {
            const A5S1PuzzleMap* board = scene.GetPuzzleMap();
            return board != nullptr && board->GetRemainingPieces() != 0 && board->GetHeldPiece() == nullptr &&
                   !scene.IsInputLocked() && scene.GetQuestionManager().GetSequencer().IsEmpty();
        });
    }

    bool Right(ActivityDriver& driver) override
    {
        A5S1PuzzlePiece* piece = FirstUnplaced(driver);
        if (piece == nullptr)
            return false;
        DragTo(driver, *piece, piece->GetTargetPosition());
        return true;
    }

    bool Wrong(ActivityDriver& driver) override
    {
        A5S1PuzzlePiece* piece = FirstUnplaced(driver);
        if (piece == nullptr)
            return false;
        // Far from the rest (it counts as dragged) and from the place (it
        // does not snap), on the screen.
        const bv::Vector2 start = piece->GetStartingPosition();
        const bv::Vector2 target = piece->GetTargetPosition();
        bv::Vector2 p;
        if (!FindPoint(40, 40, 280, 200, 40, [&](const bv::Vector2& q) {
                return q.separation(start) > bv::Fixed(60) && q.separation(target) > bv::Fixed(60);
            }, p))
            return false;
        DragTo(driver, *piece, p);
        return true;
    }

private:
    /// Pieces are picked in list order, so the first unplaced one is the one
    /// a touch on its rest picks up.
    A5S1PuzzlePiece* FirstUnplaced(ActivityDriver& driver)
    {
        A5S1Scene* scene = Played(driver);
        const A5S1PuzzleMap* board = scene != nullptr ? scene->GetPuzzleMap() : nullptr;
        if (board == nullptr)
            return nullptr;
        for (A5S1PuzzlePiece* piece : board->GetPieces())
            if (piece != nullptr && !piece->GetPlaced())
                return piece;
        return nullptr;
    }

    static void DragTo(ActivityDriver& driver, const A5S1PuzzlePiece& piece, bv::Vector2 to)
    {
        const bv::Vector2 from = piece.GetStartingPosition();
        driver.Drag(from.x.ToInt(), from.y.ToInt(), to.x.ToInt(), to.y.ToInt(), 3);
    }
};

}  // namespace

std::unique_ptr<ActivityPlayer> MakeMapPuzzlePlayer()
{
    return std::unique_ptr<ActivityPlayer>(new MapPuzzlePlayer());
}

}  // namespace bvtest
