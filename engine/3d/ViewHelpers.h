#pragma once
// Free helpers of the 3D view: the yaw and pitch of a direction in degrees, a
// look-at matrix and a perspective projection set straight into OpenGL ES for
// a window. In 3D the camera looks down its -z axis and yaw runs from +z
// toward +x.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector3.h"

namespace bv {

class Window;

/// Degrees from 0 up to 360: 0 along +z, 90 along +x.
Fixed GetVectorYaw(const Vector3& v);
/// Degrees from -90 to +90 above the horizontal, measured against the larger
/// of |x| and |z| alone, not the horizontal length. Only the direction
/// counts, from raw units to the longest vectors; a zero vector gives 0.
Fixed GetVectorPitch(const Vector3& v);
/// Writes 16 values: rows 0, 1, 2 the side, up and backward axes.
/// WARNING: the translation column stays zero and -eye goes into the bottom
/// row unrotated, so the result is not a usable view matrix; nothing in the
/// engine calls it. Equal eye and target give a zero matrix block (the zero
/// vector normalises to zero).
void CreateLookAtMatrix(Fixed* m, const Vector3& eye, const Vector3& target, const Vector3& up);
/// Loads the projection matrix with the window's screen orientation turn and
/// glFrustumx for fovY degrees over the window's aspect, then selects the
/// model-view matrix. A window without a screen counts as upright; a height
/// of 0 divides by raw 1. A null window changes nothing, not even the
/// matrix mode.
void ApplyPerspectiveProjection(const Window* window, Fixed fovY, Fixed zNear, Fixed zFar);

/// The turn about z that orientation o puts after a projection: -90, 90 or
/// 180 degrees for 1, 2, 3; nothing for 0 or anything else.
void ApplyOrientationTurn(u32 orientation);

}  // namespace bv
