#pragma once
// Recognises a ladder under a platformer character's detection hull and
// where on it the character stands. A notifier on the detection hull hears
// every contact; contacts with a hull of the ladder pool record that
// ladder's extent, set "touching" and decide whether (and at which end) the
// character can mount, or, once mounted, whether it is still within the
// ladder's ends. Flags are only ever set by contacts: the owner clears them
// with ClearData before a physics step and reads them after it.
//
// Borrows the hull and the pool; the hull must outlive the detector, which
// disables itself (unregistering its notifier) when destroyed. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/physics/CollisionNotifier.h"

namespace bv {
class CollisionPool;
class RectangleHull;
struct CollisionInfo;
}  // namespace bv

namespace bvfw {

class LadderDetector {
public:
    /// Where on the ladder the detection hull was found.
    enum eLadderPosition : bv::u32 { eTop = 0, eBottom = 1, eMiddle = 2 };

    /// No hull or pool, disabled, middle position, beyond the ends.
    LadderDetector();
    ~LadderDetector();
    LadderDetector(const LadderDetector&) = delete;
    LadderDetector& operator=(const LadderDetector&) = delete;

    /// Takes the detection hull and the ladder pool, then enables the
    /// detector (on that hull: a previous hull loses the notifier first).
    void Initialise(bv::RectangleHull* hull, bv::CollisionPool* ladderPool);
    /// Registers (true) or unregisters (false) the notifier; nothing when
    /// unchanged or without a hull.
    void SetEnabled(bool enabled);
    /// Also remembers the ladder position at mounting.
    void SetMounted(bool mounted);
    /// Beyond the ends set; can mount and touching cleared.
    void ClearData();
    void Update(bv::u32) {}
    /// Halves are arithmetic shifts of the 16.16 sums.
    bv::Vector2 GetLadderCenter() const;
    bv::Fixed GetLadderHorizontalCenter() const;
    bv::Fixed GetLadderVerticalCenter() const;
    void OnLadderCollision(const bv::CollisionInfo& info);

    void SetMiddleMountAllowed(bool allowed) { m_bMiddleMountAllowed = allowed; }
    bool IsMiddleMountAllowed() const { return m_bMiddleMountAllowed; }
    bool IsMounted() const { return m_bMounted; }
    bool CanMount() const { return m_bCanMount; }
    bool IsBeyondEnds() const { return m_bBeyondEnds; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsTouching() const { return m_bTouching; }
    bv::u32 GetLadderPosition() const { return m_ladderPosition; }
    bv::u32 GetMountPosition() const { return m_mountPosition; }
    bv::Fixed GetLadderLeft() const { return m_tLeft; }
    bv::Fixed GetLadderRight() const { return m_tRight; }
    bv::Fixed GetLadderTop() const { return m_tTop; }
    bv::Fixed GetLadderBottom() const { return m_tBottom; }

    /// How far above a ladder's top (or below its bottom) the hull's bottom
    /// still counts as at that end.
    static const bv::Fixed s_tEndTolerance;
    /// Slack of the mounted within-the-ends test; negative, so it widens it.
    static const bv::Fixed s_tMountedTolerance;
    /// Largest horizontal distance (exclusive) from the ladder's centre to mount.
    static const bv::Fixed s_tCaptureDistance;

private:
    bv::CollisionNotifier m_notifier;
    bv::RectangleHull* m_pHull;
    bv::CollisionPool* m_pLadderPool;
    bv::Fixed m_tLeft;
    bv::Fixed m_tRight;
    bv::Fixed m_tTop;
    bv::Fixed m_tBottom;
    bv::Fixed m_tEndTolerance;
    bv::Fixed m_tMountedTolerance;
    bv::Fixed m_tCaptureDistance;
    bv::u32 m_ladderPosition;
    bv::u32 m_mountPosition;
    bool m_bMounted;
    bool m_bCanMount;
    bool m_bBeyondEnds;
    bool m_bEnabled;
    bool m_bTouching;
    bool m_bMiddleMountAllowed;
};

}  // namespace bvfw
