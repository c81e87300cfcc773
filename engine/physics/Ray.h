#pragma once
// A segment between two particles, traced through a list of collision pools
// to find whether anything collidable lies between them. Owns neither the
// particles nor the pools; both must outlive its use.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

#include <vector>

namespace bv {

class AbstractHull;
class CollisionPool;
struct Particle;

class Ray {
public:
    Ray();
    Ray(const Particle* origin, const Particle* destination, CollisionPool* pool);
    Ray(const Particle* origin, const Particle* destination, const std::vector<CollisionPool*>& pools);
    virtual ~Ray() {}

    virtual Vector3 getOriginPosition() const;
    virtual Vector3 getDestinationPosition() const;
    /// Draws nothing.
    virtual void Draw(const Vector2&, u32) {}
    /// The six-argument form over the particles' positions and this ray's pools.
    virtual bool resolveIntersection(AbstractHull* hull, Vector3& hit, bool flag);
    /// True at the first pool (in list order) whose Trace reports a hull;
    /// hit then holds its crossing. Otherwise the last pool's Trace left the
    /// segment's end in hit (an empty list leaves it untouched). hull and
    /// flag are not used.
    virtual bool resolveIntersection(const Vector3& from, const Vector3& to, std::vector<CollisionPool*>& pools,
                                     AbstractHull* hull, Vector3& hit, bool flag);

    void Init(const Particle* origin, const Particle* destination);
    void Init(const Particle* origin, const Particle* destination, CollisionPool* pool);
    void Init(const Particle* origin, const Particle* destination, const std::vector<CollisionPool*>& pools);
    void addToIntersectableVector(CollisionPool* pool);
    /// Every occurrence, the rest keeping their order.
    void removeFromIntersectableVector(CollisionPool* pool);
    void clearIntersectableVector();

    const Particle* m_pOrigin;
    const Particle* m_pDestination;
    bool m_bInitialised;
    std::vector<CollisionPool*> m_intersectablePools;
};

}  // namespace bv
