/*
 * Loads an animation's control file and texture file, checks its tables, series and frame blocks
 * against the file sizes before anything reads them, and hands out typed views into the loaded
 * images. The constructor reads the control file first, since the texture checks rely on its
 * header and tables, then the texture, then uploads a resident texture unless it is shared. Load
 * faults that stop reading call Refuse, which drops both images and resets the header so lookups
 * see no sequences or layers. Report prints each fault line once per file until that file changes
 * on disk; frame holders, chosen by storage kind, report bad blocks through RefuseFrame.
 */
#include "engine/graphics/TileAnimData.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/FileSystem.h"
#include "engine/foundation/Loader.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/graphics/CartAnimFrame.h"
#include "engine/graphics/StreamedMemoryAnimFrame.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/VRAMAnimFrame.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstdarg>
#include <cstring>
#include <map>
#include <new>
#include <vector>

namespace bv {

namespace {

// Every size check starts from this: the layer table begins right after the header.
constexpr u32 kHeaderSize = sizeof(AnimFile::Header);

// The file in the animation-data folders; false when it is nowhere.
bool FindAnimFile(const std::string& name, std::string& path)
{
    // With no path registry the search runs over an empty folder list and fails.
    static const std::vector<std::string> kNoFolders;
    const PathRegistry* registry = PathRegistry::sm_pInstance;
    return PathRegistry::FindFile(registry != nullptr ? registry->m_animDataPaths : kNoFolders, name, path);
}

// The texture format of the data's texture and of the frame holders' own.
TextureFormat::eTextureFormat TextureFormatOf(u8 pixelFormat)
{
    // Only the luminance-alpha zlib format gets a two-channel texture; every other format, the
    // 16-bit ones included, uses RGBA.
    return pixelFormat == eTAD_LA8_Zlib ? TextureFormat::eLuminanceAlpha : TextureFormat::eRGBA;
}

// 0.25 / size as a 16.16 division: a quarter texel.
Fixed QuarterTexel(u16 size)
{
    // Example: a 256-texel width gives 0.25 / 256 = 1/1024 of the texture; a size of 0 gives 0
    // rather than dividing by zero.
    return size == 0 ? Fixed() : Fixed(0.25) / Fixed(u32(size));
}

// What a file is on disk, to tell a file that was fixed or replaced from the
// one already reported.
struct FileIdentity {
    // Stays false when stat fails, so a missing file's identity matches itself and its lines are
    // not repeated while it stays missing.
    bool present = false;
    u64 device = 0;
    u64 inode = 0;
    u64 size = 0;
    s64 seconds = 0;
    s64 nanoseconds = 0;

