#pragma once
// The physical response to one contact: the pair is separated along the
// contact axis, the push shared by mass, and each particle's normal velocity
// follows a one-dimensional impact with restitution while its tangential
// part is damped by friction. Stateless.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class AbstractHull;

class CollisionResolver {
public:
    /// n x d is the translation that separates a from b. Two free particles
    /// in contact must not have masses summing to zero.
    static void resolve(AbstractHull& a, AbstractHull& b, Vector3 n, Fixed d);
};

}  // namespace bv
