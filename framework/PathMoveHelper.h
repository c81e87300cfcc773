#pragma once
// Leads a platformer character onto a bv::Path and along it. After Reset it
// approaches the path's start (one speed step per update, straight at it);
// once within one step it follows the path, advancing the parameter by a
// quarter of its speed on straight stretches up to its full speed at 90
// degrees, and holds the path's end once the parameter reaches 1.0. Each
// update leaves the position the character should take in the target
// position; the character's controlling code moves it there.
//
// Borrows the character and the path; Reset forgets the path. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/foundation/Vector3.h"

namespace bv {
class Path;
}

namespace bvfw {

class PlatformerCharacter;

class PathMoveHelper {
public:
    /// Approaching, no path, everything else zero.
    explicit PathMoveHelper(PlatformerCharacter& character);
    virtual ~PathMoveHelper() {}
    PathMoveHelper(const PathMoveHelper&) = delete;
    PathMoveHelper& operator=(const PathMoveHelper&) = delete;

    /// Approaching again from the character's position and facing; the path
    /// is cleared and must be given again.
    virtual void Reset();
    /// Nothing without a path.
    virtual void Update(bv::u32 dt);
    /// (distance + speed / 4 + (3 speed / 4) × |angle| / 90) / arc length;
    /// 0 for a path without length.
    virtual bv::Fixed GetCurveParameter();

    void SetPath(bv::Path* path) { m_pPath = path; }
    bv::Path* GetPath() const { return m_pPath; }
    /// The character's offset from the path.
    void SetOffset(const bv::Vector2& offset) { m_vOffset = offset; }
    void SetSpeed(bv::Fixed speed) { m_tSpeed = speed; }
    bv::Fixed GetSpeed() const { return m_tSpeed; }
    const bv::Vector3& GetTargetPosition() const { return m_vTargetPosition; }
    bool IsApproaching() const { return m_bApproaching; }
    bool IsAtEnd() const { return m_bAtEnd; }
    const bv::Vector2& GetStartPoint() const { return m_vStartPoint; }
    const bv::Vector2& GetPathPosition() const { return m_vPathPosition; }
    const bv::Vector2& GetPathDirection() const { return m_vPathDirection; }
    const bv::Vector2& GetLastStep() const { return m_vLastStep; }
    /// Degrees, from the path's scalar field.
    bv::Fixed GetAngle() const { return m_tAngle; }
    /// Along the path, from its arc-length field.
    bv::Fixed GetDistance() const { return m_tDistance; }

private:
    PlatformerCharacter* m_pCharacter;
    bool m_bAtEnd;
    bv::Vector2 m_vStartPoint;
    bv::Vector2 m_vPathPosition;
    bv::Vector2 m_vPathDirection;
    bv::Vector2 m_vOffset;
    bv::Vector2 m_vLastStep;
    bv::Fixed m_tAngle;
    bv::Fixed m_tDistance;
    bv::Path* m_pPath;
    bool m_bApproaching;
    bv::Vector3 m_vTargetPosition;
    bv::Fixed m_tSpeed;
};

}  // namespace bvfw
