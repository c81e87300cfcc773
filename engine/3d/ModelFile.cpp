/*
 * Reads a model file into one byte image and checks every record's counts, offsets and sizes
 * before the accessors index into it. Load decides between resident and streamed from the
 * requested slot count, reads either the whole file or the header plus static part, then runs
 * FixupStatic, which checks materials, meshes, key frames, data blocks and sequences in that
 * order. After a successful streamed load it allocates the key-frame slots. Any failure goes
 * through Refuse, which logs one line and unloads, so IsLoaded() is false afterwards. When
 * streamed, LoadKeyFrame and ReleaseKeyFrame count slot users, and ResolveData maps a stored data
 * word to an address in the image or in a slot.
 */
#include "engine/3d/ModelFile.h"

#include "engine/3d/NormalTable.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/FileSystem.h"
#include "engine/foundation/HashString.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace bv {

namespace {

// Every record and array starts on a 4-byte boundary, so the records can be
// read in place; a file that breaks this is refused like any other bad offset.
bool InImage(u64 offset, u64 bytes, u64 imageSize)
{
    // The sum is done in 64 bits, so a large offset or byte count cannot wrap past the image size.
    // For example, offset 8 and 12 bytes fit an image of 20 bytes, while offset 12 does not.
    return offset % 4 == 0 && offset + bytes <= imageSize;
}

// An array of count records at offset: offset 0 stands for none and is only
// allowed for an empty array.
bool ArrayInImage(u32 offset, u32 count, u64 recordSize, u64 imageSize)
{
    // An empty array passes whatever its offset is, and its records are never read.
    if (count == 0)
        return true;
    // count × recordSize is also taken in 64 bits, so a huge count is refused rather than wrapping
    // to a small size.
    return offset != 0 && InImage(offset, u64(count) * recordSize, imageSize);
}

// Used so that later string use of a fixed-size name field stops inside the field.
bool Terminated(const char* text, size_t capacity)
{
    return std::memchr(text, '\0', capacity) != nullptr;
}

}  // namespace

ModelFile::ModelFile(const std::string& name, u32 cacheSlots) : m_slotCount(cacheSlots)
{
    // The result of Load is dropped here; the owner learns of a failure through IsLoaded().
    if (name == kSimpleCubeName)
        CreateSimpleCube();
    else
        (void)Load(name);
}

ModelFile::~ModelFile()
{
    Unload();
}

void ModelFile::Unload()
{
    // Unload clears every buffer and the open file, so calling it twice, or on a never-loaded
    // model, does nothing harmful.
    m_pImage.reset();
    m_imageSize = 0;
    m_pSlotBlock.reset();
    m_pSlots.reset();
    if (m_pFile != nullptr) {
        FileSystem::FileClose(m_pFile);
        m_pFile = nullptr;
    }
    m_slotSize = 0;
    m_streamedDataStart = 0;
}

bool ModelFile::Refuse(const char* what)
{
    // Logs, then unloads, and returns false, so callers can write return Refuse(...) from any
    // check.
    AutomationPrintf("MODEL: [%s] %s", m_name.c_str(), what);
    Unload();
    return false;
}

