#include "engine/graphics/TileAnimData.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/FileSystem.h"
#include "engine/foundation/Loader.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/graphics/CartAnimFrame.h"
#include "engine/graphics/StreamedMemoryAnimFrame.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/VRAMAnimFrame.h"

#include <zlib.h>

#include <new>
#include <vector>

namespace bv {

namespace {

constexpr u32 kHeaderSize = sizeof(AnimFile::Header);

// The file in the animation-data folders; false when it is nowhere.
bool FindAnimFile(const std::string& name, std::string& path)
{
    static const std::vector<std::string> kNoFolders;
    const PathRegistry* registry = PathRegistry::sm_pInstance;
    return PathRegistry::FindFile(registry != nullptr ? registry->m_animDataPaths : kNoFolders, name, path);
}

// The texture format of the data's texture and of the frame holders' own.
TextureFormat::eTextureFormat TextureFormatOf(u8 pixelFormat)
{
    return pixelFormat == eTAD_LA8_Zlib ? TextureFormat::eLuminanceAlpha : TextureFormat::eRGBA;
}

// 0.25 / size as a 16.16 division: a quarter texel.
Fixed QuarterTexel(u16 size)
{
    return size == 0 ? Fixed() : Fixed(0.25) / Fixed(u32(size));
}

}  // namespace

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
    m_texture.SetName(m_name.c_str());
    LoadAnimFile();
    LoadTexFile();
    if (!sharedTexture) {
        AllocVRAM();
        LoadVRAM();
    }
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

void TileAnimData::Refuse(const char* why)
{
    AutomationPrintf("ANIM: [%s] %s", m_name.c_str(), why);
    Loader::UnloadFile(m_pControlImage);
    m_pControlImage = nullptr;
    m_controlSize = 0;
    m_header = AnimFile::Header();
    m_pLayerTable = nullptr;
    m_pSequenceTable = nullptr;
    m_sequenceData.reset();
}

void TileAnimData::LoadAnimFile()
{
    AutomationPrintf("Load animation: %s\n", m_name.c_str());
    std::string path;
    if (!FindAnimFile(m_name + ".anim", path)) {
        Refuse("control file not found");
        return;
    }
    m_pControlImage = Loader::LoadFile(path, &m_controlSize);
    if (m_pControlImage == nullptr) {
        Refuse("control file cannot be read");
        return;
    }
    if (m_controlSize < kHeaderSize) {
        Refuse("control file shorter than its header");
        return;
    }
    std::memcpy(&m_header, m_pControlImage, kHeaderSize);
    if (BytesPerPixel(m_header.pixelFormat) == 0) {
        Refuse("unknown pixel format");
        return;
    }
    const u64 size = m_controlSize;
    const u64 layerTable = kHeaderSize;
    const u64 sequenceTable = layerTable + u64(m_header.layerCount) * sizeof(AnimFile::LayerEntry);
    const u64 dataStart = sequenceTable + u64(m_header.sequenceCount) * sizeof(AnimFile::SequenceEntry);
    if (dataStart > size) {
        Refuse("layer or sequence table past end of file");
        return;
    }
    m_pLayerTable = reinterpret_cast<const AnimFile::LayerEntry*>(m_pControlImage + layerTable);
    m_pSequenceTable = reinterpret_cast<const AnimFile::SequenceEntry*>(m_pControlImage + sequenceTable);

    // Bounded by the file size checked above: each entry took 16 bytes of it.
    m_sequenceData.reset(new (std::nothrow) AnimFile::SequenceData[m_header.sequenceCount]);
    if (m_sequenceData == nullptr && m_header.sequenceCount != 0) {
        Refuse("no memory for the sequence data");
        return;
    }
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
        if (here > size) {
            AutomationPrintf("ANIM: [%s] sequence %u past end of file", m_name.c_str(), unsigned(i));
            Refuse("control file refused");
            return;
        }
        d.frames = reinterpret_cast<const AnimFile::FrameEntry*>(m_pControlImage + frames);
        d.points = reinterpret_cast<const PointSeries*>(m_pControlImage + points);
        d.rects = reinterpret_cast<const RectSeries*>(m_pControlImage + rects);
        d.callbacks = reinterpret_cast<const CallbackSeries*>(m_pControlImage + callbacks);
    }
    m_texture.Initialize(TextureFormatOf(m_header.pixelFormat));
    m_uvInsetU = QuarterTexel(m_header.textureWidth);
    m_uvInsetV = QuarterTexel(m_header.textureHeight);
    if (m_header.storage != AnimFile::kStorageStreamed && m_header.storage != AnimFile::kStorageResident)
        AutomationPrintf("ANIM: [%s] storage kind %u: nothing to draw", m_name.c_str(), unsigned(m_header.storage));
}

