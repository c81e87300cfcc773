/*
 * Turns the public material, mesh, frame and sequence vectors into the engine's mesh model file.
 * Build works in two passes: the first reserves an offset for every section in the fixed file
 * order and measures each key frame's data block, the second sizes a zero-filled file and writes
 * each engine struct at its reserved offset by raw memcpy, so records carry the host's byte order
 * and struct padding. Simple and Cube fill a writer with ready-made content, and the Layout Build
 * can return lets callers find and patch any record.
 */
#include "tools/formats/MeshModelWriter.h"

#include "engine/3d/KeyFrame.h"
#include "engine/3d/MeshRenderData.h"
#include "engine/3d/NormalTable.h"
#include "engine/3d/ModelFileHeader.h"
#include "engine/3d/ModelMesh.h"
#include "engine/3d/ModelSubMesh.h"
#include "engine/3d/Sequence.h"
#include "engine/foundation/HashString.h"

#include <algorithm>
#include <cstring>

namespace bvformat {

namespace {

// ORed into data offsets of streamed files only.
const uint32_t kMarked = 0x80000000u;

template <typename T>
void Put(MeshModelWriter::Bytes& file, uint32_t at, const T& record)
{
    // Callers must have sized file so that at + sizeof(T) fits.
    std::memcpy(file.data() + at, &record, sizeof(T));
}

// Appends an array at `at` and moves `at` past it.
void Copy(MeshModelWriter::Bytes& file, uint32_t& at, const void* data, size_t bytes)
{
    // Skipping a zero-length copy keeps memcpy away from the null data pointer an empty vector may
    // return.
    if (bytes != 0)
        std::memcpy(file.data() + at, data, bytes);
    at += uint32_t(bytes);
}

void CopyName(char* out, size_t capacity, const std::string& name)
{
    std::memset(out, 0, capacity);
    // Longer names are cut to capacity − 1 bytes, so the zeroed tail always leaves a terminator.
    std::memcpy(out, name.data(), std::min(name.size(), capacity - 1));
}

}  // namespace

uint32_t MeshModelWriter::Read32(const Bytes& file, size_t at)
{
    // Little-endian read; at + 3 must be inside file.
    return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
           uint32_t(file[at + 3]) << 24;
}

void MeshModelWriter::Patch32(Bytes& file, size_t at, uint32_t value)
{
    // Writing past the end grows the file with zero bytes rather than failing.
    if (file.size() < at + 4)
        file.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        file[at + size_t(i)] = uint8_t(value >> (8 * i));
}

bv::Material MeshModelWriter::MakeMaterial(const std::string& name, const std::string& texture)
{
    bv::Material m{};
    CopyName(m.name, sizeof m.name, name);
    CopyName(m.textureName, sizeof m.textureName, texture);
    for (int i = 0; i < 3; ++i)
        m.ambient[i] = bv::Fixed(0.2);
    for (int i = 0; i < 4; ++i)
        m.diffuse[i] = bv::Fixed(1);
    // Emission and specular colours stay zero from value-initialisation; only their alpha becomes
    // 1.
    m.ambient[3] = m.emission[3] = m.specular[3] = bv::Fixed(1);
    m.shininess = bv::Fixed(12);
    m.textureScale[0] = m.textureScale[1] = bv::Fixed(1);
    // The name hash uses the stored, possibly truncated name; the content hash comes last so it
    // sees every field set above.
    m.nameHash = bv::HashString(m.name);
    m.contentHash = ContentHash(m);
    return m;
}

uint32_t MeshModelWriter::ContentHash(const bv::Material& m)
{
    // Hashes kHashedSize bytes of the record starting at byte kHashedFrom, not the whole struct.
    return bv::HashBuffer(reinterpret_cast<const unsigned char*>(&m) + bv::Material::kHashedFrom,
                          bv::Material::kHashedSize);
}

MeshModelWriter::Pose MeshModelWriter::PatternPose(uint32_t n, uint32_t seed)
{
    Pose p;
    // The seed is scrambled once, then one linear congruential step per vertex supplies all four
    // bytes, the normal index being kept in 0..161.
    uint32_t x = seed * 2654435761u + 7u;
    for (uint32_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        p.vertices.push_back({uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24), uint8_t((x >> 4) % 162)});
    }
    return p;
}

