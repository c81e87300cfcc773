/*
 * Deletes the batch's bindings; the instances and tiles they point at are left alone.
 */
#include "engine/3d/RenderBatch.h"

namespace bv {

RenderBatch::~RenderBatch()
{
    for (ModelSubMeshInstance* b : m_skyBoxBindings)
        delete b;
    for (ModelSubMeshInstance* b : m_modelBindings)
        delete b;
    for (TileSubMeshInstance* b : m_tileBindings)
        delete b;
}

}  // namespace bv
