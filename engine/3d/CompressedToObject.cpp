/*
 * Builds the translation and scale matrices from one key frame's bias and scale, then returns
 * their product.
 */
#include "engine/3d/CompressedToObject.h"

namespace bv {

Matrix4 CreateCompressedToObject(const MeshRenderData* data)
{
    Matrix4 translation;
    translation.CreateTranslation(data->bias);
    Matrix4 scale;
    scale.CreateScale(data->scale);
    return translation * scale;
}

}  // namespace bv