MeshModelWriter MeshModelWriter::Simple(uint32_t vertexCount, uint32_t frameCount)
{
    MeshModelWriter b;
    b.materials.push_back(MakeMaterial("Plain"));
    Mesh mesh;
    mesh.name = "Body";
    mesh.vertexCount = vertexCount;
    SubMesh sub;
    // Fan triangles (0, i, i + 1): four vertices give (0, 1, 2) and (0, 2, 3); fewer than three
    // give none.
    for (uint32_t i = 1; i + 1 < vertexCount; ++i)
        sub.triangles.push_back({{0, uint16_t(i), uint16_t(i + 1)}, {0, 0, 0}});
    mesh.subMeshes.push_back(sub);
    b.meshes.push_back(mesh);
    Seq idle;
    idle.name = "Idle";
    for (uint32_t f = 0; f < frameCount; ++f) {
        Pose p = PatternPose(vertexCount, f);
        // Frame f's box spans −(f + 1) to f + 1, e.g. ±3 for frame 2, and its hash is f.
        const bv::Fixed e(int32_t(f + 1));
        p.boxMin = bv::Vector3(-e, -e, -e);
        p.boxMax = bv::Vector3(e, e, e);
        b.frames.push_back({{p}, f});
        idle.keys.push_back(f);
    }
    b.sequences.push_back(idle);
    return b;
}

MeshModelWriter MeshModelWriter::Cube()
{
    // Looked up by equality, not by the engine's nearest-direction search.
    auto normalOf = [](int x, int y, int z) {
        const bv::Vector3 axis{bv::Fixed(x), bv::Fixed(y), bv::Fixed(z)};
        // Linear search for an exactly equal table entry.
        for (uint32_t i = 0; i < bv::kNormalCount; ++i)
            if (bv::g_NormalTable[i] == axis)
                return uint8_t(i);
        return uint8_t(0);  // unreachable: the table holds all six axes
    };
    struct Face {
        uint8_t normal;
        uint8_t q[4][3];
    };
    // Each face lists its four corners with coordinates 0 or 2 per axis, plus the normal index
    // shared by all four.
    const Face faces[6] = {
        {normalOf(0, 1, 0), {{0, 2, 2}, {2, 2, 2}, {2, 2, 0}, {0, 2, 0}}},
        {normalOf(0, -1, 0), {{0, 0, 2}, {2, 0, 2}, {2, 0, 0}, {0, 0, 0}}},
        {normalOf(1, 0, 0), {{2, 2, 2}, {2, 0, 2}, {2, 0, 0}, {2, 2, 0}}},
        {normalOf(-1, 0, 0), {{0, 2, 2}, {0, 0, 2}, {0, 0, 0}, {0, 2, 0}}},
        {normalOf(0, 0, 1), {{0, 2, 2}, {0, 0, 2}, {2, 0, 2}, {2, 2, 2}}},
        {normalOf(0, 0, -1), {{0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}}},
    };
    MeshModelWriter b;
    bv::Material m = MakeMaterial("TestMaterial");
    const bv::Fixed one(1), zero;
    const bv::Fixed tenth = bv::Fixed::FromRaw(0x1999);
    const bv::Fixed colours[4][4] = {
        {tenth, tenth, tenth, one}, {one, one, one, one}, {zero, zero, zero, one}, {one, zero, zero, one}};
    for (int i = 0; i < 4; ++i) {
        m.ambient[i] = colours[0][i];
        m.diffuse[i] = colours[1][i];
        m.emission[i] = colours[2][i];
        m.specular[i] = colours[3][i];
    }
    m.lit = 1;
    b.materials.push_back(m);
    Mesh mesh;
    mesh.name = "Cube";
    mesh.vertexCount = 24;
    SubMesh sub;
    // Face k owns vertices 4k to 4k + 3, two triangles per face; the index order differs per face
    // to set each face's winding.
    const uint16_t t[12][3] = {{0, 1, 2},    {0, 2, 3},    {4, 7, 6},  {4, 6, 5},    {12, 15, 13}, {13, 15, 14},
                               {8, 9, 10},   {8, 10, 11},  {16, 17, 18}, {16, 18, 19}, {20, 23, 21}, {21, 23, 22}};
    for (const auto& tri : t)
        sub.triangles.push_back({{tri[0], tri[1], tri[2]}, {0, 0, 0}});
    mesh.subMeshes.push_back(sub);
    b.meshes.push_back(mesh);
    Pose p;
    // Bias and box minimum are the (−1, −1, −1) corner, maximum (1, 1, 1); scale keeps its default
    // of 1.
    p.bias = p.boxMin = bv::Vector3(-one, -one, -one);
    p.boxMax = bv::Vector3(one, one, one);
    for (const Face& f : faces)
        for (const auto& q : f.q)
            p.vertices.push_back({q[0], q[1], q[2], f.normal});
    b.frames.push_back({{p}, 0});
    Seq idle;
    idle.name = "Idle";
    idle.keys = {0};
    b.sequences.push_back(idle);
    // Written verbatim into the header's unused fields.
    b.header60 = 24;
    b.header64 = 1;
    return b;
}