bool ModelFile::Load(const std::string& name)
{
    // Unload comes first so a reload starts empty. The name is set before the open so that Refuse
    // can name the file.
    Unload();
    m_name = name;
    m_nameHash = HashString(name.c_str());

    m_pFile = FileSystem::FileOpen(name, "rb");
    if (m_pFile == nullptr) {
        // errno is read at once, before any later call can overwrite it.
        const int error = errno;
        const std::string reason = std::string("cannot be opened: ") + std::strerror(error);
        return Refuse(reason.c_str());
    }
    // fileSize stays −1 when the seek fails, and the size test below then refuses the file.
    s32 fileSize = -1;
    if (FileSystem::FileSeek(m_pFile, 0, SEEK_END) == 0)
        fileSize = FileSystem::FileTell(m_pFile);
    FileSystem::FileRewind(m_pFile);
    ModelFileHeader header;
    if (fileSize < s32(kHeaderSize) || FileSystem::FileRead(&header, kHeaderSize, 1, m_pFile) != 1)
        return Refuse("shorter than its header");

    // At least one slot per key frame means resident. For example, 4 key frames and 4 slots give
    // m_slotCount 0 and the whole file as the image. This uses the current m_slotCount, so it
    // stays 0 for any later Load on this object.
    if (header.keyFrameCount <= m_slotCount)
        m_slotCount = 0;
    u64 imageSize = u64(fileSize);
    if (m_slotCount != 0) {
        // A streamed image is the header plus staticSize bytes. It must fit within the file.
        imageSize = u64(kHeaderSize) + header.staticSize;
        if (imageSize > u64(fileSize))
            return Refuse("static part past end of file");
    }
    // fileSize is a non-negative s32 and the streamed size is no larger, so the size fits in u32.
    m_imageSize = u32(imageSize);
    m_pImage.reset(new (std::nothrow) u8[m_imageSize]);
    if (m_pImage == nullptr)
        return Refuse("no memory for its image");
    // Reading the header moved the file position. The image read starts again at 0 and includes
    // the header.
    FileSystem::FileRewind(m_pFile);
    if (FileSystem::FileRead(m_pImage.get(), 1, m_imageSize, m_pFile) != m_imageSize)
        return Refuse("cannot be read");

    // FixupStatic has already refused and unloaded on failure.
    if (!FixupStatic(u64(fileSize)))
        return false;

    if (m_slotCount != 0) {
        // m_slotSize comes from the header in FixupStatic, which also caps slot count × slot size
        // at kMaxSlotBlock.
        m_pSlotBlock.reset(new (std::nothrow) u8[u64(m_slotCount) * m_slotSize]);
        m_pSlots.reset(new (std::nothrow) FileFrame[m_slotCount]);
        if (m_pSlotBlock == nullptr || m_pSlots == nullptr)
            return Refuse("no memory for its key-frame cache");
        // Each slot starts empty and unused, with data pointing at its own slot-size stretch of
        // the shared block.
        for (u32 i = 0; i < m_slotCount; ++i)
            m_pSlots[i] = {0, 0, m_pSlotBlock.get() + u64(i) * m_slotSize, 0};
    }
    return true;
}

