/*
 * Holds a ground mover's setup for a platformer character: optional surface and sight helpers,
 * movement bounds and a per-update obstacle query. Each enabled update clears the query, then runs
 * ProcessData and DerivedProcess in that order.
 */
#include "framework/BasicGroundMover.h"

namespace bvfw {

BasicGroundMover::BasicGroundMover(PlatformerCharacter& character, SurfaceDetector* detector)
    : m_pCharacter(&character),
      m_pSurfaceDetector(detector),
      m_pSightHelper(nullptr),
      m_bLedgeTurnOff(false),
      m_bEnabled(true)
{
}

void BasicGroundMover::Update(bv::u32)
{
    if (!m_bEnabled)
        return;
    // Cleared first, so a query from the previous update never reaches ProcessData.
    ClearQueryData();
    ProcessData();
    DerivedProcess();
}

void BasicGroundMover::ClearQueryData()
{
    m_vObstacleQuery = bv::Vector3();
}

void BasicGroundMover::SetupSightDetecting(SightHelper* sight, bv::Fixed range)
{
    m_pSightHelper = sight;
    m_tSightRange = range;
}

void BasicGroundMover::ClampToDirValues(bv::Vector3& v)
{
    // Takes the sign of each component, e.g. (2.5, 0, -0.25) becomes (1, 0, -1).
    const auto clamp = [](bv::Fixed c) {
        return c.raw > 0 ? bv::Fixed(1) : c.raw < 0 ? bv::Fixed(-1) : bv::Fixed();
    };
    v = bv::Vector3(clamp(v.x), clamp(v.y), clamp(v.z));
}

bool BasicGroundMover::TolerablyEqual(const bv::Vector3& a, const bv::Vector3& b, bv::Fixed tolerance)
{
    // The test is inclusive: points exactly tolerance apart count as equal.
    return a.separation(b) <= tolerance;
}

void BasicGroundMover::SetBounds(bv::Fixed minX, bv::Fixed minY, bv::Fixed maxX, bv::Fixed maxY)
{
    m_tMinX = minX;
    m_tMinY = minY;
    m_tMaxX = maxX;
    m_tMaxY = maxY;
}

}  // namespace bvfw
