#pragma once
// The matrix that takes a key frame's quantised coordinates (0 to 255 per
// axis) to the mesh's object space.

#include "engine/3d/Matrix4.h"
#include "engine/3d/MeshRenderData.h"

namespace bv {

/// Translation by the frame's bias times scale by its scale (translation on
/// the left): bias + scale × q, as the render functions dequantise.
Matrix4 CreateCompressedToObject(const MeshRenderData* data);

}  // namespace bv
