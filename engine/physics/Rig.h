#pragma once
// A body made of particles, constraints and hulls that its creator (or a
// derived class) fills and the rig owns from then on; enlisted in and
// delisted from one physics engine and its pools as a unit.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector3.h"

#include <map>
#include <vector>

namespace bv {

class AbstractConstraint;
class AbstractHull;
class CollisionPool;
class PhysicsEngine;
struct Particle;

class Rig {
public:
    explicit Rig(PhysicsEngine* engine);
    /// deleteTracked.
    virtual ~Rig();
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    /// Previous position = position - v, for every particle.
    virtual void setVelocity(const Vector3& v);
    virtual void addForce(const Vector3& f);
    virtual void setFixed(bool fixed);
    virtual void setFriction(Fixed friction);
    virtual void setElasticity(Fixed elasticity);

    /// Particles, constraints, then hulls into the engine and their pools;
    /// nothing when enlisted already.
    void enlist();
    void delist();
    /// Out of the mapped pool (if any), into the new one, enlisted or not.
    void setPool(AbstractHull* hull, CollisionPool* pool);
    /// Delists, deletes everything held and empties the containers.
    void deleteTracked();

    PhysicsEngine* m_pEngine;
    std::vector<Particle*> m_particles;
    std::vector<AbstractConstraint*> m_constraints;
    /// Each hull (owned) with the pool it belongs to (not owned; may be null).
    std::map<AbstractHull*, CollisionPool*> m_hulls;
    bool m_bEnlisted;
};

}  // namespace bv
