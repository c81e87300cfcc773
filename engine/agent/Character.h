#pragma once
// The entity every moving figure of an activity is built on: it owns a tile
// animation that shows it and embeds a Verlet particle with an axis-aligned
// rectangle hull. The animation leads: PrePhysics puts the particle on, and
// sizes the hull to, the collider rectangle of the current frame; after the
// scene's physics step PostPhysics moves the animation by as much as the
// particle moved. Enabling an initialised character adds its animation and
// particle to the engines of its pool's first animation context and its
// physics context; disabling (and destruction) takes both out.
//
// The particle, hull and notifier are embedded and registered by address:
// a character is never copied or moved. Game thread only.

#include "engine/agent/Entity.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

namespace bv {

class AnimInfo;
class TileAnimData;
class TileAnimation;
struct CollisionInfo;

class Character : public Entity {
    BV_RTTI(Character, Entity)

public:
    static constexpr u32 kCollision = 0x5C651AB1u;  ///< "Collision"
    static constexpr u32 kFeet = 0x7C852D29u;       ///< "Feet"

    /// A tile animation of data at (0, 0, 0), the collider "Collision", and
    /// the registration "Feet" when the current sequence has that point series.
    Character(ContextPool& pool, TileAnimData* data);
    /// Enable(false) (leaving both engines), then the animation is deleted.
    ~Character() override;
    Character(Character&&) = delete;
    Character& operator=(Character&&) = delete;

    using Entity::GetPosition;
    using Entity::SetPosition;

    /// InitializePhysics, Agent::Init, SizeCollisionToAnimRect.
    void Init() override;
    /// Nothing: subclasses act here.
    void Update(u32) override {}
    void EnableImpl() override;
    void DisableImpl() override;
    Animation* GetAnimation() override;
    /// The tile animation's position.
    void SetPosition(const Vector3& position) override;
    /// (x, y, depth) of the tile animation.
    Vector3 GetPosition() const override;
    /// SizeCollisionToAnimRect while enabled.
    void PrePhysics() override;
    /// While enabled, the animation goes to the particle plus the hull offset.
    void PostPhysics() override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;

    virtual TileAnimation* GetTileAnimation() { return m_pTileAnimation; }
    /// Deliberately beside the const form; the same value.
    virtual Vector3 GetPosition();
    /// Follows the animation's own position vector.
    virtual const Vector3& GetPositionReference() const;
    /// Keeps the depth.
    virtual void SetPosition(const Vector2& position);
    virtual void SetDepth(Fixed depth);
    virtual Fixed GetDepth();
    virtual RectangleHull& GetCollisionHull() { return m_hull; }
    virtual const RectangleHull& GetCollisionHull() const { return m_hull; }
    /// Per physics step: position - previous.
    virtual Vector3 GetVelocity();
    virtual void SetVelocity(Vector3 v);
    /// v with z 0.
    virtual void SetVelocity(Vector2 v);
    /// Stops x and y motion; depth motion stays.
    virtual void KillVelocity();
    /// Contacts of the hull; nothing here.
    virtual void OnCollision(const CollisionInfo&) {}
    /// The particle back to rest at the origin and the hull re-initialised
    /// (1 x 1, elasticity 1.0, friction 0, depth 1000.0, owner this).
    virtual void InitializePhysics();
    virtual void AddToAnimationEngine();
    virtual void RemoveFromAnimationEngine();
    /// The particle on the centre of the collider rectangle (keeping its
    /// velocity), the hull its size, the hull offset the rest.
    virtual void SizeCollisionToAnimRect();

    void InitTileAnimation(TileAnimData* data);
    void UnloadTileAnimation();
    void SetCollider(u32 nameHash) { m_collider = nameHash; }
    /// Anchors the animation on that point series.
    void SetRegistration(u32 nameHash);

    u32 GetCollider() const { return m_collider; }
    u32 GetRegistration() const { return m_registration; }
    const Vector3& GetHullOffset() const { return m_vHullOffset; }
    Particle& GetParticle() { return m_particle; }
    const Particle& GetParticle() const { return m_particle; }

protected:
    Particle m_particle;
    RectangleHull m_hull;
    CollisionNotifier m_notifier;
    /// Animation position minus particle position at the last sizing (z 0).
    Vector3 m_vHullOffset;
    /// Owned.
    TileAnimation* m_pTileAnimation;
    AnimInfo* m_pAnimInfo;
    u32 m_collider;
    u32 m_registration;
};

}  // namespace bv