    bool operator==(const FileIdentity& o) const
    {
        return present == o.present && device == o.device && inode == o.inode && size == o.size &&
               seconds == o.seconds && nanoseconds == o.nanoseconds;
    }
};

FileIdentity IdentityOf(const std::string& path)
{
    FileIdentity id;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return id;
    id.present = true;
    id.device = u64(st.st_dev);
    id.inode = u64(st.st_ino);
    id.size = u64(st.st_size);
    // Modification time to the nanosecond, so a file rewritten in place with the same size and
    // inode still counts as changed.
    id.seconds = s64(st.st_mtim.tv_sec);
    id.nanoseconds = s64(st.st_mtim.tv_nsec);
    return id;
}

// The refusal lines printed so far, by file. Scenes reload their animations
// each time they are built; a file that has not changed is not reported again.
struct ReportedFile {
    FileIdentity identity;
    std::vector<std::string> lines;
};

std::map<std::string, ReportedFile>& ReportedFiles()
{
    // Function-local static, so the map is built on first use.
    static std::map<std::string, ReportedFile> files;
    return files;
}

// Prints "ANIM: [file] <text>" unless that line was printed for the file as
// it is now.
void Report(const std::string& file, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Report(const std::string& file, const char* format, ...)
{
    char line[256];
    // When the bracketed name alone fills the 256 bytes, the message text is skipped and only the
    // cut-off head is kept and compared.
    const int head = std::snprintf(line, sizeof line, "ANIM: [%s] ", file.c_str());
    if (head > 0 && size_t(head) < sizeof line) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(line + head, sizeof line - size_t(head), format, args);
        va_end(args);
    }
    // operator[] makes an empty record on the first report; its default identity is that of a
    // missing file.
    ReportedFile& reported = ReportedFiles()[file];
    const FileIdentity now = IdentityOf(file);
    // A changed identity, such as a file put back or rewritten, clears the record so every fault
    // in it is printed afresh.
    if (!(reported.identity == now)) {
        reported.identity = now;
        reported.lines.clear();
    }
    // Lines are compared whole, so the same fault at another frame or size prints as a new line.
    for (const std::string& done : reported.lines)
        if (done == line)
            return;
    reported.lines.emplace_back(line);
    AutomationPrintf("%s", line);
}

// A file found again after it was reported missing is reported afresh if it
// goes missing once more.
void ForgetMissing(const std::string& name, const std::string& found)
{
    // A not-found report is keyed by the bare name; once the search returns a different path,
    // dropping that record lets a later disappearance print again. When the path equals the name,
    // the record's identity already changes from missing to present.
    if (name != found)
        ReportedFiles().erase(name);
}

}  // namespace

// Empties the record for every file, so all faults print again.
void TileAnimData::ForgetReportedFaults() { ReportedFiles().clear(); }

TileAnimData::TileAnimData(const char* name, bool textureFileInMemory, bool sharedTexture)
    : m_name(name != nullptr ? name : ""),
      m_bSharedTexture(sharedTexture),
      m_bTextureFileInMemory(textureFileInMemory),
      m_pTexFile(nullptr),
      m_texFileSize(0),
      m_pControlImage(nullptr),
      m_controlSize(0),
      m_header(),
      m_pLayerTable(nullptr),
      m_pSequenceTable(nullptr),
      m_pTextureImage(nullptr),
      m_textureImageSize(0),
      m_bTextureImageInflated(false),
      m_pResidentPixels(nullptr),
      m_texture(TextureFormat::eRGBA),
      m_callbackCapacity(0)
{
    m_controlFile = m_name + ".anim";
    m_texFile = m_name + ".tex";
    m_texture.SetName(m_name.c_str());
    // Control file first: LoadTexFile reads the header and frame tables it sets up.
    LoadAnimFile();
    LoadTexFile();
    // A shared texture is neither allocated nor uploaded here.
    if (!sharedTexture) {
        AllocVRAM();
        LoadVRAM();
    }
    // The largest callback series count over all sequences; after a refusal the header has no
    // sequences and this stays 0.
    for (u32 i = 0; i < m_header.sequenceCount; ++i)
        if (m_pSequenceTable[i].callbackSeriesCount > m_callbackCapacity)
            m_callbackCapacity = m_pSequenceTable[i].callbackSeriesCount;
}

TileAnimData::~TileAnimData()
{
    if (m_pTexFile != nullptr)
        FileSystem::FileClose(m_pTexFile);
    FreeTextureImage();
    FreeVRAM();
    Loader::UnloadFile(m_pControlImage);
}

TileAnimation* TileAnimData::CreateCellAnimation() { return new TileAnimation(this); }

void TileAnimData::Refuse()
{
    if (m_pTexFile != nullptr)
        FileSystem::FileClose(m_pTexFile);
    m_pTexFile = nullptr;
    m_texFileSize = 0;
    FreeTextureImage();
    Loader::UnloadFile(m_pControlImage);
    m_pControlImage = nullptr;
    m_controlSize = 0;
    // A reset header has zero sequences and layers, so the lookups below return null or 0 and the
    // table pointers are never read.
    m_header = AnimFile::Header();
    m_pLayerTable = nullptr;
    m_pSequenceTable = nullptr;
    m_sequenceData.reset();
}

void TileAnimData::LoadAnimFile()
{
    AutomationPrintf("Load animation: %s\n", m_name.c_str());
    std::string path;
    if (!FindAnimFile(m_controlFile, path)) {
        Report(m_controlFile, "not found");
        Refuse();
        return;
    }
    ForgetMissing(m_controlFile, path);
    // From here reports name the found path, which is also what ForgetMissing compares against.
    m_controlFile = path;
    m_pControlImage = Loader::LoadFile(path, &m_controlSize);
    if (m_pControlImage == nullptr) {
        Report(m_controlFile, "cannot be read");
        Refuse();
        return;
    }
    if (m_controlSize < kHeaderSize) {
        if (m_controlSize == 0)
            Report(m_controlFile, "is empty");
        else
            Report(m_controlFile, "%u bytes, shorter than its %u-byte header", unsigned(m_controlSize),
                   unsigned(kHeaderSize));
        Refuse();
        return;
    }
    // Copied out rather than read in place, so the header is usable whatever the image's
    // alignment.
    std::memcpy(&m_header, m_pControlImage, kHeaderSize);
    // An unknown format has no pixel size, which would make every texture size 0.
    if (BytesPerPixel(m_header.pixelFormat) == 0) {
        Report(m_controlFile, "unknown pixel format %u", unsigned(m_header.pixelFormat));
        Refuse();
        return;
    }
    // Offsets are u64 so a large count times an entry size cannot wrap past the file-size test.
    const u64 size = m_controlSize;
    const u64 layerTable = kHeaderSize;
    const u64 sequenceTable = layerTable + u64(m_header.layerCount) * sizeof(AnimFile::LayerEntry);
    const u64 dataStart = sequenceTable + u64(m_header.sequenceCount) * sizeof(AnimFile::SequenceEntry);
    if (dataStart > size) {
        Report(m_controlFile, "%u layers and %u sequences: tables past end of file (%u bytes)",
               unsigned(m_header.layerCount), unsigned(m_header.sequenceCount), unsigned(m_controlSize));
        Refuse();
        return;
    }
    m_pLayerTable = reinterpret_cast<const AnimFile::LayerEntry*>(m_pControlImage + layerTable);
    m_pSequenceTable = reinterpret_cast<const AnimFile::SequenceEntry*>(m_pControlImage + sequenceTable);

    // Bounded by the file size checked above: each entry took 16 bytes of it.
    m_sequenceData.reset(new (std::nothrow) AnimFile::SequenceData[m_header.sequenceCount]);
    if (m_sequenceData == nullptr && m_header.sequenceCount != 0) {
        Report(m_controlFile, "no memory for %u sequences", unsigned(m_header.sequenceCount));
        Refuse();
        return;
    }
    // Sequences lie back to back after the tables: frame entries of 12 bytes each, then point,
    // rect and callback series, each series sized by the sequence's frame count. Example: at
    // offset 200 with 4 frames, the point series start at 248.
    u64 here = dataStart;
    for (u32 i = 0; i < m_header.sequenceCount; ++i) {
        const AnimFile::SequenceEntry& s = m_pSequenceTable[i];
        const u64 f = s.frameCount;
        AnimFile::SequenceData& d = m_sequenceData[i];
        const u64 frames = here;
        const u64 points = frames + 12u * f;
        const u64 rects = points + u64(s.pointSeriesCount) * AnimFile::PointSeriesSize(f);
        const u64 callbacks = rects + u64(s.rectSeriesCount) * AnimFile::RectSeriesSize(f);
        here = callbacks + u64(s.callbackSeriesCount) * AnimFile::CallbackSeriesSize(f);
        // Checked for each sequence before its pointers are taken, so every stored pointer covers
        // bytes inside the control image.
        if (here > size) {
            Report(m_controlFile, "sequence %u past end of file (%u bytes)", unsigned(i), unsigned(m_controlSize));
            Refuse();
            return;
        }
        d.frames = reinterpret_cast<const AnimFile::FrameEntry*>(m_pControlImage + frames);
        d.points = reinterpret_cast<const PointSeries*>(m_pControlImage + points);
        d.rects = reinterpret_cast<const RectSeries*>(m_pControlImage + rects);
        d.callbacks = reinterpret_cast<const CallbackSeries*>(m_pControlImage + callbacks);
    }
    // Run only after every frame table is known to lie in the file, since it reads each frame
    // entry.
    if (!CheckHeaderBounds()) {
        Refuse();
        return;
    }
    m_texture.Initialize(TextureFormatOf(m_header.pixelFormat));
    m_uvInsetU = QuarterTexel(m_header.textureWidth);
    m_uvInsetV = QuarterTexel(m_header.textureHeight);
    // Data with another storage kind stays loaded but gets no texture file and no frame holder.
    if (m_header.storage != AnimFile::kStorageStreamed && m_header.storage != AnimFile::kStorageResident)
        Report(m_controlFile, "storage kind %u: nothing to draw", unsigned(m_header.storage));
}

// The header's sizes bound the buffers the texture is read into; a value no
// texture file could meet is the control file's fault, found before the
// texture file is touched.
bool TileAnimData::CheckHeaderBounds()
{
    const AnimFile::Header& h = m_header;
    // A resident zlib texture is inflated whole into a buffer of inflatedTexSize bytes, so that
    // size is capped first.
    if (h.storage == AnimFile::kStorageResident && IsZlibFormat(h.pixelFormat) && h.inflatedTexSize > kMaxInflatedSize) {
        Report(m_controlFile, "inflated texture size %u above the %u-byte limit", unsigned(h.inflatedTexSize),
               unsigned(kMaxInflatedSize));
        return false;
    }
    // Resident raw textures and other storage kinds need no frame bounds.
    if (h.storage != AnimFile::kStorageStreamed)
        return true;
    if (h.maxStoredFrameSize > kMaxInflatedSize || h.maxInflatedFrameSize > kMaxInflatedSize) {
        Report(m_controlFile, "frame block bounds %u / %u above the %u-byte limit", unsigned(h.maxStoredFrameSize),
               unsigned(h.maxInflatedFrameSize), unsigned(kMaxInflatedSize));
        return false;
    }
    // A raw block's stored bytes are its pixels, so its stored size must also fit the inflated
    // bound; zlib blocks are checked against the stored bound only.
    const bool raw = !IsZlibFormat(h.pixelFormat);
    for (u32 s = 0; s < h.sequenceCount; ++s)
        for (u32 f = 0; f < m_pSequenceTable[s].frameCount; ++f) {
            const u32 stored = m_sequenceData[s].frames[f].storedSize;
            if (stored > h.maxStoredFrameSize || (raw && stored > h.maxInflatedFrameSize)) {
                // The bound printed is the one broken: the stored bound if it was exceeded, else
                // the inflated bound.
                Report(m_controlFile, "frame %u of sequence %u stores %u bytes, above the header's bound of %u",
                       unsigned(f), unsigned(s), unsigned(stored),
                       unsigned(stored > h.maxStoredFrameSize ? h.maxStoredFrameSize : h.maxInflatedFrameSize));
                return false;
            }
        }
    return true;
}

void TileAnimData::LoadTexFile()
{
    AutomationPrintf("Load texture: %s\n", m_name.c_str());
    if (!IsLoaded())
        return;
    // Only streamed and resident data read a texture file; any other kind was already reported by
    // LoadAnimFile.
    const bool resident = m_header.storage == AnimFile::kStorageResident;
    if (!resident && m_header.storage != AnimFile::kStorageStreamed)
        return;
    std::string path;
    if (!FindAnimFile(m_texFile, path)) {
        Report(m_texFile, "not found");
        Refuse();
        return;
    }
    ForgetMissing(m_texFile, path);
    m_texFile = path;
    // Streamed data not kept in memory keeps the file open for later frame reads and only measures
    // it here.
    if (!resident && !m_bTextureFileInMemory) {
        m_pTexFile = FileSystem::FileOpen(path, "rb");
        if (m_pTexFile == nullptr) {
            Report(m_texFile, "cannot be opened");
            Refuse();
            return;
        }
        // The size is found by seeking to the end; -1 when the seek or tell fails.
        const long end = (std::fseek(m_pTexFile, 0, SEEK_END) == 0) ? std::ftell(m_pTexFile) : -1;
        // Capped at INT32_MAX so the size fits the u32 member.
        if (end < 0 || u64(end) > u64(INT32_MAX)) {
            Report(m_texFile, "cannot be measured");
            Refuse();
            return;
        }
        m_texFileSize = u32(end);
        // The blocks are checked against the file length, not read.
        if (!CheckStreamedBlocks(m_texFileSize))
            Refuse();
        return;
    }

    u32 size = 0;
    u8* file = Loader::LoadFile(path, &size);
    if (file == nullptr) {
        Report(m_texFile, "cannot be read");
        Refuse();
        return;
    }
    // Streamed blocks are inflated one at a time; only a resident image is
    // one zlib stream as a whole.
    const bool inflate = resident && IsZlibFormat(m_header.pixelFormat);
    // An inflated image gets its own buffer and the loaded file is unloaded at once; a raw
    // resident image or an in-memory streamed file is kept as loaded.
    if (inflate) {
        const bool inflated = InflateResidentImage(file, size);
        Loader::UnloadFile(file);
        if (!inflated) {
            Refuse();
            return;
        }
    } else {
        m_pTextureImage = file;
        m_textureImageSize = size;
    }
    // Both checks run on the final image: the inflated buffer or the file as loaded.
    if (resident ? !CheckResidentImage(inflate) : !CheckStreamedBlocks(m_textureImageSize)) {
        Refuse();
        return;
    }
    // CheckResidentImage has already shown that pixelOffset plus the pixel bytes lies within the
    // image.
    if (resident)
        m_pResidentPixels = m_pTextureImage + m_header.pixelOffset;
}

// The whole file is one zlib stream that must inflate to exactly the size the
// header gives. A complete stream of another size is the header's fault.
bool TileAnimData::InflateResidentImage(const u8* file, u32 size)
{
    if (size == 0) {
        Report(m_texFile, "is empty");
        return false;
    }
    const u32 inflated = m_header.inflatedTexSize;
    // At least one byte, so a zero header size still gets a buffer for next_out.
    u8* image = new (std::nothrow) u8[inflated == 0 ? 1 : inflated];
    if (image == nullptr) {
        Report(m_texFile, "no memory to inflate to %u bytes", unsigned(inflated));
        return false;
    }
    z_stream z = {};
    z.next_in = const_cast<Bytef*>(file);
    z.avail_in = size;
    z.next_out = image;
    z.avail_out = inflated;
    int result = inflateInit(&z);
    if (result == Z_OK) {
        // One Z_FINISH call: the output buffer is the whole expected image, so the stream must end
        // within it.
        result = inflate(&z, Z_FINISH);
        inflateEnd(&z);
    }
    // total_out cannot exceed inflated, since avail_out started there.
    const u32 got = u32(z.total_out);
    if (result == Z_STREAM_END && got == inflated) {
        m_pTextureImage = image;
        m_textureImageSize = inflated;
        m_bTextureImageInflated = true;
        return true;
    }
    delete[] image;
    // Z_STREAM_END with a short count means the header's size is too large; Z_BUF_ERROR with the
    // output full means the stream had more; Z_BUF_ERROR with room left means the input ran out
    // first. The first two blame the control file, the third the texture file.
    if (result == Z_STREAM_END)
        Report(m_controlFile, "inflated texture size %u in the header, but the texture inflates to %u bytes",
               unsigned(inflated), unsigned(got));
    else if (result == Z_BUF_ERROR && z.avail_out == 0)
        Report(m_controlFile, "inflated texture size %u in the header, but the texture inflates to more",
               unsigned(inflated));
    else if (result == Z_BUF_ERROR)
        Report(m_texFile, "%u bytes, cut short: its zlib stream ends early", unsigned(size));
    else if (result == Z_MEM_ERROR)
        Report(m_texFile, "no memory to inflate");
    else
        Report(m_texFile, "does not inflate: %s", z.msg != nullptr ? z.msg : "not a zlib stream");
    return false;
}

// Every frame block's layer tables and the pixels must lie inside the image,
// so drawing and hit tests walk resident frames without further checks. An
// inflated image has the header's size, so places past its end are the
// control file's fault; in a raw image the texture file is too short.
bool TileAnimData::CheckResidentImage(bool inflated)
{
    const u64 size = m_textureImageSize;
    // Example: a 256x128 texture at 2 bytes per pixel needs 65536 bytes from pixelOffset on.
    const u64 pixels = u64(m_header.textureWidth) * m_header.textureHeight * BytesPerPixel(m_header.pixelFormat);
    if (u64(m_header.pixelOffset) + pixels > size) {
        if (inflated)
            Report(m_controlFile, "%ux%u texture at %u past the inflated texture's %u bytes",
                   unsigned(m_header.textureWidth), unsigned(m_header.textureHeight), unsigned(m_header.pixelOffset),
                   unsigned(size));
        else if (size == 0)
            Report(m_texFile, "is empty");
        else
            Report(m_texFile, "%u bytes, too short for the %ux%u texture at %u", unsigned(size),
                   unsigned(m_header.textureWidth), unsigned(m_header.textureHeight), unsigned(m_header.pixelOffset));
        return false;
    }
    for (u32 s = 0; s < m_header.sequenceCount; ++s) {
        const AnimFile::SequenceEntry& entry = m_pSequenceTable[s];
        for (u32 f = 0; f < entry.frameCount; ++f) {
            const u64 start = m_sequenceData[s].frames[f].offset;
            // A frame with layers needs at least one layer header at its offset; a frame with none
            // only needs its offset inside the image.
            if (start + (entry.layersPerFrame != 0 ? TexFile::kLayerHeaderSize : 0u) > size) {
                if (inflated)
                    Report(m_controlFile, "frame %u of sequence %u: block at %u past the inflated texture's %u bytes",
                           unsigned(f), unsigned(s), unsigned(start), unsigned(size));
                else if (size == 0)
                    Report(m_texFile, "is empty");
                else
                    Report(m_texFile, "%u bytes, too short for frame %u of sequence %u (block at %u)",
                           unsigned(size), unsigned(f), unsigned(s), unsigned(start));
                return false;
            }
            u64 at = start;
            // Walks the layers from the block start, each layer's size computed from the 32-bit
            // value 4 bytes into its header; the loop stops once at passes the end.
            for (u32 l = 0; l < entry.layersPerFrame && at <= size; ++l) {
                if (at + TexFile::kLayerHeaderSize > size) {
                    // size + 1 marks a header that would cross the end, which the test below
                    // reports.
                    at = size + 1;
                    break;
                }
                at += TexFile::LayerSize(AnimFile::Load32(m_pTextureImage + at + 4));
            }
            // The last layer may end exactly at the image end.
            if (at > size) {
                Report(m_texFile, "frame %u of sequence %u: layer tables past end of file", unsigned(f), unsigned(s));
                return false;
            }
        }
    }
    return true;
}

// Streamed storage reads blocks as they are shown; each must lie inside the
// file, checked once here so a cut file is reported when it is opened.
bool TileAnimData::CheckStreamedBlocks(u64 size)
{
    for (u32 s = 0; s < m_header.sequenceCount; ++s)
        for (u32 f = 0; f < m_pSequenceTable[s].frameCount; ++f) {
            const AnimFile::FrameEntry& e = m_sequenceData[s].frames[f];
            // u64 so offset plus stored size cannot wrap.
            if (u64(e.offset) + e.storedSize <= size)
                continue;
            if (size == 0)
                Report(m_texFile, "is empty");
            else
                Report(m_texFile, "%u bytes, too short for frame %u of sequence %u (%u bytes at %u)", unsigned(size),
                       unsigned(f), unsigned(s), unsigned(e.storedSize), unsigned(e.offset));
            return false;
        }
    return true;
}

void TileAnimData::FreeTextureImage()
{
    // The flag picks the matching release: delete[] for an inflated buffer, the loader for a
    // loaded file.
    if (m_bTextureImageInflated)
        delete[] m_pTextureImage;
    else
        Loader::UnloadFile(m_pTextureImage);
    m_pTextureImage = nullptr;
    m_textureImageSize = 0;
    m_bTextureImageInflated = false;
    // The resident pixel pointer points into the image, so it is cleared with it.
    m_pResidentPixels = nullptr;
}

void TileAnimData::RefuseFrame(const AnimFile::FrameEntry* entry, u32 sequence, u32 frame, const char* why)
{
    // Entries are kept by address and only once; Report deduplicates the printed line separately.
    if (!IsFrameRefused(entry))
        m_refusedFrames.push_back(entry);
    Report(m_texFile, "frame %u of sequence %u: %s", unsigned(frame), unsigned(sequence), why);
}

bool TileAnimData::IsFrameRefused(const AnimFile::FrameEntry* entry) const
{
    for (const AnimFile::FrameEntry* e : m_refusedFrames)
        if (e == entry)
            return true;
    return false;
}

void TileAnimData::AllocVRAM()
{
    if (m_header.storage == AnimFile::kStorageResident && m_header.textureWidth != 0 && m_header.textureHeight != 0)
        m_texture.Allocate();
}

void TileAnimData::LoadVRAM()
{
    if (m_header.storage != AnimFile::kStorageResident || m_header.textureWidth == 0 || m_header.textureHeight == 0)
        return;
    // Null after a refused or failed texture load, so nothing is uploaded.
    if (m_pResidentPixels == nullptr)
        return;
    m_texture.Update(m_header.textureWidth, m_header.textureHeight, UploadPixelFormat(m_header.pixelFormat),
                     m_pResidentPixels);
}

void TileAnimData::FreeVRAM() { m_texture.Free(); }

TileAnimFrame* TileAnimData::GetNewFrameHolder()
{
    if (!IsLoaded())
        return nullptr;
    // Resident data gets a VRAMAnimFrame; streamed data gets the in-memory holder when the texture
    // file was loaded whole, else a CartAnimFrame; other kinds and refused data get null.
    switch (m_header.storage) {
    case AnimFile::kStorageResident:
        return new VRAMAnimFrame(this);
    case AnimFile::kStorageStreamed:
        if (m_bTextureFileInMemory)
            return new StreamedMemoryAnimFrame(this);
        return new CartAnimFrame(this);
    default:
        return nullptr;
    }
}

u16 TileAnimData::GetSequenceIndexByName(u32 hash) const
{
    // Linear search by name hash; the first match wins if hashes repeat.
    for (u32 i = 0; i < m_header.sequenceCount; ++i)
        if (m_pSequenceTable[i].nameHash == hash)
            return u16(i);
    // Refused data has no sequences; the refusal named the file already.
    if (!IsLoaded())
        return 0;
    // Each missing hash prints once per data object; the result is 0 either way.
    for (u32 reported : m_reportedMissing)
        if (reported == hash)
            return 0;
    m_reportedMissing.push_back(hash);
    AutomationPrintf("Couldn't find sequence index by name: %u in [%s]", unsigned(hash), m_controlFile.c_str());
    return 0;
}

bool TileAnimData::HasSequence(u32 hash) const
{
    for (u32 i = 0; i < m_header.sequenceCount; ++i)
        if (m_pSequenceTable[i].nameHash == hash)
            return true;
    return false;
}

const AnimFile::SequenceEntry* TileAnimData::GetSequenceEntry(u32 index) const
{
    return index < m_header.sequenceCount ? &m_pSequenceTable[index] : nullptr;
}

const AnimFile::SequenceData* TileAnimData::GetSequenceData(u32 index) const
{
    return index < m_header.sequenceCount ? &m_sequenceData[index] : nullptr;
}

u16 TileAnimData::GetSequenceFrameCount(u32 index) const
{
    return index < m_header.sequenceCount ? u16(m_pSequenceTable[index].frameCount) : 0;
}

const AnimFile::LayerEntry* TileAnimData::GetLayerEntry(u16 index) const
{
    return index < m_header.layerCount ? &m_pLayerTable[index] : nullptr;
}

// A u16 argument is a table index and a u32 a key searched linearly, so the argument's type picks
// the meaning.
const AnimFile::LayerEntry* TileAnimData::GetLayerEntry(u32 key) const
{
    for (u32 i = 0; i < m_header.layerCount; ++i)
        if (m_pLayerTable[i].key == key)
            return &m_pLayerTable[i];
    return nullptr;
}

const AnimFile::FrameEntry* TileAnimData::GetFrameEntry(u32 sequence, u32 frame) const
{
    if (sequence >= m_header.sequenceCount || frame >= m_pSequenceTable[sequence].frameCount)
        return nullptr;
    return &m_sequenceData[sequence].frames[frame];
}

const TexFile::FrameLayer* TileAnimData::GetFrameLayer(u32 sequence, u32 frame) const
{
    const AnimFile::FrameEntry* e = GetFrameEntry(sequence, frame);
    // Only the block start is checked against the image end; for resident data, CheckResidentImage
    // bounded the layer contents.
    if (e == nullptr || m_pTextureImage == nullptr || e->offset > m_textureImageSize)
        return nullptr;
    return reinterpret_cast<const TexFile::FrameLayer*>(m_pTextureImage + e->offset);
}

// The first of count series records of stride bytes from first whose name is key.
static const u8* FindSeries(const void* first, u32 count, u64 stride, u32 key)
{
    // Each record begins with its 32-bit key; the stride depends on the sequence's frame count, so
    // records are stepped in bytes.
    const u8* p = static_cast<const u8*>(first);
    for (u32 i = 0; i < count; ++i, p += stride)
        if (AnimFile::Load32(p) == key)
            return p;
    return nullptr;
}

const PointSeries* TileAnimData::GetPointSeries(u32 sequence, u32 key) const
{
    if (sequence >= m_header.sequenceCount)
        return nullptr;
    const AnimFile::SequenceEntry& s = m_pSequenceTable[sequence];
    return reinterpret_cast<const PointSeries*>(FindSeries(m_sequenceData[sequence].points, s.pointSeriesCount,
                                                           AnimFile::PointSeriesSize(s.frameCount), key));
}

const RectSeries* TileAnimData::GetRectSeries(u32 sequence, u32 key) const
{
    if (sequence >= m_header.sequenceCount)
        return nullptr;
    const AnimFile::SequenceEntry& s = m_pSequenceTable[sequence];
    return reinterpret_cast<const RectSeries*>(FindSeries(m_sequenceData[sequence].rects, s.rectSeriesCount,
                                                          AnimFile::RectSeriesSize(s.frameCount), key));
}

const CallbackSeries* TileAnimData::GetCallbackSeries(u32 sequence, u32 i) const
{
    if (sequence >= m_header.sequenceCount || i >= m_pSequenceTable[sequence].callbackSeriesCount)
        return nullptr;
    const u8* p = reinterpret_cast<const u8*>(m_sequenceData[sequence].callbacks);
    // Callback series are found by position, not key: record i starts i strides past the first.
    return reinterpret_cast<const CallbackSeries*>(
        p + size_t(AnimFile::CallbackSeriesSize(m_pSequenceTable[sequence].frameCount)) * i);
}

u32 TileAnimData::GetCallbackName(u32 sequence, u32 i) const
{
    const CallbackSeries* c = GetCallbackSeries(sequence, i);
    return c != nullptr ? AnimFile::Load32(c) : 0u;
}

u32 TileAnimData::GetCallbackValue(u32 sequence, u32 i, u32 frame) const
{
    const CallbackSeries* c = GetCallbackSeries(sequence, i);
    // The frame is bounded by the sequence's frame count before the per-frame value is read.
    if (c == nullptr || frame >= m_pSequenceTable[sequence].frameCount)
        return 0;
    return AnimFile::ReadCallback(c, frame);
}

bool TileAnimData::InControlImage(const void* p, u64 size) const
{
    const u8* b = static_cast<const u8*>(p);
    if (m_pControlImage == nullptr || b < m_pControlImage)
        return false;
    // True when the size bytes from p lie within the control image; a pointer before its start
    // gives false.
    return u64(b - m_pControlImage) + size <= m_controlSize;
}

// 0 marks an unknown format, which LoadAnimFile refuses.
u32 TileAnimData::BytesPerPixel(u8 format)
{
    switch (format) {
    case eTAD_RGBA8_A:
    case eTAD_RGBA8_B:
    case eTAD_RGBA8_C:
    case eTAD_RGBA8_D:
    case eTAD_RGBA8_E:
        return 4;
    case eTAD_RGBA5551:
    case eTAD_RGBA4444:
    case eTAD_RGBA5551_Zlib:
    case eTAD_RGBA4444_Zlib:
    case eTAD_LA8_Zlib:
        return 2;
    default:
        return 0;
    }
}

u32 TileAnimData::PixelsToTexSize(u32 pixels, TADTexFormat format) { return pixels * BytesPerPixel(format); }

PixelFormat::ePixelFormat TileAnimData::UploadPixelFormat(u8 format)
{
    // Any format not listed here, eTAD_RGBA8_E included, uploads as eByte.
    switch (format) {
    case eTAD_RGBA8_A:
        return PixelFormat::eByteCounted16A;
    case eTAD_RGBA8_B:
        return PixelFormat::eByteCounted16C;
    case eTAD_RGBA8_C:
        return PixelFormat::eByteCounted16D;
    case eTAD_RGBA8_D:
        return PixelFormat::eByteCounted16B;
    case eTAD_RGBA5551:
    case eTAD_RGBA5551_Zlib:
        return PixelFormat::eRGBA5551;
    case eTAD_RGBA4444:
    case eTAD_RGBA4444_Zlib:
        return PixelFormat::eRGBA4444;
    default:
        // 22 and 42: plain bytes.
        return PixelFormat::eByte;
    }
}

// These printers have empty bodies, so the walks below only call the accessors.
void DebugPrintPointSeries(const PointSeries*, u32) {}
void DebugPrintRectSeries(const RectSeries*, u32) {}
void DebugPrintCallbackSeries(const CallbackSeries*, u32) {}
void DebugPrintFrame(const AnimFile::FrameEntry*) {}
void DebugPrintTexFileFrame(const TexFile::FrameLayer*) {}

void DebugPrintControlFile(const TileAnimData* data)
{
    for (u16 i = 0; i < data->GetNumLayers(); ++i)
        (void)data->GetLayerEntry(i);
    for (u32 s = 0; s < data->GetNumSequences(); ++s) {
        const AnimFile::SequenceEntry* entry = data->GetSequenceEntry(s);
        const AnimFile::SequenceData* d = data->GetSequenceData(s);
        for (u32 f = 0; f < entry->frameCount; ++f)
            DebugPrintFrame(data->GetFrameEntry(s, f));
        DebugPrintPointSeries(d->points, entry->frameCount);
        DebugPrintRectSeries(d->rects, entry->frameCount);
        DebugPrintCallbackSeries(d->callbacks, entry->frameCount);
    }
}

void DebugPrintTexFile(const TileAnimData* data)
{
    // Only resident data has an image whose frame layers are walked here.
    if (data->GetHeader().storage != AnimFile::kStorageResident)
        return;
    for (u32 s = 0; s < data->GetNumSequences(); ++s)
        for (u32 f = 0; f < data->GetSequenceEntry(s)->frameCount; ++f) {
            DebugPrintFrame(data->GetFrameEntry(s, f));
            DebugPrintTexFileFrame(data->GetFrameLayer(s, f));
        }
}

}  // namespace bv
