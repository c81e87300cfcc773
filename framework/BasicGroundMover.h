#pragma once
// Base of the movers that steer a platformer character without player input.
// Each update (while enabled) clears the obstacle query, looks at the
// character's surroundings (ProcessData) and decides the move direction
// (DerivedProcess). The character's controlling code reads the direction, or
// a velocity from it, and applies it; a mover never moves the character.
//
// Borrows the character, the surface detector and the sight helper. Game
// thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector3.h"

namespace bvfw {

class PlatformerCharacter;
class SightHelper;
class SurfaceDetector;

class BasicGroundMover {
public:
    /// Enabled, direction and query (0, 0, 0), bounds and sight range 0,
    /// no sight helper, ledge turns on. The detector may be null.
    BasicGroundMover(PlatformerCharacter& character, SurfaceDetector* detector);
    virtual ~BasicGroundMover() {}
    BasicGroundMover(const BasicGroundMover&) = delete;
    BasicGroundMover& operator=(const BasicGroundMover&) = delete;

    /// A disabled mover keeps its move direction.
    virtual void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    /// While enabled: ClearQueryData, ProcessData, DerivedProcess.
    virtual void Update(bv::u32 dt);
    virtual void DerivedProcess() = 0;
    virtual void ProcessData() {}
    /// The obstacle query back to (0, 0, 0).
    virtual void ClearQueryData();

    void SetupSightDetecting(SightHelper* sight, bv::Fixed range);
    /// Each component to +1.0 when positive, -1.0 when negative; 0 stays.
    static void ClampToDirValues(bv::Vector3& v);
    /// True when a and b lie at most tolerance apart.
    static bool TolerablyEqual(const bv::Vector3& a, const bv::Vector3& b, bv::Fixed tolerance);

    void SetMoveDirection(const bv::Vector3& direction) { m_vMoveDirection = direction; }
    const bv::Vector3& GetMoveDirection() const { return m_vMoveDirection; }
    const bv::Vector3& GetObstacleQuery() const { return m_vObstacleQuery; }
    void SetBounds(bv::Fixed minX, bv::Fixed minY, bv::Fixed maxX, bv::Fixed maxY);
    void SetLedgeTurnOff(bool off) { m_bLedgeTurnOff = off; }
    bool IsLedgeTurnOff() const { return m_bLedgeTurnOff; }
    bool IsEnabled() const { return m_bEnabled; }
    bv::Fixed GetSightRange() const { return m_tSightRange; }

protected:
    bv::Vector3 m_vMoveDirection;
    /// The side to turn away from this update, per axis: -1.0, +1.0 or 0.
    bv::Vector3 m_vObstacleQuery;
    bv::Fixed m_tMinX;
    bv::Fixed m_tMinY;
    bv::Fixed m_tMaxX;
    bv::Fixed m_tMaxY;
    bv::Fixed m_tSightRange;
    PlatformerCharacter* m_pCharacter;
    SurfaceDetector* m_pSurfaceDetector;
    SightHelper* m_pSightHelper;
    bool m_bLedgeTurnOff;
    bool m_bEnabled;
};

}  // namespace bvfw
