#pragma once
// What every activity player of scenes 16 to 20 shares: the scene it plays,
// found as the driver's current scene of its class, and whether that scene
// has asked for its end. The first call that finds the scene binds the
// player to it and notes the scene ends asked for until then; an end asked
// for after that is this scene's.

#include "engine/foundation/Vector2.h"
#include "tests/support/ActivityDriver.h"
#include "tests/support/story/ActivityPlayer.h"

#include <cstddef>
#include <functional>

namespace bvtest {

template <typename SceneT>
class ScenePlayer : public ActivityPlayer {
public:
    bool Finished(ActivityDriver& driver) override
    {
        Played(driver);
        return m_bound && driver.DoneReasons().size() > m_endsBefore;
    }

    /// Counted for RightAnswers and WrongAnswers when given.
    bool AnswerRight(ActivityDriver& driver) final { return Right(driver) && ++m_right > 0; }
    bool AnswerWrong(ActivityDriver& driver) final { return Wrong(driver) && ++m_wrong > 0; }
    /// The Hint button, while the scene plays.
    bool AskHint(ActivityDriver& driver) override
    {
        if (Played(driver) == nullptr)
            return false;
        driver.Press(ActivityDriver::kHint);
        return true;
    }

protected:
    /// The first point, row by row, of a grid step pixels apart whose corners
    /// are (x0, y0) and (x1, y1), that ok accepts; false when none does.
    static bool FindPoint(int x0, int y0, int x1, int y1, int step, const std::function<bool(const bv::Vector2&)>& ok,
                          bv::Vector2& found)
    {
        for (int y = y0; y <= y1; y += step) {
            for (int x = x0; x <= x1; x += step) {
                const bv::Vector2 p{bv::Fixed(x), bv::Fixed(y)};
                if (ok(p)) {
                    found = p;
                    return true;
                }
            }
        }
        return false;
    }

    virtual bool Right(ActivityDriver& driver) = 0;
    virtual bool Wrong(ActivityDriver& driver) = 0;

    /// A new scene of the class is played from now on.
    virtual void Bound(SceneT&) {}

    /// The scene when it is the current one and has not asked for its end;
    /// null otherwise.
    SceneT* Played(ActivityDriver& driver)
    {
        SceneT* scene = driver.Entered() ? driver.SceneAs<SceneT>() : nullptr;
        if (scene != nullptr && scene != m_scene) {
            m_scene = scene;
            m_bound = true;
            m_endsBefore = driver.DoneReasons().size();
            Bound(*scene);
        }
        if (scene == nullptr || driver.DoneReasons().size() > m_endsBefore)
            return nullptr;
        return scene;
    }

    /// Steps until ready(scene) holds for the played scene with no scene
    /// switch running (input waits for the fade); false when the scene ends
    /// first or after limit frames.
    bool StepUntilReady(ActivityDriver& driver, int limit, const std::function<bool(SceneT&)>& ready)
    {
        for (int i = 0; i <= limit; ++i) {
            if (SceneT* scene = Played(driver)) {
                if (!driver.Switching() && ready(*scene))
                    return true;
            } else if (m_bound) {
                return false;
            }
            if (i < limit)
                driver.Step();
        }
        return false;
    }

private:
    SceneT* m_scene = nullptr;
    bool m_bound = false;
    size_t m_endsBefore = 0;
};

}  // namespace bvtest
