#pragma once
// A developer's free camera: a drag of the first touch turns the camera, the
// held buttons move it by a fixed step per update (along the world axes while
// the left shoulder is held, else along the camera's own). The touch list and
// the controller are borrowed from input; without them the director does
// nothing. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/Screen.h"
#include "framework/Director.h"

#include <vector>

namespace bv {
class Controller;
}

namespace bvfw {

class FlyThroughDirector : public Director {
public:
    typedef std::vector<bv::Screen::MultiTouchState> TouchList;

    FlyThroughDirector() = default;

    /// Rotation input, then translation input, when there is a camera.
    void HandleInput() override;
    virtual void HandleRotationInput();
    virtual void HandleTranslationInput();

    /// Borrowed; the first entry steers the rotation. Null: no rotation.
    void SetTouchSource(const TouchList* touches) { m_pTouches = touches; }
    /// Borrowed; its held buttons steer the translation. Null: no movement.
    void SetController(bv::Controller* controller) { m_pController = controller; }

protected:
    const TouchList* m_pTouches = nullptr;
    bv::Controller* m_pController = nullptr;
    /// Where the drag was at the previous update.
    bv::Vector2 m_lastTouchPosition;
    /// Distance per update and held button.
    bv::Fixed m_moveStep = bv::Fixed(1);
    /// Degrees per unit of touch movement.
    bv::Fixed m_turnFactor = bv::Fixed(1);
    /// Accumulated degrees; the pitch stays within -90 and 90.
    bv::Fixed m_pitch;
    bv::Fixed m_yaw;
    /// Off: pitch and yaw are accumulated and the camera is rebuilt from them.
    /// On: each drag step turns the camera about its own axes.
    bool m_bFreeRotation = false;
};

}  // namespace bvfw
