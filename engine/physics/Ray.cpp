/*
 * A segment between two particles whose positions are read at each query, so it follows them as
 * they move; resolveIntersection traces it through its own pool list or through one passed in.
 * Init sets the endpoints and marks the ray initialised, and the pool-list helpers edit the list
 * that the short query uses.
 */
#include "engine/physics/Ray.h"

#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"

#include <algorithm>

namespace bv {

// The other constructors delegate here, so Init always starts from null endpoints and an empty
// list.
Ray::Ray() : m_pOrigin(nullptr), m_pDestination(nullptr), m_bInitialised(false) {}

Ray::Ray(const Particle* origin, const Particle* destination, CollisionPool* pool) : Ray()
{
    Init(origin, destination, pool);
}

Ray::Ray(const Particle* origin, const Particle* destination, const std::vector<CollisionPool*>& pools) : Ray()
{
    Init(origin, destination, pools);
}

Vector3 Ray::getOriginPosition() const
{
    // Dereferences the particle, so Init with non-null particles must come before any query.
    return m_pOrigin->m_vPosition;
}

Vector3 Ray::getDestinationPosition() const
{
    return m_pDestination->m_vPosition;
}

bool Ray::resolveIntersection(AbstractHull* hull, Vector3& hit, bool flag)
{
    return resolveIntersection(getOriginPosition(), getDestinationPosition(), m_intersectablePools, hull, hit, flag);
}

bool Ray::resolveIntersection(const Vector3& from, const Vector3& to, std::vector<CollisionPool*>& pools,
                              AbstractHull*, Vector3& hit, bool)
{
    for (CollisionPool* pool : pools) {
        if (pool->Trace(from, to, hit) != nullptr)
            return true;
    }
    return false;
}

// Leaves the pool list as it is.
void Ray::Init(const Particle* origin, const Particle* destination)
{
    m_pOrigin = origin;
    m_pDestination = destination;
    m_bInitialised = true;
}

void Ray::Init(const Particle* origin, const Particle* destination, CollisionPool* pool)
{
    Init(origin, destination);
    // Appends, so calling this form twice traces both pools; the vector form replaces the list
    // instead.
    m_intersectablePools.push_back(pool);
}

void Ray::Init(const Particle* origin, const Particle* destination, const std::vector<CollisionPool*>& pools)
{
    Init(origin, destination);
    m_intersectablePools = pools;
}

void Ray::addToIntersectableVector(CollisionPool* pool)
{
    m_intersectablePools.push_back(pool);
}

void Ray::removeFromIntersectableVector(CollisionPool* pool)
{
    m_intersectablePools.erase(std::remove(m_intersectablePools.begin(), m_intersectablePools.end(), pool),
                               m_intersectablePools.end());
}

void Ray::clearIntersectableVector()
{
    m_intersectablePools.clear();
}

}  // namespace bv
