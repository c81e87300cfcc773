/*
 * Steers a walking character along x. ProcessData turns wall contacts and a clear edge into a
 * query and a flag. DerivedProcess moves away from the query. ClearQueryData drops the flag along
 * with the base's query data.
 */
#include "framework/WanderMoveHelper.h"

#include "framework/SurfaceDetector.h"

namespace bvfw {

WanderMoveHelper::WanderMoveHelper(PlatformerCharacter& character, SurfaceDetector* detector)
    : BasicGroundMover(character, detector), m_bDirectionChanged(false)
{
}

void WanderMoveHelper::ProcessData()
{
    const SurfaceDetector* d = m_pSurfaceDetector;
    // Every turn needs standing contact on positive y; while airborne the direction is kept.
    if (d == nullptr || d->GetBodyHull() == nullptr || !d->HasPositiveYContact())
        return;
    // Walls: with contact on both sides the positive side is applied last.
    if (d->HasNegativeXContact()) {
        m_vObstacleQuery.x = bv::Fixed(-1);
        m_bDirectionChanged = true;
    }
    if (d->HasPositiveXContact()) {
        m_vObstacleQuery.x = bv::Fixed(1);
        m_bDirectionChanged = true;
    }
    // An edge turn needs an edge hull, ledge turning not switched off and a clear edge, and it
    // overrides a wall turn. If the edge is on neither side, the flag is still set and the query
    // keeps its earlier x.
    if (d->GetEdgeHull() != nullptr && !m_bLedgeTurnOff && d->IsEdgeClear()) {
        m_bDirectionChanged = true;
        if (d->IsEdgeLeft())
            m_vObstacleQuery.x = bv::Fixed(-1);
        if (d->IsEdgeRight())
            m_vObstacleQuery.x = bv::Fixed(1);
    }
}

void WanderMoveHelper::DerivedProcess()
{
    if (m_bDirectionChanged)
        m_vMoveDirection.x = -m_vObstacleQuery.x;
}

void WanderMoveHelper::ClearQueryData()
{
    // The flag is cleared before the base data, so a turn is applied at most once per request.
    m_bDirectionChanged = false;
    BasicGroundMover::ClearQueryData();
}

}  // namespace bvfw
