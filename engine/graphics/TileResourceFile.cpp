/*
 * Reads a tile map's index into memory and inflates single tiles from its data file on demand.
 * Initialize finds both files, then LoadTileIndexData checks the index and keeps its image, whose
 * entry table FindTileIndexData reads row by row. LoadTile seeks to an entry's offset, reads the
 * packed bytes into the scratch buffer and inflates them with zlib into the caller's pixels.
 * ReleaseIndex returns the object to its no-index state and runs before every reload, so a failed
 * load leaves no stale entries.
 */
#include "engine/graphics/TileResourceFile.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/FileSystem.h"
#include "engine/foundation/Loader.h"
#include "engine/foundation/PathRegistry.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include <zlib.h>

namespace bv {

TileResourceFile::TileResourceFile() : m_pDataFile(nullptr), m_pEntries(nullptr), m_header(), m_pImage(nullptr) {}

TileResourceFile::~TileResourceFile()
{
    ReleaseIndex();
    // The data file is null when Initialize failed or was never called.
    if (m_pDataFile != nullptr)
        FileSystem::FileClose(m_pDataFile);
}

void TileResourceFile::ReleaseIndex()
{
    Loader::UnloadFile(m_pImage);
    m_pImage = nullptr;
    // m_pEntries points into the image, so it must be cleared with it; FindTileIndexData treats
    // null entries as no index.
    m_pEntries = nullptr;
    // An all-zero header makes GetHeader report a 0 x 0 map and makes the bounds check reject
    // every coordinate.
    m_header = TileMapHeader();
}

bool TileResourceFile::Initialize(const std::string& name)
{
    m_name = name;
    // The previous data file is closed first, so a second Initialize does not leave it open and a
    // failure leaves IsOpen false.
    if (m_pDataFile != nullptr) {
        FileSystem::FileClose(m_pDataFile);
        m_pDataFile = nullptr;
    }
    // A static empty list, so the reference below always binds to a living object.
    static const std::vector<std::string> kNoFolders;
    const std::vector<std::string>& folders =
        PathRegistry::sm_pInstance != nullptr ? PathRegistry::sm_pInstance->m_levelPaths : kNoFolders;
    std::string indexPath, dataPath;
    // Both files must be found before anything loads: the name "level3" looks for "level3.til" and
    // "level3-tiled.tex".
    if (!PathRegistry::FindFile(folders, name + ".til", indexPath) ||
        !PathRegistry::FindFile(folders, name + "-tiled.tex", dataPath)) {
        AutomationPrintf("TILEMAP: [%s] index or data file not found", name.c_str());
        ReleaseIndex();
        return false;
    }
    // On failure LoadTileIndexData has already printed its message and left no index.
    if (!LoadTileIndexData(indexPath))
        return false;
    m_pDataFile = FileSystem::FileOpen(dataPath, "rb");
    if (m_pDataFile == nullptr) {
        AutomationPrintf("TILEMAP: [%s] cannot open %s", name.c_str(), dataPath.c_str());
        ReleaseIndex();
        return false;
    }
    return true;
}

bool TileResourceFile::LoadTileIndexData(const std::string& path)
{
    // Released first, so every failure below returns with no index; the new image is stored only
    // once it has passed every check.
    ReleaseIndex();
    u32 size = 0;
    u8* image = Loader::LoadFile(path, &size);
    if (image == nullptr) {
        AutomationPrintf("TILEMAP: [%s] cannot read the index", path.c_str());
        return false;
    }
    TileMapHeader header;
    // Checked before the memcpy, so the header read stays inside the image.
    if (size < kHeaderSize) {
        AutomationPrintf("TILEMAP: [%s] index shorter than its header", path.c_str());
        Loader::UnloadFile(image);
        return false;
    }
    std::memcpy(&header, image, sizeof header);
    // The sum is in 64 bits because 65535 x 65535 x 8 is about 34 billion, past u32; a 40 x 30 map
    // needs 12 + 1200 x 8 = 9612 bytes.
    const u64 tableEnd = u64(kHeaderSize) + u64(header.width) * u64(header.height) * sizeof(TileIndexEntry);
    if (tableEnd > size) {
        AutomationPrintf("TILEMAP: [%s] %u x %u entry table past end of file", path.c_str(), unsigned(header.width),
                         unsigned(header.height));
        Loader::UnloadFile(image);
        return false;
    }
    m_pImage = image;
    m_header = header;
    // The image is allocated for any type and 12 is a multiple of 4, so the
    // entries may be read in place.
    m_pEntries = reinterpret_cast<const TileIndexEntry*>(image + kHeaderSize);
    return true;
}

const TileIndexEntry* TileResourceFile::FindTileIndexData(u16 x, u16 y) const
{
    if (m_pEntries == nullptr || x >= m_header.width || y >= m_header.height)
        return nullptr;
    // Row after row: in a 40-wide map, tile (3, 2) is entry 3 + 2 x 40 = 83.
    return &m_pEntries[u32(x) + u32(y) * m_header.width];
}

u32 TileResourceFile::GetTileKey(u16 x, u16 y) const
{
    const TileIndexEntry* entry = FindTileIndexData(x, y);
    // A tile stored at the start of the data file also has offset 0, so a key of 0 does not prove
    // the tile is missing.
    return entry != nullptr ? entry->offset : 0u;
}

bool TileResourceFile::LoadTile(u16 x, u16 y, unsigned char* pixels, u32 length)
{
    const TileIndexEntry* entry = FindTileIndexData(x, y);
    // An empty tile is zeroed and counts as success without touching the data file, so it works
    // even with no data file open.
    if (entry != nullptr && entry->packedSize == 0) {
        std::memset(pixels, 0, length);
        return true;
    }
    bool ok = entry != nullptr && m_pDataFile != nullptr;
    if (!ok) {
        AutomationPrintf("TILEMAP: [%s] no tile (%u, %u)", m_name.c_str(), unsigned(x), unsigned(y));
    } else if (entry->packedSize > kMaxTileBytes) {
        AutomationPrintf("TILEMAP: [%s] tile (%u, %u) packed in %u bytes, above %u", m_name.c_str(), unsigned(x),
                         unsigned(y), unsigned(entry->packedSize), unsigned(kMaxTileBytes));
        ok = false;
    } else if (entry->offset > u32(INT32_MAX) || FileSystem::FileSeek(m_pDataFile, s32(entry->offset), SEEK_SET) != 0 ||
               FileSystem::FileRead(m_scratch, 1, entry->packedSize, m_pDataFile) != entry->packedSize) {
        AutomationPrintf("TILEMAP: [%s] tile (%u, %u) past end of data file", m_name.c_str(), unsigned(x), unsigned(y));
        ok = false;
    } else {
        // Capped at 2048 even for a longer buffer, so a larger tile fails to inflate; a 4096-byte
        // buffer holding a 1024-byte tile keeps its last 3072 bytes unchanged.
        uLongf capacity = std::min(length, kMaxTileBytes);
        if (uncompress(pixels, &capacity, m_scratch, entry->packedSize) != Z_OK) {
            AutomationPrintf("TILEMAP: [%s] tile (%u, %u) does not inflate", m_name.c_str(), unsigned(x), unsigned(y));
            ok = false;
        }
    }
    // Any failure zeroes the whole buffer, a partly inflated one too.
    if (!ok)
        std::memset(pixels, 0, length);
    return ok;
}

}  // namespace bv
