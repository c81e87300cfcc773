/*
 * Holds a rig's particles, constraints and hulls, moves them into and out of the engine and their
 * collision pools as one group, and copies per-rig settings to every member. The enlisted flag
 * makes enlist and delist no-ops when repeated. deleteTracked is the single teardown path, and the
 * destructor runs it.
 */
#include "engine/physics/Rig.h"

#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"

namespace bv {

Rig::Rig(PhysicsEngine* engine) : m_pEngine(engine), m_bEnlisted(false) {}

Rig::~Rig()
{
    deleteTracked();
}

void Rig::enlist()
{
    // Without this guard a second enlist would add every particle and constraint to the engine
    // twice.
    if (m_bEnlisted)
        return;
    for (Particle* p : m_particles)
        m_pEngine->AddParticle(p);
    for (AbstractConstraint* c : m_constraints)
        m_pEngine->AddConstraint(c);
    for (auto& entry : m_hulls) {
        // Hulls mapped to a null pool belong to the rig but take part in no collisions.
        if (entry.second != nullptr)
            entry.second->addHull(entry.first);
    }
    m_bEnlisted = true;
}

void Rig::delist()
{
    if (!m_bEnlisted)
        return;
    for (Particle* p : m_particles)
        m_pEngine->RemoveParticle(p);
    for (AbstractConstraint* c : m_constraints)
        m_pEngine->RemoveConstraint(c);
    for (auto& entry : m_hulls) {
        if (entry.second != nullptr)
            entry.second->removeHull(entry.first);
    }
    m_bEnlisted = false;
}

void Rig::setPool(AbstractHull* hull, CollisionPool* pool)
{
    auto found = m_hulls.find(hull);
    // A hull not yet in the map has no old pool to leave; operator[] below then adds it, and from
    // then on the rig owns it and deleteTracked deletes it.
    if (found != m_hulls.end() && found->second != nullptr)
        found->second->removeHull(hull);
    m_hulls[hull] = pool;
    if (pool != nullptr)
        pool->addHull(hull);
}

void Rig::deleteTracked()
{
    // Delisting first means the engine and the pools keep no pointers to the objects deleted
    // below.
    delist();
    for (AbstractConstraint* c : m_constraints)
        delete c;
    for (auto& entry : m_hulls)
        delete entry.first;
    // Particles go last, after the constraints and hulls that point at them.
    for (Particle* p : m_particles)
        delete p;
    m_constraints.clear();
    m_hulls.clear();
    m_particles.clear();
}

void Rig::setVelocity(const Vector3& v)
{
    // Position-based velocity: with position (10,0,0) and v (1,0,0), previous becomes (9,0,0), so
    // the next step moves each particle by about v.
    for (Particle* p : m_particles)
        p->m_vPrevious = p->m_vPosition - v;
}

void Rig::addForce(const Vector3& f)
{
    // Adds to whatever acceleration is already there, so repeated calls add up.
    for (Particle* p : m_particles)
        p->m_vAcceleration += f;
}

void Rig::setFixed(bool fixed)
{
    for (Particle* p : m_particles)
        p->m_bFixed = fixed;
}

void Rig::setFriction(Fixed friction)
{
    for (auto& entry : m_hulls)
        entry.first->m_tFriction = friction;
}

void Rig::setElasticity(Fixed elasticity)
{
    for (auto& entry : m_hulls)
        entry.first->m_tElasticity = elasticity;
}

}  // namespace bv
