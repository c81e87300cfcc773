#pragma once
// A Verlet point-mass world in 16.16. It lists the particles it integrates,
// the constraints it relaxes and the collision pools it sweeps, none of which
// it owns, and defers every addition and removal that arrives while it steps:
// those are applied by the ProcessAllocation that ends the step, each pending
// list taken from its end, so items queued during one step land in the
// reverse of the order they were queued. Outside a step they apply at once.
//
// Owned by its scene; the scene removes its pools, constraints and particles
// (or destroys its pool map) before deleting the engine. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/physics/Prealloc.h"
#include "engine/physics/ProjectedHull.h"

#include <memory>
#include <vector>

namespace bv {

class AbstractConstraint;
class CollisionPool;
class HeightMap;
struct Particle;

class PhysicsEngine {
public:
    /// Colour words of the debug drawing (0xRRGGBBAA).
    static constexpr u32 kParticleColour = 0x800080C8u;
    static constexpr u32 kConstraintColour = 0x00FF00C8u;
    static constexpr u32 kReservedParticles = 2000;

    /// timeStep: seconds per step (16.16); projectedHulls: the most hulls all
    /// pools of this engine may hold at once.
    PhysicsEngine(Fixed timeStep, unsigned projectedHulls);
    /// Deletes the height map and the projected-hull store; the listed items
    /// are not touched.
    virtual ~PhysicsEngine();
    PhysicsEngine(const PhysicsEngine&) = delete;
    PhysicsEngine& operator=(const PhysicsEngine&) = delete;

    /// Allocations, global forces, one integration, then `iterations`
    /// collision passes, then allocations again.
    void step(u8 iterations);
    /// Applies every pending removal, then every pending addition.
    void ProcessAllocation();

    void applyGlobalForces();
    void integrate();
    void satisfyConstraints();
    void checkCollisions();
    void clearResolveFlags();
    void checkResolveFlags();

    // Queueing: appended unless already pending, applied at once outside a
    // step. The active list is not looked at: add an item once and remove it
    // before adding it again.
    void AddParticle(Particle* p);
    void RemoveParticle(Particle* p);
    void AddPool(CollisionPool* pool);
    void RemovePool(CollisionPool* pool);
    void AddConstraint(AbstractConstraint* c);
    void RemoveConstraint(AbstractConstraint* c);

    /// One-shot values, applied at the next step when x or y is non-zero.
    void SetGlobalForce(const Vector3& force) { m_vGlobalForce = force; }
    void SetGlobalAcceleration(const Vector3& acceleration) { m_vGlobalAcceleration = acceleration; }

    /// Debug drawing, only with developer cheats on and m_bDraw or the
    /// "Draw Physics" setting set; nothing without a debug overlay.
    void Draw();
    void Draw(const Vector2& offset);

    bool IsInStep() const { return m_bInStep; }
    /// Pools take their nodes here; see Prealloc for the empty store.
    Prealloc<ProjectedHull>& GetProjectedHulls() { return *m_pProjectedHulls; }
    HeightMap* GetHeightMap() const { return m_pHeightMap; }

    const std::vector<Particle*>& GetParticles() const { return m_particles; }
    const std::vector<CollisionPool*>& GetPools() const { return m_pools; }
    const std::vector<AbstractConstraint*>& GetConstraints() const { return m_constraints; }
    Vector3 GetGlobalForce() const { return m_vGlobalForce; }
    Vector3 GetGlobalAcceleration() const { return m_vGlobalAcceleration; }
    Fixed GetTimeStepSquared() const { return m_tTimeStepSquared; }
    Fixed GetDamping() const { return m_tDamping; }

    /// Owned; nothing in the system sets it.
    HeightMap* m_pHeightMap;
    Vector3 m_vGlobalForce;
    Vector3 m_vGlobalAcceleration;
    Fixed m_tTimeStepSquared;
    /// Forces debug drawing on (cheats still required).
    bool m_bDraw;

private:
    /// ZKP::CSystem::AreCheatsEnabled, asked at each debug draw.
    static bool AreCheatsEnabled();
    /// The common front of both draws: cheats and the two switches.
    bool ShouldDraw() const;
    void DrawAt(const Vector2& offset);

    std::vector<CollisionPool*> m_pools;
    std::vector<CollisionPool*> m_poolsToAdd;
    std::vector<CollisionPool*> m_poolsToRemove;
    std::vector<Particle*> m_particles;
    std::vector<Particle*> m_particlesToAdd;
    std::vector<Particle*> m_particlesToRemove;
    std::vector<AbstractConstraint*> m_constraints;
    std::vector<AbstractConstraint*> m_constraintsToAdd;
    std::vector<AbstractConstraint*> m_constraintsToRemove;
    Fixed m_tDamping;
    bool m_bInStep;
    std::unique_ptr<Prealloc<ProjectedHull>> m_pProjectedHulls;
};

}  // namespace bv