// The quantised corners 0 and 2 with scale 1 and bias −1 give positions −1 and 1; for example q =
// 2 gives −1 + 1 × 2 = 1.
void ModelFile::CreateSimpleCube()
{
    // Face normals and the four quantised corners of each face, q as (x, y, z).
    static const struct {
        s32 normal[3];
        u8 q[4][3];
    } kFaces[6] = {
        {{0, 1, 0}, {{0, 2, 2}, {2, 2, 2}, {2, 2, 0}, {0, 2, 0}}},
        {{0, -1, 0}, {{0, 0, 2}, {2, 0, 2}, {2, 0, 0}, {0, 0, 0}}},
        {{1, 0, 0}, {{2, 2, 2}, {2, 0, 2}, {2, 0, 0}, {2, 2, 0}}},
        {{-1, 0, 0}, {{0, 2, 2}, {0, 0, 2}, {0, 0, 0}, {0, 2, 0}}},
        {{0, 0, 1}, {{0, 2, 2}, {0, 0, 2}, {2, 0, 2}, {2, 2, 2}}},
        {{0, 0, -1}, {{0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}}},
    };
    // Face f uses vertices 4f to 4f + 3, two triangles per face, in the vertex order the face loop
    // below writes.
    static const u16 kTriangles[12][3] = {{0, 1, 2},    {0, 2, 3},    {4, 7, 6},    {4, 6, 5},
                                          {12, 15, 13}, {13, 15, 14}, {8, 9, 10},   {8, 10, 11},
                                          {16, 17, 18}, {16, 18, 19}, {20, 23, 21}, {21, 23, 22}};
    const u32 kVertices = 24;
    const u32 kTriangleCount = 12;

    // A slot count of 0 makes the cube resident. Its empty name has no file behind it.
    Unload();
    m_name.clear();
    m_nameHash = HashString("");
    m_slotCount = 0;

    // The records one after another, in the order of the header's arrays.
    const u32 material = kHeaderSize;
    // Records are laid out back to back after the header. hashes is a single 4-byte word because
    // there is one material.
    const u32 hashes = material + sizeof(Material);
    const u32 mesh = hashes + 4;
    const u32 subMesh = mesh + sizeof(ModelMesh);
    const u32 triangles = subMesh + sizeof(ModelSubMesh);
    const u32 sequence = triangles + kTriangleCount * sizeof(MeshTriangle);
    const u32 keyList = sequence + sizeof(Sequence);
    const u32 keyFrame = keyList + 4;
    const u32 meshTable = keyFrame + sizeof(KeyFrame);
    const u32 renderData = meshTable + 4;
    const u32 vertices = renderData + sizeof(MeshRenderData);
    // Every size here is a multiple of 4, so each record stays on the 4-byte alignment that
    // InImage requires.
    m_imageSize = vertices + kVertices * sizeof(Vertex);
    // The () zero-fills the image, so colours and texCoords stay 0 (none) and the unset fields are
    // 0. Plain new throws on failure instead of returning null.
    m_pImage.reset(new u8[m_imageSize]());

    ModelFileHeader& h = *At<ModelFileHeader>(0);
    std::memcpy(h.magic, "BV3DMESH", 8);
    h.materialCount = h.meshCount = h.sequenceCount = h.keyFrameCount = 1;
    h.materialOffset = material;
    h.materialHashOffset = hashes;
    h.meshOffset = mesh;
    h.sequenceOffset = sequence;
    h.keyFrameOffset = keyFrame;
    h.unused60 = 24;
    h.unused64 = 1;

    Material& m = *At<Material>(material);
    std::strcpy(m.name, "TestMaterial");
    m.nameHash = HashString(m.name);
    const Fixed one(1);
    const Fixed tenth = Fixed::FromRaw(0x1999);
    const Fixed ambient[4] = {tenth, tenth, tenth, one};
    const Fixed diffuse[4] = {one, one, one, one};
    const Fixed emission[4] = {Fixed(), Fixed(), Fixed(), one};
    const Fixed specular[4] = {one, Fixed(), Fixed(), one};
    std::copy(ambient, ambient + 4, m.ambient);
    std::copy(diffuse, diffuse + 4, m.diffuse);
    std::copy(emission, emission + 4, m.emission);
    std::copy(specular, specular + 4, m.specular);
    m.shininess = Fixed(12);
    m.textureScale[0] = m.textureScale[1] = one;
    m.lit = 1;
    // Last: the hash covers every other byte of the record.
    m.contentHash = HashBuffer(reinterpret_cast<const unsigned char*>(&m) + Material::kHashedFrom,
                               Material::kHashedSize);
    *At<u32>(hashes) = m.contentHash;

    ModelMesh& cube = *At<ModelMesh>(mesh);
    std::strcpy(cube.name, "Cube");
    cube.nameHash = HashString(cube.name);
    cube.vertexCount = kVertices;
    cube.subMeshCount = 1;
    cube.subMeshOffset = subMesh;
    *At<ModelSubMesh>(subMesh) = {kTriangleCount, triangles, 0};
    // The texture-coordinate indices are all 0, and the pose has no texCoords word.
    MeshTriangle* t = At<MeshTriangle>(triangles);
    for (u32 i = 0; i < kTriangleCount; ++i)
        t[i] = {{kTriangles[i][0], kTriangles[i][1], kTriangles[i][2]}, {0, 0, 0}};

    // One sequence with one key. The key-list entry is the key-frame record's own offset, which is
    // what CheckSequences accepts.
    Sequence& idle = *At<Sequence>(sequence);
    std::strcpy(idle.name, "Idle");
    idle.nameHash = HashString(idle.name);
    idle.frameRate = Fixed(24);
    idle.unused40 = 1;
    idle.framesPerKey = 1;
    idle.keyCount = 1;
    idle.keyListOffset = keyList;
    *At<u32>(keyList) = keyFrame;
    At<KeyFrame>(keyFrame)->meshTableOffset = meshTable;
    *At<u32>(meshTable) = renderData;

    MeshRenderData& pose = *At<MeshRenderData>(renderData);
    pose.scale = Vector3(one, one, one);
    pose.bias = pose.boxMin = Vector3(-one, -one, -one);
    pose.boxMax = Vector3(one, one, one);
    pose.vertices = vertices;
    Vertex* v = At<Vertex>(vertices);
    // The four corners of a face share the normal-table index of the face normal.
    for (const auto& face : kFaces) {
        const u8 normal =
            VectorToIndex(Vector3(Fixed(face.normal[0]), Fixed(face.normal[1]), Fixed(face.normal[2])));
        for (const auto& q : face.q)
            *v++ = {q[0], q[1], q[2], normal};
    }
}