void TileAnimData::LoadTexFile()
{
    AutomationPrintf("Load texture: %s\n", m_name.c_str());
    if (!IsLoaded())
        return;
    const bool resident = m_header.storage == AnimFile::kStorageResident;
    if (!resident && m_header.storage != AnimFile::kStorageStreamed)
        return;
    std::string path;
    if (!FindAnimFile(m_name + ".tex", path)) {
        AutomationPrintf("ANIM: [%s] texture file not found", m_name.c_str());
        return;
    }
    if (!resident && !m_bTextureFileInMemory) {
        m_pTexFile = FileSystem::FileOpen(path, "rb");
        if (m_pTexFile == nullptr) {
            AutomationPrintf("ANIM: [%s] texture file cannot be opened", m_name.c_str());
            return;
        }
        const long end = (std::fseek(m_pTexFile, 0, SEEK_END) == 0) ? std::ftell(m_pTexFile) : -1;
        if (end < 0 || u64(end) > u64(INT32_MAX)) {
            AutomationPrintf("ANIM: [%s] texture file cannot be measured", m_name.c_str());
            FileSystem::FileClose(m_pTexFile);
            m_pTexFile = nullptr;
            return;
        }
        m_texFileSize = u32(end);
        return;
    }

    u32 size = 0;
    u8* file = Loader::LoadFile(path, &size);
    if (file == nullptr) {
        AutomationPrintf("ANIM: [%s] texture file cannot be read", m_name.c_str());
        return;
    }
    // Streamed blocks are inflated one at a time; only a resident image is
    // one zlib stream as a whole.
    if (resident && IsZlibFormat(m_header.pixelFormat)) {
        const u32 inflated = m_header.inflatedTexSize;
        u8* image = inflated <= kMaxInflatedSize ? new (std::nothrow) u8[inflated == 0 ? 1 : inflated] : nullptr;
        uLongf got = inflated;
        const int z = image != nullptr ? uncompress(image, &got, file, size) : Z_MEM_ERROR;
        Loader::UnloadFile(file);
        if (z != Z_OK || got != inflated) {
            AutomationPrintf("ANIM: [%s] texture file does not inflate to %u bytes", m_name.c_str(), unsigned(inflated));
            delete[] image;
            return;
        }
        m_pTextureImage = image;
        m_textureImageSize = inflated;
        m_bTextureImageInflated = true;
    } else {
        m_pTextureImage = file;
        m_textureImageSize = size;
    }
    if (resident && !CheckResidentImage()) {
        FreeTextureImage();
        return;
    }
    if (resident)
        m_pResidentPixels = m_pTextureImage + m_header.pixelOffset;
}

// Every frame block's layer tables and the pixels must lie inside the image,
// so drawing and hit tests walk resident frames without further checks.
bool TileAnimData::CheckResidentImage()
{
    const u64 size = m_textureImageSize;
    const u64 pixels = u64(m_header.textureWidth) * m_header.textureHeight * BytesPerPixel(m_header.pixelFormat);
    if (u64(m_header.pixelOffset) + pixels > size) {
        AutomationPrintf("ANIM: [%s] texture pixels past end of texture file", m_name.c_str());
        return false;
    }
    for (u32 s = 0; s < m_header.sequenceCount; ++s) {
        const AnimFile::SequenceEntry& entry = m_pSequenceTable[s];
        for (u32 f = 0; f < entry.frameCount; ++f) {
            u64 at = m_sequenceData[s].frames[f].offset;
            for (u32 l = 0; l < entry.layersPerFrame; ++l) {
                if (at + TexFile::kLayerHeaderSize > size) {
                    AutomationPrintf("ANIM: [%s] frame block past end of texture file", m_name.c_str());
                    return false;
                }
                at += TexFile::LayerSize(AnimFile::Load32(m_pTextureImage + at + 4));
            }
            if (at > size) {
                AutomationPrintf("ANIM: [%s] frame block past end of texture file", m_name.c_str());
                return false;
            }
        }
    }
    return true;
}

void TileAnimData::FreeTextureImage()
{
    if (m_bTextureImageInflated)
        delete[] m_pTextureImage;
    else
        Loader::UnloadFile(m_pTextureImage);
    m_pTextureImage = nullptr;
    m_textureImageSize = 0;
    m_bTextureImageInflated = false;
    m_pResidentPixels = nullptr;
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
    for (u32 i = 0; i < m_header.sequenceCount; ++i)
        if (m_pSequenceTable[i].nameHash == hash)
            return u16(i);
    AutomationPrintf("Couldn't find sequence index by name: %u", unsigned(hash));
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
    if (e == nullptr || m_pTextureImage == nullptr || e->offset > m_textureImageSize)
        return nullptr;
    return reinterpret_cast<const TexFile::FrameLayer*>(m_pTextureImage + e->offset);
}

// The first of count series records of stride bytes from first whose name is key.
static const u8* FindSeries(const void* first, u32 count, u64 stride, u32 key)
{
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
    if (c == nullptr || frame >= m_pSequenceTable[sequence].frameCount)
        return 0;
    return AnimFile::ReadCallback(c, frame);
}

bool TileAnimData::InControlImage(const void* p, u64 size) const
{
    const u8* b = static_cast<const u8*>(p);
    if (m_pControlImage == nullptr || b < m_pControlImage)
        return false;
    return u64(b - m_pControlImage) + size <= m_controlSize;
}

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
    if (data->GetHeader().storage != AnimFile::kStorageResident)
        return;
    for (u32 s = 0; s < data->GetNumSequences(); ++s)
        for (u32 f = 0; f < data->GetSequenceEntry(s)->frameCount; ++f) {
            DebugPrintFrame(data->GetFrameEntry(s, f));
            DebugPrintTexFileFrame(data->GetFrameLayer(s, f));
        }
}

}  // namespace bv
