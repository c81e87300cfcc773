#pragma once
// Collision boxes that follow a tile animation: one rectangle hull per
// rectangle series name0, name1, ... (consecutive digits from 0), each on
// its own particle, placed and sized every frame from the current frame's
// rectangles. The particles never enter a physics engine. The animation and
// the pool must outlive the rig.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Rectangle.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

#include <memory>

namespace bv {

class AnimInfo;
class CollisionPool;
class RTTIBase;
struct CollisionInfo;

class CollisionRig {
public:
    using Callback = void (*)(void* context, s32 part, const CollisionInfo& info);
    static constexpr s32 kMaxParts = 10;

    struct Part {
        Particle m_particle;
        RectangleHull m_hull;
        u32 m_nameHash;
    };

    CollisionRig();
    /// Takes every part's hull out of the pool.
    virtual ~CollisionRig();
    CollisionRig(const CollisionRig&) = delete;
    CollisionRig& operator=(const CollisionRig&) = delete;

    /// Builds one part per consecutive digit whose series some sequence has;
    /// the hulls go into pool (when given) not collidable, until UpdateRig.
    void Initialize(AnimInfo* animation, const char* name, CollisionPool* pool, Callback callback, void* context,
                    RTTIBase* owner);
    /// When enabled: each part follows its rectangle in the current frame; a
    /// part without one (all sides 0) stops colliding.
    void UpdateRig(Fixed z, Fixed depth);
    void Enable(Fixed z, Fixed depth);
    void Disable();
    void SetHullsCollidable(bool collidable);
    void SetHullsCollidableWithSameRTTI(bool collidable);
    void SetParticlesFixed(bool fixed);
    /// i must be below the part count.
    RectangleHull* GetHullAtIndex(int i);
    Vector2 GetRigWidthHeight(unsigned char i) const;
    Vector2 GetMaxWidthHeight() const;
    Rectangle GetRigExtents(unsigned char i) const;
    Rectangle GetMaxExtents() const;
    /// The callback for every part whose hull received the contact.
    void OnCollision(const CollisionInfo& info);

    s32 GetPartCount() const { return m_partCount; }

    bool m_bEnabled;
    AnimInfo* m_pAnimation;
    s32 m_partCount;
    std::unique_ptr<Part[]> m_parts;
    CollisionPool* m_pPool;
    void* m_pCallbackContext;
    Callback m_pCallback;
    CollisionNotifier m_notifier;
    std::unique_ptr<Fixed[]> m_widths;
    std::unique_ptr<Fixed[]> m_heights;
    std::unique_ptr<Rectangle[]> m_extents;
    bool m_bInitialised;
};

}  // namespace bv
