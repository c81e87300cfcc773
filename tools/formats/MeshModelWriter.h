#pragma once
// Writes mesh model files (".mmd", the format bv::ModelFile reads), resident
// or streamed. Records are the engine's own stored structs, filled here and
// laid out in one fixed order:
//   header, materials, material hash table, meshes, sub-meshes, triangles,
//   sequences, key lists, key frames, per-mesh tables, render data
// (the static part), then each key frame's data block: its vertices, colours
// and texture coordinates. Resident files point at the data with plain
// offsets, streamed ones with marked offsets (bit 31); the streamed-data start
// is the first block either way. Build reports where everything went, so
// tests can patch a sound file into a malformed one. The one writer of the
// format, shared by the tests' builder and the placeholder-content generator.

#include "engine/3d/Material.h"
#include "engine/3d/MeshTriangle.h"
#include "engine/3d/Vertex.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bvformat {

class MeshModelWriter {
public:
    typedef std::vector<uint8_t> Bytes;

    struct SubMesh {
        uint32_t material = 0;
        std::vector<bv::MeshTriangle> triangles;
    };
    struct Mesh {
        std::string name;
        uint32_t vertexCount = 0;
        std::vector<SubMesh> subMeshes;
    };
    /// One mesh in one key frame.
    struct Pose {
        bool present = true;  ///< false: the mesh has no data in the frame
        bv::Vector3 scale{bv::Fixed(1), bv::Fixed(1), bv::Fixed(1)};
        bv::Vector3 bias;
        bv::Vector3 boxMin;
        bv::Vector3 boxMax;
        std::vector<bv::Vertex> vertices;
        std::vector<uint8_t> colours;      ///< 4 per vertex; empty = none
        std::vector<bv::Fixed> texCoords;  ///< u, v per entry; empty = none
    };
    struct Frame {
        std::vector<Pose> poses;  ///< one per mesh
        uint32_t hash = 0;
    };
    struct Seq {
        std::string name;
        bv::Fixed frameRate = bv::Fixed(24);
        uint32_t field40 = 1;
        uint32_t framesPerKey = 1;
        bool loop = false;
        std::vector<uint32_t> keys;  ///< key-frame indices in playing order
    };
    /// Where Build put things (file offsets).
    struct Layout {
        uint32_t materials = 0, materialHashes = 0, meshes = 0, sequences = 0, keyFrames = 0;
        std::vector<uint32_t> subMeshes;   ///< per mesh
        std::vector<uint32_t> triangles;   ///< per sub-mesh, meshes in order
        std::vector<uint32_t> keyLists;    ///< per sequence
        std::vector<uint32_t> meshTables;  ///< per frame
        std::vector<std::vector<uint32_t>> renderData;  ///< per frame, per mesh (0: none)
        std::vector<uint32_t> blockOffset, blockSize;   ///< per frame
        uint32_t streamedStart = 0;
        uint32_t size = 0;
    };

    static constexpr size_t kHeaderSize = 84;

    std::vector<bv::Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Frame> frames;
    std::vector<Seq> sequences;
    uint32_t header60 = 0;
    uint32_t header64 = 0;
    /// Fill name and content hashes of the materials (off: keep them as set).
    bool hashMaterials = true;
    /// 0: the largest key-frame block.
    uint32_t maxKeyFrameDataSize = 0;

    /// A material record named name, untextured when texture is empty: white
    /// diffuse, ambient 0.2, scale (1, 1), every flag 0.
    static bv::Material MakeMaterial(const std::string& name, const std::string& texture = "");
    /// Content hash of a record, as the format defines it.
    static uint32_t ContentHash(const bv::Material& m);

    /// One mesh of vertexCount vertices in one sub-mesh of material 0 (the
    /// triangles fan from vertex 0), one untextured material, frameCount key
    /// frames whose poses differ by frame (box min = −(f + 1), max = f + 1 on
    /// every axis), and sequence "Idle" over all frames in order.
    static MeshModelWriter Simple(uint32_t vertexCount, uint32_t frameCount);
    /// The cube the engine builds for "__SimpleCube__", as a file: side 2
    /// about the origin, 24 vertices carrying their face's normal (the table
    /// entry equal to the axis), material "TestMaterial", sequence "Idle".
    static MeshModelWriter Cube();
    /// A pose of n vertices: positions and normals from a pattern seeded by seed.
    static Pose PatternPose(uint32_t n, uint32_t seed);

    Bytes Build(bool streamed = false, Layout* layout = nullptr) const;

    static uint32_t Read32(const Bytes& file, size_t at);
    static void Patch32(Bytes& file, size_t at, uint32_t value);
};

}  // namespace bvformat
