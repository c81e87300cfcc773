#pragma once
// The answers of a tangram puzzle read from the scene: the in-play piece an
// area takes, a piece no area takes, and the drag that drops a piece.

#include "common/activity/a4/A4QuestionManager.h"
#include "common/activity/a4/A4Scene.h"
#include "common/activity/a4/PlaceableArea.h"
#include "common/activity/a4/TangramObject.h"
#include "tests/support/ActivityDriver.h"

namespace bvtest {

/// The first in-play piece of the area's type; kNoPiece when none.
inline bv::u32 PieceFor(game::A4Scene& scene, bv::u32 area)
{
    for (bv::u32 i = 0; i < scene.GetObjectCount(); ++i)
        if (scene.GetObject(i)->IsInPlay() &&
            scene.GetObject(i)->GetType() == scene.GetPlaceableArea(area)->GetAcceptedType())
            return i;
    return game::A4QuestionManager::kNoPiece;
}

/// A piece that fits no area; kNoPiece when none.
inline bv::u32 Distractor(game::A4Scene& scene)
{
    for (bv::u32 i = 0; i < scene.GetObjectCount(); ++i)
        if (!scene.WrongAnswerCheck(i))
            return i;
    return game::A4QuestionManager::kNoPiece;
}

/// Picks piece i up where it lies, drags it to p in two moves and lets go.
inline void DragPiece(ActivityDriver& d, game::A4Scene& scene, bv::u32 i, bv::Vector2 p)
{
    const bv::Vector2 at = scene.GetObject(i)->GetPosition();
    const int x0 = at.x.ToInt(), y0 = at.y.ToInt(), x1 = p.x.ToInt(), y1 = p.y.ToInt();
    d.StylusDown(x0, y0);
    d.Step();
    d.StylusMove((x0 + x1) / 2, (y0 + y1) / 2);
    d.Step();
    d.StylusMove(x1, y1);
    d.Step();
    d.StylusUp();
    d.Step();
}

}  // namespace bvtest