bool ModelFile::FixupStatic(u64 fileSize)
{
    // The header can only be read once the image holds it.
    if (m_pImage == nullptr || m_imageSize < kHeaderSize)
        return Refuse("shorter than its header");
    const ModelFileHeader& h = *GetHeader();
    // These header values are cached for the slot and resolve paths.
    m_streamedDataStart = h.streamedDataStart;
    m_slotSize = h.maxKeyFrameDataSize;

    // Each array is checked before anything in it is read. The texture-name loop below relies on
    // this check.
    if (!ArrayInImage(h.materialOffset, h.materialCount, sizeof(Material), m_imageSize))
        return Refuse("material records outside the image");
    for (u32 i = 0; i < h.materialCount; ++i) {
        if (!Terminated(GetMaterial(i)->textureName, sizeof(Material::textureName)))
            return Refuse("texture name without its terminating zero");
    }
    // A hash-table offset of 0 means there is no table, so its range is checked only when present.
    if (h.materialHashOffset != 0 && !ArrayInImage(h.materialHashOffset, h.materialCount, 4, m_imageSize))
        return Refuse("material hash table outside the image");
    if (!ArrayInImage(h.meshOffset, h.meshCount, sizeof(ModelMesh), m_imageSize))
        return Refuse("mesh records outside the image");
    if (!ArrayInImage(h.keyFrameOffset, h.keyFrameCount, sizeof(KeyFrame), m_imageSize))
        return Refuse("key-frame records outside the image");
    if (!ArrayInImage(h.sequenceOffset, h.sequenceCount, sizeof(Sequence), m_imageSize))
        return Refuse("sequence records outside the image");
    // A slot larger than the file could never be filled. The product is in 64 bits and the cap is
    // 64 MiB.
    if (m_slotCount != 0 &&
        (m_slotSize > fileSize || u64(m_slotCount) * m_slotSize > kMaxSlotBlock))
        return Refuse("key-frame cache too large");

    // Per mesh: how many texture coordinates its triangles index.
    std::unique_ptr<u32[]> texCoordCounts(new (std::nothrow) u32[h.meshCount]());
    // Allocation failure matters only when there are meshes to count.
    if (h.meshCount != 0 && texCoordCounts == nullptr)
        return Refuse("no memory to check its meshes");
    // CheckMeshes fills the texture-coordinate counts that CheckKeyFrames uses, so it must run
    // first. Data blocks matter only when streamed. The && chain stops at the first refusal.
    return CheckMeshes(texCoordCounts.get()) && CheckKeyFrames(texCoordCounts.get(), fileSize) &&
           (m_slotCount == 0 || CheckDataBlocks()) && CheckSequences();
}

bool ModelFile::CheckMeshes(u32* texCoordCounts)
{
    const u32 materials = GetMaterialCount();
    for (u32 m = 0; m < GetMeshCount(); ++m) {
        const ModelMesh& mesh = *GetMesh(m);
        if (!ArrayInImage(mesh.subMeshOffset, mesh.subMeshCount, sizeof(ModelSubMesh), m_imageSize))
            return Refuse("sub-mesh records outside the image");
        u32 texCoords = 0;
        for (u32 s = 0; s < mesh.subMeshCount; ++s) {
            const ModelSubMesh& sub = *GetSubMesh(mesh, s);
            // The material index must name one of the header's material records.
            if (sub.materialIndex >= materials)
                return Refuse("sub-mesh material past the material records");
            if (!ArrayInImage(sub.triangleOffset, sub.triangleCount, sizeof(MeshTriangle), m_imageSize))
                return Refuse("triangles outside the image");
            const MeshTriangle* t = GetTriangles(sub);
            for (u32 i = 0; i < sub.triangleCount; ++i) {
                for (int c = 0; c < 3; ++c) {
                    // Every triangle corner must index a vertex of its mesh. Each key frame's
                    // vertex array is later checked for vertexCount entries.
                    if (t[i].vertex[c] >= mesh.vertexCount)
                        return Refuse("triangle vertex past the mesh's vertices");
                    // This keeps the highest index + 1. For example, indices 0, 5 and 3 give 6,
                    // which later needs 6 × 8 = 48 bytes of coordinates.
                    texCoords = std::max(texCoords, u32(t[i].texCoord[c]) + 1u);
                }
            }
        }
        texCoordCounts[m] = texCoords;
    }
    return true;
}