MeshModelWriter::Bytes MeshModelWriter::Build(bool streamed, Layout* out) const
{
    Layout l;
    uint32_t at = uint32_t(kHeaderSize);
    // Hands out the current offset and advances; an empty section gets offset 0 instead of the
    // current position, so with no sequences l.sequences stays 0.
    auto take = [&at](uint32_t bytes) {
        const uint32_t here = bytes != 0 ? at : 0;
        at += bytes;
        return here;
    };
    const uint32_t nm = uint32_t(materials.size());
    // The order of these takes is the file's section order; reordering them moves records without
    // any other change.
    l.materials = take(uint32_t(sizeof(bv::Material)) * nm);
    l.materialHashes = take(4 * nm);
    l.meshes = take(uint32_t(sizeof(bv::ModelMesh) * meshes.size()));
    for (const Mesh& m : meshes)
        l.subMeshes.push_back(take(uint32_t(sizeof(bv::ModelSubMesh) * m.subMeshes.size())));
    for (const Mesh& m : meshes)
        for (const SubMesh& s : m.subMeshes)
            l.triangles.push_back(take(uint32_t(sizeof(bv::MeshTriangle) * s.triangles.size())));
    l.sequences = take(uint32_t(sizeof(bv::Sequence) * sequences.size()));
    for (const Seq& s : sequences)
        l.keyLists.push_back(take(uint32_t(4 * s.keys.size())));
    l.keyFrames = take(uint32_t(sizeof(bv::KeyFrame) * frames.size()));
    for (size_t f = 0; f < frames.size(); ++f)
        l.meshTables.push_back(take(uint32_t(4 * meshes.size())));
    for (const Frame& f : frames) {
        std::vector<uint32_t> records;
        for (size_t m = 0; m < meshes.size(); ++m)
            records.push_back(m < f.poses.size() && f.poses[m].present ? take(sizeof(bv::MeshRenderData)) : 0);
        l.renderData.push_back(records);
    }
    // Everything reserved so far is the static part; key-frame blocks follow.
    l.streamedStart = at;
    uint32_t largest = 0;
    for (const Frame& f : frames) {
        l.blockOffset.push_back(at);
        for (const Pose& p : f.poses) {
            if (!p.present)
                continue;
            // 4 bytes per vertex, 1 per colour byte, 4 per texture coordinate; 8 vertices alone
            // take 32 bytes.
            at += uint32_t(4 * p.vertices.size() + p.colours.size() + 4 * p.texCoords.size());
        }
        l.blockSize.push_back(at - l.blockOffset.back());
        // The largest block becomes maxKeyFrameDataSize unless a value was set.
        largest = std::max(largest, l.blockSize.back());
    }
    l.size = at;

    // The full size is known, so every later Put and Copy stays within file.
    Bytes file(at, 0);
    bv::ModelFileHeader h{};
    std::memcpy(h.magic, "BV3DMESH", 8);
    h.materialCount = nm;
    h.materialOffset = l.materials;
    h.materialHashOffset = l.materialHashes;
    h.meshCount = uint32_t(meshes.size());
    h.meshOffset = l.meshes;
    h.sequenceCount = uint32_t(sequences.size());
    h.sequenceOffset = l.sequences;
    h.keyFrameCount = uint32_t(frames.size());
    h.keyFrameOffset = l.keyFrames;
    h.maxKeyFrameDataSize = maxKeyFrameDataSize != 0 ? maxKeyFrameDataSize : largest;
    h.unused60 = header60;
    h.unused64 = header64;
    // Static size excludes the header itself.
    h.staticSize = l.streamedStart - uint32_t(kHeaderSize);
    h.streamedDataStart = l.streamedStart;
    Put(file, 0, h);

    for (uint32_t i = 0; i < nm; ++i) {
        bv::Material m = materials[i];
        // With hashing off, the stored hashes are kept as given, even if they do not match the
        // record.
        if (hashMaterials) {
            m.nameHash = bv::HashString(m.name);
            m.contentHash = ContentHash(m);
        }
        Put(file, l.materials + uint32_t(sizeof m) * i, m);
        // The hash table repeats each material's content hash in material order.
        Patch32(file, l.materialHashes + 4 * i, m.contentHash);
    }
    // Counts sub-meshes across all meshes, matching the order l.triangles was filled in.
    size_t subIndex = 0;
    for (size_t i = 0; i < meshes.size(); ++i) {
        const Mesh& mesh = meshes[i];
        bv::ModelMesh r{};
        CopyName(r.name, sizeof r.name, mesh.name);
        r.nameHash = bv::HashString(r.name);
        r.vertexCount = mesh.vertexCount;
        r.subMeshCount = uint32_t(mesh.subMeshes.size());
        r.subMeshOffset = l.subMeshes[i];
        Put(file, l.meshes + uint32_t(sizeof r * i), r);
        for (size_t s = 0; s < mesh.subMeshes.size(); ++s, ++subIndex) {
            const SubMesh& sub = mesh.subMeshes[s];
            const bv::ModelSubMesh sr = {uint32_t(sub.triangles.size()), l.triangles[subIndex], sub.material};
            Put(file, l.subMeshes[i] + uint32_t(sizeof sr * s), sr);
            for (size_t t = 0; t < sub.triangles.size(); ++t)
                Put(file, l.triangles[subIndex] + uint32_t(sizeof(bv::MeshTriangle) * t), sub.triangles[t]);
        }
    }
    for (size_t i = 0; i < sequences.size(); ++i) {
        const Seq& s = sequences[i];
        bv::Sequence r{};
        CopyName(r.name, sizeof r.name, s.name);
        r.nameHash = bv::HashString(r.name);
        r.frameRate = s.frameRate;
        r.unused40 = s.field40;
        r.framesPerKey = s.framesPerKey;
        r.keyCount = uint32_t(s.keys.size());
        r.keyListOffset = l.keyLists[i];
        r.loop = s.loop ? 1 : 0;
        Put(file, l.sequences + uint32_t(sizeof r * i), r);
        for (size_t k = 0; k < s.keys.size(); ++k)
            Patch32(file, l.keyLists[i] + 4 * k, l.keyFrames + uint32_t(sizeof(bv::KeyFrame)) * s.keys[k]);
    }
    const uint32_t mark = streamed ? kMarked : 0u;
    for (size_t f = 0; f < frames.size(); ++f) {
        const bv::KeyFrame k = {l.blockSize[f], l.blockOffset[f], l.meshTables[f], frames[f].hash};
        Put(file, l.keyFrames + uint32_t(sizeof k * f), k);
        // Walks the frame's block in the order the sizing pass measured it, so the copies fill
        // exactly blockSize bytes.
        uint32_t data = l.blockOffset[f];
        for (size_t m = 0; m < meshes.size(); ++m) {
            Patch32(file, l.meshTables[f] + 4 * m, l.renderData[f][m]);
            if (l.renderData[f][m] == 0)
                continue;
            const Pose& p = frames[f].poses[m];
            bv::MeshRenderData r;
            r.scale = p.scale;
            r.bias = p.bias;
            r.boxMin = p.boxMin;
            r.boxMax = p.boxMax;
            // Empty arrays are written as 0; otherwise the offset gets bit 31 in streamed files.
            r.vertices = p.vertices.empty() ? 0 : data | mark;
            Copy(file, data, p.vertices.data(), 4 * p.vertices.size());
            r.colours = p.colours.empty() ? 0 : data | mark;
            Copy(file, data, p.colours.data(), p.colours.size());
            r.texCoords = p.texCoords.empty() ? 0 : data | mark;
            Copy(file, data, p.texCoords.data(), 4 * p.texCoords.size());
            Put(file, l.renderData[f][m], r);
        }
    }
    // The layout is copied out only after the file is complete.
    if (out != nullptr)
        *out = l;
    return file;
}

}  // namespace bvformat
