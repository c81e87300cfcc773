// Sand tracing (scene 19) has two questions: the outline, traced point by
// point from the point last reached (the stylus set down on it, then moved
// towards each next point of the shape's stroke until the shape takes it),
// and the buried treasure, rubbed until it opens and is done. A wrong answer
// is a touch away from the point the trace must start from.

#include "common/activity/a7/A7Scene.h"
#include "common/activity/a7/A7Shape.h"
#include "common/activity/a7/A7Stroke.h"
#include "common/activity/a7/A7Treasure.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/SandStylus.h"
#include "tests/support/story/ScenePlayer.h"

namespace bvtest {

namespace {

using game::A7Scene;
using game::A7Shape;

constexpr int kMostRubs = 300;

class SandTracingPlayer : public ScenePlayer<A7Scene> {
public:
    bool WaitForQuestion(ActivityDriver& driver, int limit) override
    {
        return StepUntilReady(driver, limit, [](A7Scene& scene) {
            if (scene.IsBusy() || scene.IsInputLocked() || !scene.GetSceneSequencer().IsEmpty())
                return false;
            if (const A7Shape* shape = scene.GetShape())
                return !shape->IsFinishedDrawingShape() && shape->GetPointCount() != 0;
            return scene.GetTreasure() != nullptr && !scene.GetTreasure()->IsDone() && !scene.IsFinished();
        });
    }

    bool Right(ActivityDriver& driver) override
    {
        A7Scene* scene = Played(driver);
        if (scene == nullptr)
            return false;
        if (scene->GetShape() != nullptr)
            return Trace(driver, scene->GetShape());
        if (scene->GetTreasure() != nullptr)
            return Rub(driver);
        return false;
    }

    bool Wrong(ActivityDriver& driver) override
    {
        A7Scene* scene = Played(driver);
        if (scene == nullptr || scene->GetShape() == nullptr)
            return false;
        const bv::Vector3 start = scene->GetShape()->currentPoint();
        const bv::Vector2 from(start.x, start.y);
        bvfw::Button* back = scene->GetBackButton();
        bv::Vector2 p;
        if (!FindPoint(40, 40, 280, 200, 40, [&](const bv::Vector2& q) {
                return q.separation(from) > bv::Fixed(80) && !back->HitTest(q, true, false);
            }, p))
            return false;
        driver.Tap(p.x.ToInt(), p.y.ToInt());
        return true;
    }

private:
    static bv::Vector3 PointOf(const A7Shape& shape, bv::u32 index)
    {
        return shape.GetStrokes().at(0).GetPoint(index);
    }

    /// The shape is still the played scene's and still being traced.
    bool Tracing(ActivityDriver& driver, const A7Shape* shape)
    {
        A7Scene* scene = Played(driver);
        return scene != nullptr && scene->GetShape() == shape && !shape->IsFinishedDrawingShape();
    }

    bool Trace(ActivityDriver& driver, A7Shape* shape)
    {
        A7Scene* scene = Played(driver);
        m_stylus.Down(driver, PointOf(*shape, shape->GetCurrentPointIndex()));
        bool traced = true;
        while (traced && Tracing(driver, shape))
            traced = m_stylus.MoveTowards(driver, *scene, PointOf(*shape, shape->GetCurrentPointIndex() + 1));
        m_stylus.Up(driver);
        return traced;
    }

    bool Rub(ActivityDriver& driver)
    {
        A7Scene* scene = Played(driver);
        m_stylus.Rub(driver, *scene, kMostRubs);
        return scene->IsFinished();
    }

    SandStylus m_stylus;
};

}  // namespace

std::unique_ptr<ActivityPlayer> MakeSandTracingPlayer()
{
    return std::unique_ptr<ActivityPlayer>(new SandTracingPlayer());
}

}  // namespace bvtest
