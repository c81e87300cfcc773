/*
 * Writes the built model into the fixture's temporary directory, loads it back through
 * bv::ModelFile and answers lookups on mesh 0.
 */
#include "tests/support/MeshDrawFixture.h"

namespace bvtest {

LoadedModel::LoadedModel(const MeshModelBuilder& builder, bool streamed, uint32_t slots)
{
    const std::string path = dir / "model.mmd";
    builder.WriteTo(path, streamed);
    file.reset(new bv::ModelFile(path, slots));
    // Declared after file, the instance is destroyed before the file it points at.
    instance.reset(new bv::ModelInstance(file.get()));
}

const bv::MeshRenderData* LoadedModel::Frame(uint32_t k) const
{
    return file->GetMeshRenderData(file->GetKeyFrame(k), 0);
}

const bv::ModelSubMesh* LoadedModel::SubMesh(uint32_t s) const
{
    return file->GetSubMesh(*file->GetMesh(0), s);
}

}  // namespace bvtest
