#pragma once
// One contact, as a shape test reports it and as the resolver, resolve
// handlers and notifiers receive it. Passed by value and by const reference.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/physics/InteractionType.h"

namespace bv {

class AbstractHull;
class CollisionPool;

struct CollisionInfo {
    CollisionInfo()
        : m_pFirst(nullptr), m_pSecond(nullptr), m_pFirstPool(nullptr), m_pSecondPool(nullptr), m_vNormal(),
          m_vAxis(), m_tDepth(), m_bHit(false), m_vVelocity(), m_eInteraction(InteractionType::eDetectOnly)
    {
    }
    /// Both hull fields the hull, no pools, vectors and depth zero.
    CollisionInfo(const AbstractHull& hull, bool hit, InteractionType::eInteractionType type)
        : m_pFirst(const_cast<AbstractHull*>(&hull)), m_pSecond(const_cast<AbstractHull*>(&hull)),
          m_pFirstPool(nullptr), m_pSecondPool(nullptr), m_vNormal(), m_vAxis(), m_tDepth(), m_bHit(hit),
          m_vVelocity(), m_eInteraction(type)
    {
    }

    AbstractHull* m_pFirst;
    AbstractHull* m_pSecond;
    CollisionPool* m_pFirstPool;
    CollisionPool* m_pSecondPool;
    Vector3 m_vNormal;
    Vector2 m_vAxis;
    /// Signed translation of the first hull along the normal that separates the pair.
    Fixed m_tDepth;
    bool m_bHit;
    Vector3 m_vVelocity;
    InteractionType::eInteractionType m_eInteraction;
};

}  // namespace bv
