#pragma once
// Keeps the camera behind a moving object: each update the camera's yaw turns
// a share of the way towards the yaw the object faces (its z axis), then the
// camera is rebuilt at the object's position, turned by that yaw and tilted
// down by the pitch, and moved by the offset in its own frame. The target is
// borrowed. Game thread only.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector3.h"
#include "framework/Director.h"

namespace bv {
class Transformable;
}

namespace bvfw {

class TargetDirector : public Director {
public:
    TargetDirector() = default;

    /// HandleRotationInput when there is a camera.
    void HandleInput() override;
    /// Does nothing.
    virtual void HandleRotationInput() {}
    /// dt in milliseconds. Nothing without a target or a camera.
    void Update(bv::u32 dt) override;

    /// Borrowed: the object followed. Null: the camera stays.
    void SetTarget(const bv::Transformable* target) { m_pTarget = target; }
    /// The camera's offset from the target, in the camera's own frame.
    void SetOffset(const bv::Vector3& offset) { m_offset = offset; }

    /// offsetDirection: the offset turned by the target's world matrix.
    /// cameraDirection: from the camera to target + offsetDirection, made
    /// level (y = 0) and normalised. A camera exactly above or below that
    /// point gives a zero direction.
    void GetCameraDir(bv::Vector3& cameraDirection, bv::Vector3& offsetDirection) const;
    /// Debug lines from the target's position: red along offsetDirection,
    /// green along cameraDirection, blue along the target's z axis. The caller
    /// sets up the matrices.
    void Draw() const;

protected:
    const bv::Transformable* m_pTarget = nullptr;
    bv::Vector3 m_offset;
    /// Share of the remaining yaw difference turned per second.
    bv::Fixed m_turnRate = bv::Fixed(4);
    /// Downward tilt in degrees.
    bv::Fixed m_pitch = bv::Fixed(13);
    /// The camera's yaw in degrees, kept within 0 and 360.
    bv::Fixed m_yaw;
};

}  // namespace bvfw
