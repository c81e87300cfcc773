/*
 * Steps a Verlet particle simulation with constraints and pooled collision detection. Particles,
 * constraints and pools are registered through queues. Outside a step each add or remove is
 * applied at once; during a step it waits for the ProcessAllocation at the end, so no list changes
 * while a pass iterates it. Each step integrates once, then repeats the constraint and collision
 * passes the requested number of times, recording after each pass which particles touched nothing.
 */
#include "engine/physics/PhysicsEngine.h"

#include "engine/foundation/Settings.h"
#include "engine/physics/AbstractConstraint.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/HeightMap.h"
#include "engine/physics/Particle.h"

#include <algorithm>

namespace bv {

namespace {

template <typename T>
void Queue(std::vector<T*>& pending, T* item)
{
    // A pointer queued twice before processing is applied once. The active list is not checked, so
    // adding an item that is already registered gives a duplicate.
    if (std::find(pending.begin(), pending.end(), item) == pending.end())
        pending.push_back(item);
}

// Removals first: the last queued is looked up first; the first occurrence
// goes, the rest keep their order.
template <typename T>
void ApplyRemovals(std::vector<T*>& active, std::vector<T*>& pending)
{
    while (!pending.empty()) {
        T* item = pending.back();
        pending.pop_back();
        const auto it = std::find(active.begin(), active.end(), item);
        if (it != active.end())
            active.erase(it);
    }
}

template <typename T>
void ApplyAdditions(std::vector<T*>& active, std::vector<T*>& pending)
{
    // Items are taken from the back, so they enter in reverse queue order: A then B queued gives B
    // before A.
    while (!pending.empty()) {
        active.push_back(pending.back());
        pending.pop_back();
    }
}

}  // namespace

PhysicsEngine::PhysicsEngine(Fixed timeStep, unsigned projectedHulls)
    : m_pHeightMap(nullptr),
      m_vGlobalForce(),
      m_vGlobalAcceleration(),
      m_tTimeStepSquared(timeStep * timeStep),
      m_bDraw(false),
      m_tDamping(Fixed(1)),
      m_bInStep(false),
      m_pProjectedHulls(new Prealloc<ProjectedHull>(projectedHulls))
{
    m_particles.reserve(kReservedParticles);
}

PhysicsEngine::~PhysicsEngine()
{
    delete m_pHeightMap;
}

void PhysicsEngine::step(u8 iterations)
{
    // Collects dead hull nodes and applies anything still queued before the step begins.
    ProcessAllocation();
    // From here to the end of the step, adds and removes are only queued.
    m_bInStep = true;
    applyGlobalForces();
    integrate();
    // Zero iterations integrate without running constraints or collisions.
    for (u8 i = 0; i < iterations; ++i) {
        clearResolveFlags();
        satisfyConstraints();
        // Collisions run after constraints in each iteration, so the collision responses set the
        // positions that are then recorded as free.
        checkCollisions();
        checkResolveFlags();
    }
    m_bInStep = false;
    ProcessAllocation();
}

void PhysicsEngine::ProcessAllocation()
{
    for (CollisionPool* pool : m_pools)
        pool->CollectGarbage();
    // Removals run before additions, so an item removed and re-added in one round ends up active.
    ApplyRemovals(m_pools, m_poolsToRemove);
    ApplyRemovals(m_particles, m_particlesToRemove);
    ApplyRemovals(m_constraints, m_constraintsToRemove);
    ApplyAdditions(m_pools, m_poolsToAdd);
    ApplyAdditions(m_particles, m_particlesToAdd);
    ApplyAdditions(m_constraints, m_constraintsToAdd);
}

void PhysicsEngine::applyGlobalForces()
{
    // A value with only z set is neither applied nor cleared.
    if (m_vGlobalForce.x.raw != 0 || m_vGlobalForce.y.raw != 0) {
        for (Particle* p : m_particles) {
            // The force is scaled by each particle's m_tInverseMass, while the acceleration below
            // is added unscaled; both apply once and are cleared.
            p->m_vAcceleration.x += m_vGlobalForce.x * p->m_tInverseMass;
            p->m_vAcceleration.y += m_vGlobalForce.y * p->m_tInverseMass;
            p->m_vAcceleration.z += m_vGlobalForce.z * p->m_tInverseMass;
        }
        m_vGlobalForce = Vector3();
    }
    if (m_vGlobalAcceleration.x.raw != 0 || m_vGlobalAcceleration.y.raw != 0) {
        for (Particle* p : m_particles)
            p->m_vAcceleration += m_vGlobalAcceleration;
        m_vGlobalAcceleration = Vector3();
    }
}

void PhysicsEngine::integrate()
{
    for (Particle* p : m_particles)
        p->update(m_tTimeStepSquared, m_tDamping);
}

void PhysicsEngine::satisfyConstraints()
{
    for (AbstractConstraint* c : m_constraints)
        c->resolve();
}

void PhysicsEngine::checkCollisions()
{
    // Every pool is projected before any pool collides, because a pool's pass sweeps the sorted
    // lists of other pools.
    for (CollisionPool* pool : m_pools)
        pool->projectPool();
    for (CollisionPool* pool : m_pools)
        pool->collide();
    // Height-map contacts come after all pool-to-pool contacts.
    for (CollisionPool* pool : m_pools)
        pool->collideWithHeightMap();
}

void PhysicsEngine::clearResolveFlags()
{
    for (CollisionPool* pool : m_pools)
        pool->clearResolveFlags();
}

void PhysicsEngine::checkResolveFlags()
{
    for (CollisionPool* pool : m_pools)
        pool->checkResolveFlags();
}

void PhysicsEngine::AddParticle(Particle* p)
{
    Queue(m_particlesToAdd, p);
    if (!m_bInStep)
        ProcessAllocation();
}

void PhysicsEngine::RemoveParticle(Particle* p)
{
    Queue(m_particlesToRemove, p);
    if (!m_bInStep)
        ProcessAllocation();
}

void PhysicsEngine::AddPool(CollisionPool* pool)
{
    Queue(m_poolsToAdd, pool);
    if (!m_bInStep)
        ProcessAllocation();
}

void PhysicsEngine::RemovePool(CollisionPool* pool)
{
    Queue(m_poolsToRemove, pool);
    if (!m_bInStep)
        ProcessAllocation();
}

void PhysicsEngine::AddConstraint(AbstractConstraint* c)
{
    Queue(m_constraintsToAdd, c);
    if (!m_bInStep)
        ProcessAllocation();
}

void PhysicsEngine::RemoveConstraint(AbstractConstraint* c)
{
    Queue(m_constraintsToRemove, c);
    if (!m_bInStep)
        ProcessAllocation();
}

bool PhysicsEngine::ShouldDraw() const
{
    // Drawing needs cheats enabled; then either the engine flag or the Draw Physics setting turns
    // it on.
    if (!AreCheatsEnabled())
        return false;
    const bool setting = Settings::s_pSettings != nullptr && Settings::s_pSettings->GetBoolValue("Draw Physics");
    return m_bDraw || setting;
}

void PhysicsEngine::Draw()
{
    if (ShouldDraw())
        DrawAt(Vector2());
}

void PhysicsEngine::Draw(const Vector2& offset)
{
    if (ShouldDraw())
        DrawAt(offset);
}

void PhysicsEngine::DrawAt(const Vector2& offset)
{
    // Pools are drawn first, then particles, then constraints.
    for (CollisionPool* pool : m_pools)
        pool->Draw(offset);
    for (Particle* p : m_particles)
        p->Draw(offset, kParticleColour);
    for (AbstractConstraint* c : m_constraints)
        c->Draw(offset, kConstraintColour);
}

}  // namespace bv
