#pragma once
// An invisible rectangular region of a world: an entity with a particle and
// a rectangle hull that joins the collision pool numbered by its pool id
// (a key of the scene's pool map). Other agents collide with it; it hears of
// every notified collision through its own notifier (OnCollision, which does
// nothing here). It is in physics while it is initialised and enabled.
//
// Owned by the container of the arena that created it (or by the code that
// made it). Needs the context pool's physics engine to join physics: without
// one, joining does nothing and logs one line. Game thread only.

#include "engine/agent/Entity.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

namespace bv {
struct CollisionInfo;
}  // namespace bv

namespace bvfw {

class Volume : public bv::Entity {
    BV_RTTI(Volume, bv::Entity)

public:
    static constexpr bv::u32 kActionWidth = 0x10A3B0A5u;   ///< "width"
    static constexpr bv::u32 kActionHeight = 0x01D688DEu;  ///< "height"
    static constexpr bv::u32 kActionFixed = 0x0F706335u;   ///< "fixed"
    static constexpr bv::u32 kActionPool = 0x7C9C60DFu;    ///< "pool"

    /// The hull's owner is the volume itself.
    Volume(bv::ContextPool& pool, bv::u32 poolId);
    /// owner: what collision handlers see as the hull's owner (borrowed).
    Volume(bv::ContextPool& pool, bv::u32 poolId, bv::RTTIBase* owner);
    /// Leaves physics first, so no pool or engine keeps the hull or particle.
    ~Volume() override;

    virtual void SetWidth(bv::Fixed width);
    virtual void SetHeight(bv::Fixed height);
    virtual bv::Fixed GetWidth();
    virtual bv::Fixed GetHeight();
    virtual void OnCollision(const bv::CollisionInfo&) {}
    /// AddToPhysicsEngine, only with a physics engine and a pool id other than 0.
    virtual void AddToPhysicsEngineManually();
    virtual void RemoveFromPhysicsEngineManually() { RemoveFromPhysicsEngine(); }

    void Update(bv::u32) override {}
    /// "width", "height", "fixed" (then the entity's handling), "pool";
    /// anything else to bv::Entity.
    bool HandleAction(bv::u32 key, bv::u32 value) override;
    /// Moves the particle without changing its velocity.
    void SetPosition(const bv::Vector3& position) override;
    bv::Vector3 GetPosition() const override { return m_vPosition; }
    /// The particle joins the engine once and the hull the pool of the pool
    /// id (when the map has one). Nothing, with one diagnostic line, when the
    /// context pool has no physics engine.
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;

    bv::u32 GetPoolId() const { return m_poolId; }
    bool IsInPhysics() const { return m_bInPhysics; }
    bv::Particle& GetParticle() { return m_particle; }
    bv::RectangleHull& GetHull() { return m_hull; }

protected:
    bv::Particle m_particle;
    bv::RectangleHull m_hull;
    bv::CollisionNotifier m_notifier;
    bv::u32 m_poolId;
    bv::Vector3 m_vPosition;
    bool m_bInPhysics;
};

}  // namespace bvfw
