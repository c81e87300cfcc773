#pragma once
// The shape a particle collides with: extents, projections onto axes, a
// debug outline, segment queries and the response applied to its particle.
// Owned by its owner (a character embeds a bv::RectangleHull); the engine
// reaches hulls only through collision pools, and an owner removes its hull
// from every pool before destroying it. A hull whose particle is null is not
// projected, drawn or collided. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/NoCopy.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Interval.h"

namespace bv {

class CircleHull;
class PolyHull;
class RTTIBase;
class RectangleHull;
struct CollisionNotifier;
struct Particle;
struct ResolveHandler;

class AbstractHull : public NoCopy {
public:
    /// No particle or owner, zero coefficients, depth 1000.0.
    AbstractHull();
    /// The notifier (possibly null) becomes the whole list, its own link
    /// left as it is. Collidable and changed.
    AbstractHull(Particle* particle, Fixed elasticity, Fixed friction, CollisionNotifier* notifier, RTTIBase* owner,
                 Fixed depth, bool sameOwnerCollidable);
    ~AbstractHull() override {}

    /// As the constructor on an existing hull, except that the notifier is
    /// pushed onto the list, and the changed flag ends as "was not collidable".
    virtual void Initialize(Particle* particle, Fixed elasticity, Fixed friction, CollisionNotifier* notifier,
                            RTTIBase* owner, Fixed depth, bool sameOwnerCollidable);
    /// [0, 0]: a shapeless hull.
    virtual Interval getProjection(const Vector2& axis) const;
    virtual Interval GetProjectionX() const;
    virtual Interval GetProjectionY() const;
    /// [z - half depth, z + half depth] around the particle's z.
    virtual Interval GetProjectionZ() const;
    virtual Fixed GetHeight() const { return Fixed(1); }
    virtual Fixed GetWidth() const { return Fixed(1); }
    virtual void SetResolveHandler(ResolveHandler* handler) { m_pResolveHandler = handler; }
    virtual Vector3 getPosition() const;
    virtual void update() {}
    virtual void Draw(const Vector2& offset, u32 colour) = 0;
    /// Moves the particle (unless fixed) by push, then gives it the velocity
    /// per step; normal, depth and factor are not used here.
    virtual void resolveCollision(Vector3 push, Vector3 velocity, Vector3 normal, Fixed depth, Fixed factor);
    virtual CollisionInfo collide(AbstractHull& other) = 0;
    virtual CollisionInfo collide(RectangleHull& other) = 0;
    virtual CollisionInfo collide(CircleHull& other) = 0;
    virtual CollisionInfo collide(PolyHull& other) = 0;
    /// hit holds the last candidate even when false is returned.
    virtual bool intersectsRay(Vector3 from, Vector3 to, Vector3& hit) = 0;
    /// The position's x or y: a shapeless hull has no extent.
    virtual Fixed GetLeft();
    virtual Fixed GetTop();
    virtual Fixed GetRight();
    virtual Fixed GetBottom();

    /// Pushes n onto the front of the list.
    void AddNotifier(CollisionNotifier* n);
    /// Unlinks n; an absent n changes nothing. n's own link is kept.
    void RemoveNotifier(CollisionNotifier* n);
    /// true also marks the hull changed when it was not collidable before.
    void SetCollidable(bool collidable)
    {
        if (collidable && !m_bCollidable)
            m_bChanged = true;
        m_bCollidable = collidable;
    }

    Particle* m_pParticle;
    bool m_bCollidable;
    Fixed m_tFriction;
    Fixed m_tElasticity;
    /// The full depth's raw value shifted right one bit (arithmetic).
    Fixed m_tHalfDepth;
    CollisionNotifier* m_pNotifiers;
    /// Hulls of the same owner skip each other unless both carry
    /// m_bSameOwnerCollidable.
    RTTIBase* m_pOwner;
    ResolveHandler* m_pResolveHandler;
    /// Shape, orientation or collidability changed since the last projection.
    bool m_bChanged;
    /// Touched another hull in the current collision pass.
    bool m_bCollided;
    /// True while the hull's own notifiers are being called.
    bool m_bNotifying;
    bool m_bSameOwnerCollidable;
};

/// A raw value halved by an arithmetic shift: negative odd values round
/// toward minus infinity.
inline Fixed HalfByShift(Fixed v) { return Fixed::FromRaw(s32(v.raw >> 1)); }

}  // namespace bv
