#pragma once
// Whether a platformer character can see its target: by a ray between the
// two characters' particles (mode 1: within range and nothing in the way of
// the ray's pools), or by a box around the character (mode 0: a front and a
// back reach beside the half width, and the front reach up and down, in
// whole pixels). Also traces single test rays through given pools for the
// movers.
//
// Borrows the characters; the target is set by the user and may change at
// any time (the ray is bound again when it is unbound). Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"
#include "engine/physics/Ray.h"

#include <vector>

namespace bv {
class AbstractHull;
class CollisionPool;
}  // namespace bv

namespace bvfw {

class PlatformerCharacter;

class SightHelper {
public:
    enum eMode : bv::s32 { eRegion = 0, eRayCast = 1 };

    /// Ray casting within rayRange.
    SightHelper(PlatformerCharacter& character, bv::Fixed rayRange);
    /// Mode -1 (sees nothing), reaches and range 0.
    explicit SightHelper(PlatformerCharacter& character);

    /// Binds the ray from the origin's particle to the target's, unless bound
    /// or without a target.
    void InitRay();
    /// The next ray cast binds the ray afresh.
    void DeInitRay() { m_ray.m_bInitialised = false; }
    /// Region test in mode 0, ray cast in mode 1; false otherwise and
    /// without a target.
    bool CanSee();
    /// False beyond the ray range; otherwise true when the ray through its
    /// pools hits nothing.
    bool RayCast();
    /// The box test of mode 0.
    bool RegionDetect();
    /// Traces start to end through pools; true when nothing is hit. hit (else
    /// a scratch vector) receives the crossing. The hull is passed on to the
    /// ray, which does not leave it out.
    bool InstantRayCheck(const bv::Vector3& start, const bv::Vector3& end, std::vector<bv::CollisionPool*>& pools,
                         bv::Vector3* hit = nullptr, bv::AbstractHull* ignore = nullptr);
    /// The same through one pool; a null pool hits nothing.
    bool InstantRayCheck(const bv::Vector3& start, const bv::Vector3& end, bv::CollisionPool* pool,
                         bv::Vector3* hit = nullptr, bv::AbstractHull* ignore = nullptr);

    void SetTarget(PlatformerCharacter* target) { m_pTarget = target; }
    PlatformerCharacter* GetTarget() const { return m_pTarget; }
    void SetMode(bv::s32 mode) { m_mode = mode; }
    bv::s32 GetMode() const { return m_mode; }
    /// Whole pixels; 0 sees nothing on that side.
    void SetFrontDistance(bv::u32 pixels) { m_frontDistance = pixels; }
    void SetBackDistance(bv::u32 pixels) { m_backDistance = pixels; }
    bv::u32 GetFrontDistance() const { return m_frontDistance; }
    bv::u32 GetBackDistance() const { return m_backDistance; }
    bv::Fixed GetRayRange() const { return m_tRayRange; }
    PlatformerCharacter& GetOwner() const { return *m_pOwner; }
    PlatformerCharacter& GetOrigin() const { return *m_pOrigin; }
    /// The sight ray: its pools are what a ray cast can be blocked by.
    bv::Ray& GetRay() { return m_ray; }

private:
    bv::Ray m_ray;
    PlatformerCharacter* m_pOwner;
    PlatformerCharacter* m_pOrigin;
    PlatformerCharacter* m_pTarget;
    bv::s32 m_mode;
    bv::u32 m_frontDistance;
    bv::u32 m_backDistance;
    bv::Fixed m_tRayRange;
    /// The one-pool list of the one-pool ray check, kept to allocate once.
    std::vector<bv::CollisionPool*> m_onePool;
    bv::Vector3 m_vScratchHit;
};

}  // namespace bvfw
