#pragma once
// Tells a platformer character on which sides its body touches something and
// whether the ground goes on ahead. Notifiers on the body hull record the
// sides of each contact (the sign of the contact normal); a notifier on the
// optional edge hull, a probe placed ahead of the feet, clears "edge clear".
// Contact flags are only ever set by contacts: the owner clears them with
// ClearData before a physics step and reads them after it.
//
// Borrows both hulls; they must outlive the detector, which unregisters its
// notifiers from them when destroyed. Game thread only.

#include "engine/foundation/Types.h"
#include "engine/physics/CollisionNotifier.h"

namespace bv {
class RectangleHull;
struct CollisionInfo;
}  // namespace bv

namespace bvfw {

class SurfaceDetector {
public:
    /// Either hull may be null; the notifier of each given hull is registered.
    /// Edge clear is set, every other flag clear.
    SurfaceDetector(bv::RectangleHull* body, bv::RectangleHull* edge);
    /// Unregisters from the hulls it holds.
    ~SurfaceDetector();
    SurfaceDetector(const SurfaceDetector&) = delete;
    SurfaceDetector& operator=(const SurfaceDetector&) = delete;

    /// Takes a body hull (required) and, when given, an edge hull, moving the
    /// notifiers off the hulls they replace. The flags are left as they are.
    void Initialize(bv::RectangleHull* body, bv::RectangleHull* edge);
    /// Contacts and edge sides cleared, edge clear set.
    void ClearData();
    /// With both hulls: which side of the body the edge probe lies on.
    void Update(bv::u32 dt);
    void OnCollision(const bv::CollisionInfo& info);
    void OnEdgeCollision(const bv::CollisionInfo& info);

    bv::RectangleHull* GetBodyHull() const { return m_pBodyHull; }
    bv::RectangleHull* GetEdgeHull() const { return m_pEdgeHull; }
    bool HasNegativeYContact() const { return m_bNegativeY; }
    bool HasPositiveYContact() const { return m_bPositiveY; }
    bool HasNegativeXContact() const { return m_bNegativeX; }
    bool HasPositiveXContact() const { return m_bPositiveX; }
    bool IsEdgeClear() const { return m_bEdgeClear; }
    bool IsEdgeLeft() const { return m_bEdgeLeft; }
    bool IsEdgeRight() const { return m_bEdgeRight; }

private:
    bv::RectangleHull* m_pBodyHull;
    bv::RectangleHull* m_pEdgeHull;
    bv::CollisionNotifier m_bodyNotifier;
    bv::CollisionNotifier m_edgeNotifier;
    bool m_bNegativeY;
    bool m_bPositiveY;
    bool m_bNegativeX;
    bool m_bPositiveX;
    bool m_bEdgeClear;
    bool m_bEdgeLeft;
    bool m_bEdgeRight;
};

}  // namespace bvfw