bool ModelFile::CheckKeyFrames(const u32* texCoordCounts, u64 fileSize)
{
    const u32 meshes = GetMeshCount();
    for (u32 i = 0; i < GetKeyFrameCount(); ++i) {
        const KeyFrame& k = *GetKeyFrame(i);
        // A streamed key frame's block is checked against the file and the slot size. A resident
        // one reads nothing from disk.
        if (m_slotCount != 0 && k.dataSize != 0) {
            // Slot 0 of a fresh cache claims offset 0, so data never starts in the header.
            if (k.fileOffset < kHeaderSize || u64(k.fileOffset) + k.dataSize > fileSize ||
                k.fileOffset > u32(INT32_MAX))
                return Refuse("key-frame data outside the file");
            if (k.dataSize > m_slotSize)
                return Refuse("key-frame data larger than a cache slot");
        }
        // A table offset of 0 means the frame has no poses; GetMeshRenderData then returns null.
        if (k.meshTableOffset == 0)
            continue;
        // The table holds one 4-byte offset per mesh.
        if (!ArrayInImage(k.meshTableOffset, meshes, 4, m_imageSize))
            return Refuse("per-mesh table outside the image");
        const u32* table = At<const u32>(k.meshTableOffset);
        for (u32 m = 0; m < meshes; ++m) {
            // An entry of 0 means this mesh has no pose in this frame.
            if (table[m] == 0)
                continue;
            if (!InImage(table[m], sizeof(MeshRenderData), m_imageSize))
                return Refuse("render data outside the image");
            if (!CheckRenderData(k, *At<const MeshRenderData>(table[m]), m, texCoordCounts[m]))
                return false;
        }
    }
    return true;
}

bool ModelFile::CheckRenderData(const KeyFrame& k, const MeshRenderData& data, u32 mesh, u32 texCoordCount)
{
    const u32 vertices = GetMesh(mesh)->vertexCount;
    // A missing vertex array is accepted only for a mesh with no vertices.
    if (data.vertices == 0 && vertices != 0)
        return Refuse("render data without vertices");
    // Sizes per entry: one Vertex record, 4 colour bytes, or two 16.16 values (8 bytes) per
    // texture coordinate.
    if (!CheckDataWord(k, data.vertices, u64(vertices) * sizeof(Vertex)) ||
        !CheckDataWord(k, data.colours, u64(vertices) * 4) ||
        !CheckDataWord(k, data.texCoords, u64(texCoordCount) * 8))
        return Refuse("vertex data outside the image and its key frame's data");
    return true;
}

bool ModelFile::CheckDataWord(const KeyFrame& k, u32 stored, u64 bytes)
{
    if (stored == 0)
        return true;
    const u32 offset = stored & ~kMarkedOffset;
    // This is the same test ResolveData uses to send a word to a slot, so the check and the later
    // lookup agree.
    const bool inSlot = (stored & kMarkedOffset) != 0 && m_slotCount != 0 && offset >= m_streamedDataStart;
    if (!inSlot)
        return InImage(offset, bytes, m_imageSize);
    // Data that is streamed lies inside the block of the key frame it belongs to.
    return offset % 4 == 0 && offset >= k.fileOffset && u64(offset) + bytes <= u64(k.fileOffset) + k.dataSize;
}

