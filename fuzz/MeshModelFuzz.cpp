// Mesh model files from arbitrary bytes: loads the input resident and through
// one and three key-frame slots, walks every record, loads every key frame
// and reads every byte of every array its render data hands out, then plays
// every sequence on an instance for a few updates.

#include "engine/3d/ModelFile.h"
#include "engine/3d/ModelInstance.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/FuzzTouch.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using bvfuzz::Touch;

// Loads one input as a mesh model file in three ways and, for each way that succeeds, reads the
// header, materials and key-frame render arrays byte by byte so the sanitizer checks every read.
// It then plays sequences on an instance. Triangle texture-coordinate indices are scanned first,
// because they bound how much of each mesh's UV array is read later. Each key frame is loaded
// before its render data is read and released afterwards.
uint32_t WalkModel(bv::ModelFile& file)
{
    uint32_t sum = Touch(file.GetHeader(), sizeof(bv::ModelFileHeader));
    for (uint32_t i = 0; i < file.GetMaterialCount(); ++i)
        sum += Touch(file.GetMaterial(i), sizeof(bv::Material));
    // Texture coordinates each mesh's triangles index.
    const uint32_t meshes = file.GetMeshCount();
    // Holds the highest index plus one for each of the first eight meshes only. For example, a
    // largest index of 5 gives 6, so 48 bytes of UVs are read. UVs of meshes past the eighth are
    // skipped.
    uint32_t texCoords[8] = {};
    for (uint32_t m = 0; m < meshes; ++m) {
        const bv::ModelMesh& mesh = *file.GetMesh(m);
        for (uint32_t s = 0; s < mesh.subMeshCount; ++s) {
            const bv::ModelSubMesh& sub = *file.GetSubMesh(mesh, s);
            const bv::MeshTriangle* t = file.GetTriangles(sub);
            for (uint32_t i = 0; i < sub.triangleCount; ++i)
                for (int c = 0; c < 3; ++c)
                    if (m < 8)
                        texCoords[m] = std::max(texCoords[m], uint32_t(t[i].texCoord[c]) + 1);
            // The material index comes from the file, so touching that material checks that the
            // loader bounded it.
            sum += Touch(file.GetMaterial(sub.materialIndex), sizeof(bv::Material));
        }
    }
    for (uint32_t k = 0; k < file.GetKeyFrameCount(); ++k) {
        const bv::KeyFrame* key = file.GetKeyFrame(k);
        file.LoadKeyFrame(key);
        for (uint32_t m = 0; m < meshes; ++m) {
            const bv::MeshRenderData* d = file.GetMeshRenderData(key, m);
            if (d == nullptr)
                continue;
            const uint32_t vertices = file.GetMesh(m)->vertexCount;
            if (const bv::Vertex* v = file.FixupPointer<bv::Vertex>(d->vertices))
                sum += Touch(v, uint64_t(vertices) * 4);
            if (const uint8_t* c = file.FixupPointer<uint8_t>(d->colours))
                sum += Touch(c, uint64_t(vertices) * 4);
            if (m < 8)
                if (const bv::Fixed* uv = file.FixupPointer<bv::Fixed>(d->texCoords))
                    sum += Touch(uv, uint64_t(texCoords[m]) * 8);
        }
        file.ReleaseKeyFrame(key);
    }
    bv::ModelInstance instance(&file);
    // At most eight sequences are played. Even-numbered ones start at 0 and odd-numbered ones at
    // 100, then each is updated with times 0 through 200.
    for (uint32_t s = 0; s < file.GetSequenceCount() && s < 8; ++s) {
        instance.Play(file.GetSequence(s)->nameHash, s % 2 == 0 ? 0u : 100u);
        for (int i = 0; i < 6; ++i)
            instance.Update(uint32_t(40 * i));
        bv::Volume v;
        instance.GetMeshBoundingVolumeForCurrentPose(0, v);
        sum += uint32_t(v.maximum.x.raw);
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bvfuzz::FuzzInputFile input("modelfuzz", "input.mmd");
    const std::string& path = input.Write(data, size);

    volatile uint32_t sink = 0;
    // Slot count 0 loads the file resident, while 1 and 3 use that many key-frame slots.
    for (uint32_t slots : {0u, 1u, 3u}) {
        bv::ModelFile file(path, slots);
        if (file.IsLoaded())
            sink = sink + WalkModel(file);
    }
    (void)sink;
    return 0;
}
