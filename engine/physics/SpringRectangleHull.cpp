#include "engine/physics/SpringRectangleHull.h"

#include "engine/physics/Particle.h"

namespace bv {

void SpringRectangleHull::update()
{
    setAxes(getZRotation());
    Vector2 d;
    getDelta(d);
    // Division toward zero, unlike the shift that halves sizes elsewhere.
    m_tHalfWidth = Fixed::FromRaw(d.magnitude().raw / 2);
    m_bChanged = true;
}

}  // namespace bv