bool ModelFile::CheckDataBlocks()
{
    // Slots are found by file offset and searched by range, so two key frames
    // either share one block exactly or do not overlap at all.
    std::vector<std::pair<u32, u32>> blocks;
    // Only key frames with a file offset have a block on disk.
    blocks.reserve(GetKeyFrameCount());
    for (u32 i = 0; i < GetKeyFrameCount(); ++i) {
        const KeyFrame& k = *GetKeyFrame(i);
        if (k.fileOffset != 0)
            blocks.emplace_back(k.fileOffset, k.dataSize);
    }
    // Sorting by offset, then size, puts equal blocks side by side.
    std::sort(blocks.begin(), blocks.end());
    for (size_t i = 1; i < blocks.size(); ++i) {
        const bool sameBlock = blocks[i] == blocks[i - 1];
        // For example, (100, 50) then (150, 20) are apart, and (100, 50) twice is shared. (100,
        // 50) then (120, 10) overlap, and (100, 50) then (100, 60) share a start but differ, so
        // both pairs are refused.
        const bool apart = u64(blocks[i - 1].first) + blocks[i - 1].second <= blocks[i].first &&
                           blocks[i].first != blocks[i - 1].first;
        if (!sameBlock && !apart)
            return Refuse("key-frame data blocks overlap");
    }
    return true;
}

bool ModelFile::CheckSequences()
{
    const ModelFileHeader& h = *GetHeader();
    for (u32 i = 0; i < h.sequenceCount; ++i) {
        const Sequence& s = *GetSequence(i);
        if (!ArrayInImage(s.keyListOffset, s.keyCount, 4, m_imageSize))
            return Refuse("key list outside the image");
        const u32* keys = At<const u32>(s.keyListOffset);
        for (u32 k = 0; k < s.keyCount; ++k) {
            // Each key is one of the key-frame records, never something in between.
            const u64 distance = u64(keys[k]) - h.keyFrameOffset;
            // The range test comes first because the subtraction wraps for a key below the
            // key-frame array. For example, keyFrameOffset + 2 × sizeof(KeyFrame) is record 2,
            // valid when keyFrameCount > 2.
            if (keys[k] < h.keyFrameOffset || distance % sizeof(KeyFrame) != 0 ||
                distance / sizeof(KeyFrame) >= h.keyFrameCount)
                return Refuse("key list entry is not a key frame");
        }
    }
    return true;
}

bool ModelFile::FindFrame(u32 fileOffset, FileFrame*& slot)
{
    slot = nullptr;
    // Resident models have no slots, so nothing is ever found.
    if (m_slotCount == 0 || m_pSlots == nullptr)
        return false;
    for (u32 i = 0; i < m_slotCount; ++i) {
        FileFrame& f = m_pSlots[i];
        if (f.fileOffset == fileOffset) {
            slot = &f;
            return true;
        }
        // The last free slot seen wins.
        if (f.users == 0)
            slot = &f;
    }
    return false;
}

void ModelFile::LoadKeyFrame(const KeyFrame* k)
{
    // There is nothing to load when resident or when no file is open.
    if (k == nullptr || m_pSlots == nullptr || m_pFile == nullptr)
        return;
    FileFrame* slot = nullptr;
    // A hit reads nothing and only counts one more user.
    if (FindFrame(k->fileOffset, slot)) {
        ++slot->users;
        return;
    }
    // Every slot is in use, so k's data stays unresolvable until a slot is released.
    if (slot == nullptr)
        return;
    // The slot's old data is overwritten from here on: it no longer holds it.
    slot->fileOffset = 0;
    // A failed read below leaves this slot empty with users still 0, so ResolveData never returns
    // its partial data.
    slot->size = 0;
    // The same limits as CheckKeyFrames, repeated so that the seek and read stay in range.
    if (k->dataSize > m_slotSize || k->fileOffset > u32(INT32_MAX) ||
        FileSystem::FileSeek(m_pFile, s32(k->fileOffset), SEEK_SET) != 0 ||
        FileSystem::FileRead(slot->data, 1, k->dataSize, m_pFile) != k->dataSize) {
        AutomationPrintf("MODEL: [%s] key-frame data at %u cannot be read", m_name.c_str(), unsigned(k->fileOffset));
        return;
    }
    // The slot is claimed only after the whole block has been read.
    slot->users = 1;
    slot->fileOffset = k->fileOffset;
    slot->size = k->dataSize;
}

void ModelFile::ReleaseKeyFrame(const KeyFrame* k)
{
    FileFrame* slot = nullptr;
    // A release without a load must not make a slot look busy for ever.
    if (k != nullptr && FindFrame(k->fileOffset, slot) && slot->users > 0)
        --slot->users;
}

