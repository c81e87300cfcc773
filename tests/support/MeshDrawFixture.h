#pragma once
// A mesh model written by MeshModelBuilder, loaded back through bv::ModelFile
// with one instance of it: what the render-function tests and benchmarks
// draw. Every frame's render data of mesh 0 is at hand by frame index.

#include "engine/3d/MeshRenderData.h"
#include "engine/3d/ModelFile.h"
#include "engine/3d/ModelInstance.h"
#include "tests/support/MeshModelBuilder.h"
#include "tests/support/TempDir.h"

#include <memory>

namespace bvtest {

class LoadedModel {
public:
    /// Writes the builder's file (resident or streamed) and loads it with
    /// that many key-frame slots; IsLoaded() tells whether it loaded.
    explicit LoadedModel(const MeshModelBuilder& builder, bool streamed = false, uint32_t slots = 0);

    bool IsLoaded() const { return file->IsLoaded(); }
    /// Mesh 0's pose in key frame k (null when it has none).
    const bv::MeshRenderData* Frame(uint32_t k) const;
    /// Sub-mesh s of mesh 0.
    const bv::ModelSubMesh* SubMesh(uint32_t s = 0) const;

    TempDir dir;
    std::unique_ptr<bv::ModelFile> file;
    std::unique_ptr<bv::ModelInstance> instance;
};

}  // namespace bvtest
