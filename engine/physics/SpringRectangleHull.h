#pragma once
// A tumbling rectangle stretched lengthwise between its two particles, with
// the height it was built with across.

#include "engine/physics/TumbleRectangleHull.h"

namespace bv {

class SpringRectangleHull : public TumbleRectangleHull {
public:
    /// A tumbling hull of initial width 1.0.
    SpringRectangleHull(Particle* first, Particle* second, Fixed height, Fixed elasticity, Fixed friction,
                        CollisionNotifier* notifier, RTTIBase* owner, Fixed depth)
        : TumbleRectangleHull(first, second, Fixed(1), height, elasticity, friction, notifier, owner, depth)
    {
    }

    /// Axes along the particles; half width = |second - first| / 2 (toward zero).
    void update() override;
    /// Does nothing: the width follows the particles.
    void SetWidth(Fixed) override {}
};

}  // namespace bv