// The plain path checks only that the start lies in the image. The length was checked by
// CheckDataWord when the model loaded.
const u8* ModelFile::ResolveData(u32 stored) const
{
    if (stored == 0 || m_pImage == nullptr)
        return nullptr;
    const u32 offset = stored & ~kMarkedOffset;
    if ((stored & kMarkedOffset) == 0 || m_slotCount == 0 || offset < m_streamedDataStart)
        return offset < m_imageSize ? m_pImage.get() + offset : nullptr;
    // The lookup is by range because a data word may point anywhere inside a key frame's block.
    // Empty slots have size 0 and are skipped.
    for (u32 i = 0; i < m_slotCount; ++i) {
        const FileFrame& f = m_pSlots[i];
        if (f.size != 0 && f.fileOffset <= offset && offset - f.fileOffset < f.size)
            return f.data + (offset - f.fileOffset);
    }
    return nullptr;
}

const FileFrame* ModelFile::GetSlot(u32 index) const
{
    return m_pSlots != nullptr && index < m_slotCount ? &m_pSlots[index] : nullptr;
}

const ModelFileHeader* ModelFile::GetHeader() const
{
    return m_pImage != nullptr ? At<const ModelFileHeader>(0) : nullptr;
}

u32 ModelFile::GetMaterialCount() const
{
    return m_pImage != nullptr ? GetHeader()->materialCount : 0;
}

Material* ModelFile::GetMaterial(u32 index)
{
    return index < GetMaterialCount() ? At<Material>(GetHeader()->materialOffset) + index : nullptr;
}

const Material* ModelFile::GetMaterial(u32 index) const
{
    return index < GetMaterialCount() ? At<const Material>(GetHeader()->materialOffset) + index : nullptr;
}

u32 ModelFile::GetMeshCount() const
{
    return m_pImage != nullptr ? GetHeader()->meshCount : 0;
}

const ModelMesh* ModelFile::GetMesh(u32 index) const
{
    return index < GetMeshCount() ? At<const ModelMesh>(GetHeader()->meshOffset) + index : nullptr;
}

const ModelSubMesh* ModelFile::GetSubMesh(const ModelMesh& mesh, u32 index) const
{
    // This trusts the mesh record passed in and does not check that an image is loaded.
    return index < mesh.subMeshCount ? At<const ModelSubMesh>(mesh.subMeshOffset) + index : nullptr;
}

const MeshTriangle* ModelFile::GetTriangles(const ModelSubMesh& subMesh) const
{
    return subMesh.triangleCount != 0 ? At<const MeshTriangle>(subMesh.triangleOffset) : nullptr;
}

u32 ModelFile::GetSequenceCount() const
{
    return m_pImage != nullptr ? GetHeader()->sequenceCount : 0;
}

const Sequence* ModelFile::GetSequence(u32 index) const
{
    return index < GetSequenceCount() ? At<const Sequence>(GetHeader()->sequenceOffset) + index : nullptr;
}

const Sequence* ModelFile::FindSequence(u32 nameHash) const
{
    for (u32 i = 0; i < GetSequenceCount(); ++i) {
        const Sequence* s = GetSequence(i);
        if (s->nameHash == nameHash)
            return s;
    }
    return nullptr;
}

const KeyFrame* ModelFile::GetSequenceKey(const Sequence& sequence, u32 k) const
{
    if (k >= sequence.keyCount)
        return nullptr;
    // Key-list entries are image offsets of key-frame records, which CheckSequences confirmed at
    // load.
    return At<const KeyFrame>(At<const u32>(sequence.keyListOffset)[k]);
}

u32 ModelFile::GetKeyFrameCount() const
{
    return m_pImage != nullptr ? GetHeader()->keyFrameCount : 0;
}

const KeyFrame* ModelFile::GetKeyFrame(u32 index) const
{
    return index < GetKeyFrameCount() ? At<const KeyFrame>(GetHeader()->keyFrameOffset) + index : nullptr;
}

const MeshRenderData* ModelFile::GetMeshRenderData(const KeyFrame* k, u32 mesh) const
{
    // A null frame, a frame without a mesh table, or a mesh index past the meshes gives null.
    if (k == nullptr || k->meshTableOffset == 0 || mesh >= GetMeshCount())
        return nullptr;
    const u32 offset = At<const u32>(k->meshTableOffset)[mesh];
    return offset != 0 ? At<const MeshRenderData>(offset) : nullptr;
}

}  // namespace bv
