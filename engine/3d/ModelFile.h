#pragma once
// One loaded mesh model (".mmd"): the file's image kept exactly as read, its
// records (header, materials, meshes, sub-meshes, triangles, sequences, key
// frames, render data) used in place. Stored offsets are resolved beside the
// image on access; every count, offset and size was checked against the
// image when it loaded, so the accessors hand out only addresses inside it.
//
// Two modes, chosen by the cache slots the owner asks for:
//  - resident (0 slots, or at least one per key frame): the whole file is the
//    image and every key frame's data is in it;
//  - streamed: the image is the header and the static part; each key frame's
//    data block stays on disk and is read on demand into one of the slots,
//    which count their users and keep their data until a miss needs them.
// The name "__SimpleCube__" opens no file and builds a resident cube of side 2
// about the origin.
//
// A file that cannot be opened, is short, or has a count, offset or size
// outside the image is refused whole: IsLoaded() is false and every accessor
// answers null or 0; one diagnostic line names the file and the fault.
// Created and owned by the model manager; the reference count is bookkeeping
// for its users and frees nothing. Game thread only.

#include "engine/3d/FileFrame.h"
#include "engine/3d/KeyFrame.h"
#include "engine/3d/Material.h"
#include "engine/3d/MeshRenderData.h"
#include "engine/3d/MeshTriangle.h"
#include "engine/3d/ModelFileHeader.h"
#include "engine/3d/ModelMesh.h"
#include "engine/3d/ModelSubMesh.h"
#include "engine/3d/Sequence.h"
#include "engine/3d/Vertex.h"
#include "engine/foundation/Types.h"

#include <cstdio>
#include <memory>
#include <string>

namespace bv {

class ModelFile {
public:
    static constexpr const char* kSimpleCubeName = "__SimpleCube__";
    static constexpr u32 kHeaderSize = sizeof(ModelFileHeader);
    /// Bit 31 of a data word: the rest is a file offset that may lie in a slot.
    static constexpr u32 kMarkedOffset = 0x80000000u;
    /// Larger key-frame caches are refused: slot count × slot size above this.
    static constexpr u32 kMaxSlotBlock = 64u << 20;

    /// Builds the cube for "__SimpleCube__", else loads the named file (used as
    /// given, no folder search) with that many key-frame cache slots.
    ModelFile(const std::string& name, u32 cacheSlots);
    ~ModelFile();
    ModelFile(const ModelFile&) = delete;
    ModelFile& operator=(const ModelFile&) = delete;

    /// Reads the file, resident or streamed (see above). False, with nothing
    /// loaded, when the file cannot be opened or is malformed.
    [[nodiscard]] bool Load(const std::string& name);
    /// Replaces the image with the built-in cube: resident, no file, no slots.
    void CreateSimpleCube();
    /// Checks every count, offset and size of the image against it (and, when
    /// streamed, each key frame's data block against the file). False when
    /// anything lies outside; the caller then refuses the file.
    [[nodiscard]] bool FixupStatic(u64 fileSize);

    /// True when a slot holds the data at fileOffset: slot is that slot. False
    /// otherwise, slot being the last slot without users (the one a miss
    /// takes) or null when every slot is in use or there are none.
    bool FindFrame(u32 fileOffset, FileFrame*& slot);
    /// Streamed only: makes k's data resident (reading it into a free slot on
    /// a miss) and counts one user. With every slot in use nothing happens and
    /// k's data stays unresolvable.
    void LoadKeyFrame(const KeyFrame* k);
    /// Streamed only: drops one user of k's slot; the data stays in the slot.
    void ReleaseKeyFrame(const KeyFrame* k);

    /// The address of a render-data word (vertices, colours or texture
    /// coordinates): 0 gives null; a plain offset, image + offset; a marked
    /// offset below the streamed-data start (or any, when resident), image +
    /// offset; above it, the address inside the slot that holds it. Null when
    /// the data is not resident: never an address outside the image or a slot.
    template <typename T>
    const T* FixupPointer(u32 stored) const
    {
        return reinterpret_cast<const T*>(ResolveData(stored));
    }

    /// Frees the image and the slots and closes the file; the name stays.
    void Unload();

    ModelFile* AddRef()
    {
        ++m_refCount;
        return this;
    }
    /// Count − 1; true while references remain (false when it was 1).
    bool Release() { return --m_refCount > 0; }

    bool IsLoaded() const { return m_pImage != nullptr; }
    const std::string& GetName() const { return m_name; }
    u32 GetNameHash() const { return m_nameHash; }
    s32 GetRefCount() const { return m_refCount; }
    /// 0 when resident.
    u32 GetSlotCount() const { return m_slotCount; }
    /// Null for an index past the slots.
    const FileFrame* GetSlot(u32 index) const;
    /// Image bytes: the whole file, or header and static part.
    u32 GetImageSize() const { return m_imageSize; }

    // The records, in place. Null (or 0) when not loaded or out of range.
    const ModelFileHeader* GetHeader() const;
    u32 GetMaterialCount() const;
    Material* GetMaterial(u32 index);
    const Material* GetMaterial(u32 index) const;
    u32 GetMeshCount() const;
    const ModelMesh* GetMesh(u32 index) const;
    const ModelSubMesh* GetSubMesh(const ModelMesh& mesh, u32 index) const;
    /// The sub-mesh's triangleCount triangles.
    const MeshTriangle* GetTriangles(const ModelSubMesh& subMesh) const;
    u32 GetSequenceCount() const;
    const Sequence* GetSequence(u32 index) const;
    /// The first sequence with that name hash.
    const Sequence* FindSequence(u32 nameHash) const;
    /// Key k of the sequence's key list.
    const KeyFrame* GetSequenceKey(const Sequence& sequence, u32 k) const;
    u32 GetKeyFrameCount() const;
    const KeyFrame* GetKeyFrame(u32 index) const;
    /// The pose of a mesh in a key frame; null when the frame has none for it.
    const MeshRenderData* GetMeshRenderData(const KeyFrame* k, u32 mesh) const;

private:
    const u8* ResolveData(u32 stored) const;
    template <typename T>
    T* At(u32 offset) const
    {
        return reinterpret_cast<T*>(m_pImage.get() + offset);
    }
    bool Refuse(const char* what);
    bool CheckMeshes(u32* texCoordCounts);
    bool CheckKeyFrames(const u32* texCoordCounts, u64 fileSize);
    bool CheckRenderData(const KeyFrame& k, const MeshRenderData& data, u32 mesh, u32 texCoordCount);
    bool CheckDataWord(const KeyFrame& k, u32 stored, u64 bytes);
    bool CheckDataBlocks();
    bool CheckSequences();

    std::string m_name;
    u32 m_nameHash = 0;
    s32 m_refCount = 0;
    u32 m_slotCount = 0;
    FILE* m_pFile = nullptr;
    std::unique_ptr<u8[]> m_pImage;
    u32 m_imageSize = 0;
    std::unique_ptr<u8[]> m_pSlotBlock;
    std::unique_ptr<FileFrame[]> m_pSlots;
    /// Header values the hot paths read.
    u32 m_slotSize = 0;
    u32 m_streamedDataStart = 0;
};

}  // namespace bv
