#pragma once
// A flyer: turns away from what its sight rays, its body contacts and the
// edges of its area report, keeps clear of platforms below it, picks a
// horizontal direction at random while the character has none, and on a
// timer alternates level flight (5 s) with a climb or dive (3 s).
//
// Rays go through the collision pool named "Platform" of the character's
// physics context; without that pool, or without a sight helper, no ray
// hits anything. Game thread only.

#include "engine/foundation/Timer.h"
#include "framework/BasicGroundMover.h"

namespace bv {
class CollisionPool;
}

namespace bvfw {

class WanderFlightHelper : public BasicGroundMover {
public:
    static constexpr bv::u32 kPlatformPool = 0xB488C72Au;  ///< "Platform"
    /// How far below the character the platform ray reaches.
    static const bv::Fixed s_tPlatformClearance;
    static const bv::Fixed s_tLevelFlightTime;
    static const bv::Fixed s_tClimbTime;

    /// Speeds zero; the timer runs a first level flight of 5 s, once.
    WanderFlightHelper(PlatformerCharacter& character, SurfaceDetector* detector);

    /// While enabled: the timer by dt, then the base update.
    void Update(bv::u32 dt) override;
    void ProcessData() override;
    /// Turns on the axes that changed: direction = minus the query.
    void DerivedProcess() override;
    void ClearQueryData() override;
    /// The vertical change is made by the next update.
    virtual void OnTimerFire(bv::u32 param);

    /// Per component: the descending speed while the direction's y is
    /// negative, the ascending one while positive; level flight holds the
    /// level speed's y against the character's gravity.
    bv::Vector3 GetMoveVelocity() const;

    void SetLevelSpeed(const bv::Vector3& speed) { m_vLevelSpeed = speed; }
    void SetDescendingSpeed(const bv::Vector3& speed) { m_vDescendingSpeed = speed; }
    void SetAscendingSpeed(const bv::Vector3& speed) { m_vAscendingSpeed = speed; }
    void SetSkipObstacleChecks(bool skip) { m_bSkipObstacleChecks = skip; }
    bv::Timer& GetTimer() { return m_timer; }
    bool IsHorizontalChange() const { return m_bHorizontalChange; }
    bool IsVerticalChange() const { return m_bVerticalChange; }
    bv::Fixed GetStoredVerticalDirection() const { return m_tStoredVertical; }

private:
    void RandomVerticalChange();
    void SightCheck(bv::CollisionPool* platforms, const bv::Vector3& at);
    void CollisionCheck();
    void BoundsCheck(const bv::Vector3& at);
    /// True when the ray hits something (never without a sight helper).
    bool Blocked(const bv::Vector3& from, const bv::Vector3& to, bv::CollisionPool* platforms);

    bv::Vector3 m_vLevelSpeed;
    bv::Vector3 m_vDescendingSpeed;
    bv::Vector3 m_vAscendingSpeed;
    bv::Timer m_timer;
    bv::Fixed m_tStoredVertical;
    bool m_bTimerFired;
    bool m_bHorizontalChange;
    bool m_bVerticalChange;
    bool m_bSkipObstacleChecks;
};

}  // namespace bvfw
