/*
 * Streams one animation frame at a time from the data's texture file. LoadFrame calls LoadToBuffer
 * only when the frame entry's block offset changes; LoadToBuffer reads raw blocks straight into
 * the 16-byte aligned frame buffer, or reads zlib blocks into the packed buffer and has Inflate
 * expand them. LoadFrame then checks the layer tables and pixels against the inflated size before
 * it keeps the entry and uploads the texture. Inflate takes zlib's memory from a fixed arena that
 * is reset around each stream. Every refusal is reported through the data and empties the holder
 * through MakeEmpty.
 */
#include "engine/graphics/CartAnimFrame.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/FileSystem.h"
#include "engine/graphics/TileAnimData.h"

#include <zlib.h>

#include <cstdint>
#include <new>

namespace bv {

namespace {

// Smallest multiple of to that is not below v; to must be nonzero. RoundUp(37, 16) is 48.
constexpr u64 RoundUp(u64 v, u64 to) { return (v + to - 1u) / to * to; }

// (tile size - 0.25) / frame size; 0 for a frame without that size.
Fixed TileSpan(u16 tileField, u16 frameSize)
{
    if (frameSize == 0)
        return Fixed();
    // Only the low byte of the tile field counts. A tile field of 16 on a frame 64 wide gives (16
    // - 0.25) / 64 = 0.24609375.
    return (Fixed(u32(tileField & 0xFFu)) - Fixed(0.25)) / Fixed(u32(frameSize));
}

// The inflater's state and window (about 40 KB with a 32 KB window), handed
// out in order and taken back whole after each stream. Game thread only.
struct InflateArena {
    alignas(16) u8 bytes[64u << 10];
    size_t used;
};
InflateArena g_arena;

voidpf ArenaAlloc(voidpf, uInt items, uInt size)
{
    // Each request is rounded up to 16 bytes so the next piece also starts on a 16-byte boundary;
    // a request for 7000 bytes takes 7008.
    const size_t n = (size_t(items) * size + 15u) & ~size_t(15);
    // Z_NULL here makes inflateInit fail, which Inflate reports as no memory.
    if (n > sizeof(g_arena.bytes) - g_arena.used)
        return Z_NULL;
    voidpf p = g_arena.bytes + g_arena.used;
    g_arena.used += n;
    return p;
}

// Pieces are never freed one by one; Inflate takes the whole arena back by zeroing used.
void ArenaFree(voidpf, voidpf) {}

}  // namespace

const char* CartAnimFrame::Inflate(u8* out, u32 capacity, const u8* in, u32 size, u32& inflated)
{
    inflated = 0;
    if (size == 0)
        return "block is empty";
    z_stream z = {};
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = size;
    z.next_out = out;
    z.avail_out = capacity;
    z.zalloc = ArenaAlloc;
    z.zfree = ArenaFree;
    // Each stream starts with the whole arena.
    g_arena.used = 0;
    if (inflateInit(&z) != Z_OK)
        return "block cannot be inflated: no memory";
    // One call with Z_FINISH: all input and output space are given at once, so Z_STREAM_END means
    // the stream inflated completely.
    const int result = inflate(&z, Z_FINISH);
    // Read before inflateEnd releases the stream.
    inflated = u32(z.total_out);
    const uInt avail_out = z.avail_out;
    inflateEnd(&z);
    g_arena.used = 0;
    if (result == Z_STREAM_END)
        return nullptr;
    // With the output full the block wanted more than capacity; with room left, the input ran out
    // first.
    if (result == Z_BUF_ERROR && avail_out == 0)
        return "block inflates past the header's largest block";
    if (result == Z_BUF_ERROR)
        return "block is cut short: its zlib stream ends early";
    return "block does not inflate: not a valid zlib stream";
}

CartAnimFrame::CartAnimFrame(TileAnimData* data)
    : TileAnimFrame(data),
      m_bUsesDataTexture(false),
      m_pFrameBuffer(nullptr),
      m_frameBufferCapacity(0),
      m_pLoadedBlock(nullptr),
      m_inflatedSize(0),
      m_packedCapacity(0),
      m_pTexture(&m_ownTexture),
      m_ownTexture(TextureFormat::eRGBA),
      m_pPixels(nullptr)
{
    const AnimFile::Header& h = data->GetHeader();
    // When either bound is above the limit, no buffers are allocated: m_pFrameBuffer stays null
    // and LoadToBuffer refuses every frame.
    if (h.maxInflatedFrameSize <= TileAnimData::kMaxInflatedSize &&
        h.maxStoredFrameSize <= TileAnimData::kMaxInflatedSize) {
        // Room for the 16-byte boundary inside the allocation.
        const u64 allocation = (RoundUp(h.maxInflatedFrameSize, 16u) + 15u) & ~u64(3);
        m_frameBufferAllocation.reset(new (std::nothrow) u8[size_t(allocation)]);
        const u64 packed = RoundUp(h.maxStoredFrameSize, 4u);
        // A header bound of 0 still allocates 4 bytes, so the pointer is not null.
        m_packedBuffer.reset(new (std::nothrow) u8[size_t(packed == 0 ? 4u : packed)]);
        // The capacities are set only when both allocations succeed; otherwise they stay 0.
        if (m_frameBufferAllocation != nullptr && m_packedBuffer != nullptr) {
            const uintptr_t at = reinterpret_cast<uintptr_t>(m_frameBufferAllocation.get());
            // Moves forward to the next 16-byte boundary: an address ending in 8 moves 8 bytes, an
            // aligned one does not move.
            m_pFrameBuffer = m_frameBufferAllocation.get() + ((16u - (at & 15u)) & 15u);
            m_frameBufferCapacity = h.maxInflatedFrameSize;
            m_packedCapacity = u32(packed);
        }
    }
    // The data refuses bounds above its limit, so only memory can fail here.
    if (m_pFrameBuffer == nullptr)
        AutomationPrintf("ANIM: [%s] no memory for frame buffers of %u / %u bytes",
                         data->GetControlFileName().c_str(), unsigned(h.maxStoredFrameSize),
                         unsigned(h.maxInflatedFrameSize));

    // With a shared texture the own texture is never initialised or allocated.
    if (data->IsSharedTexture()) {
        m_pTexture = &data->GetTexture();
        m_bUsesDataTexture = true;
    } else {
        m_ownTexture.Initialize(h.pixelFormat == eTAD_LA8_Zlib ? TextureFormat::eLuminanceAlpha
                                                               : TextureFormat::eRGBA);
        m_ownTexture.Allocate();
        m_ownTexture.SetName(data->GetName().c_str());
    }
}

CartAnimFrame::~CartAnimFrame() { m_ownTexture.Free(); }

void CartAnimFrame::MakeEmpty()
{
    m_pFrameEntry = nullptr;
    m_pSequenceEntry = nullptr;
    m_pFrameBlock = nullptr;
    // Clearing the loaded block makes the next LoadFrame read its block again, even at the same
    // offset.
    m_pLoadedBlock = nullptr;
    m_pPixels = nullptr;
    m_inflatedSize = 0;
    ClearCursor();
}

bool CartAnimFrame::LoadToBuffer(u16 sequence, u16 frame)
{
    const AnimFile::FrameEntry* e = m_pData->GetFrameEntry(sequence, frame);
    FILE* file = m_pData->GetTexFile();
    const AnimFile::Header& h = m_pData->GetHeader();
    if (e == nullptr || file == nullptr || m_pFrameBuffer == nullptr)
        return false;
    // The data checked every entry against these bounds and the file's size
    // when it opened the file; only a file changed since then fails here.
    if (e->storedSize > h.maxStoredFrameSize || e->storedSize > m_packedCapacity) {
        m_pData->RefuseFrame(e, sequence, frame, "block above the header's bound");
        return false;
    }
    // The sum is taken in 64 bits so that offset plus size cannot wrap past the file size.
    if (u64(e->offset) + e->storedSize > m_pData->GetTexFileSize() ||
        FileSystem::FileSeek(file, s32(e->offset), SEEK_SET) != 0) {
        m_pData->RefuseFrame(e, sequence, frame, "block past end of file");
        return false;
    }
    // A raw block is its own pixels, so its stored size is its inflated size.
    if (!TileAnimData::IsZlibFormat(h.pixelFormat)) {
        if (e->storedSize > m_frameBufferCapacity) {
            m_pData->RefuseFrame(e, sequence, frame, "block larger than the header's largest block");
            return false;
        }
        if (FileSystem::FileRead(m_pFrameBuffer, 1, e->storedSize, file) != e->storedSize) {
            m_pData->RefuseFrame(e, sequence, frame, "short read of its block");
            return false;
        }
        m_pLoadedBlock = m_pFrameBuffer;
        m_inflatedSize = e->storedSize;
        return true;
    }
    if (FileSystem::FileRead(m_packedBuffer.get(), 1, e->storedSize, file) != e->storedSize) {
        m_pData->RefuseFrame(e, sequence, frame, "short read of its block");
        return false;
    }
    u32 got = 0;
    // The text returned by Inflate becomes the reason the frame is refused.
    if (const char* fault = Inflate(m_pFrameBuffer, m_frameBufferCapacity, m_packedBuffer.get(), e->storedSize, got)) {
        m_pData->RefuseFrame(e, sequence, frame, fault);
        return false;
    }
    m_pLoadedBlock = m_pFrameBuffer;
    m_inflatedSize = got;
    return true;
}

bool CartAnimFrame::LoadFrame(u16 sequence, u16 frame)
{
    const AnimFile::FrameEntry* e = m_pData->GetFrameEntry(sequence, frame);
    if (e == nullptr) {
        MakeEmpty();
        return false;
    }
    // The same entry as last time skips loading and checks; only the cursor is reset.
    if (e != m_pFrameEntry) {
        // A damaged block is read and reported once, not every frame it is shown.
        if (m_pData->IsFrameRefused(e)) {
            MakeEmpty();
            return false;
        }
        // Entries that share a block offset reuse the block already in the buffer.
        if (m_pFrameEntry == nullptr || m_pLoadedBlock == nullptr || m_pFrameEntry->offset != e->offset) {
            if (!LoadToBuffer(sequence, frame)) {
                MakeEmpty();
                return false;
            }
        }
        const AnimFile::SequenceEntry* s = m_pData->GetSequenceEntry(sequence);
        const u8* block = m_pLoadedBlock;
        // The layer tables and the pixels must lie inside the block as it
        // inflated: the file is outside input.
        const u64 size = m_inflatedSize;
        u64 at = 0;
        u64 tiles = 0;
        // Each layer header holds its tile count 4 bytes in. When a header would run past the
        // block, at becomes size + 1, which marks the tables as overrunning.
        for (u32 l = 0; l < s->layersPerFrame && at <= size; ++l) {
            if (at + TexFile::kLayerHeaderSize > size) {
                at = size + 1;
                break;
            }
            const u32 n = AnimFile::Load32(block + at + 4);
            tiles += n;
            at += TexFile::LayerSize(n);
        }
        // The pixels start at the next 16-byte boundary after the tables: tables ending at 40 put
        // the pixels at 48.
        const u64 pixelAt = s->layersPerFrame == 0 ? 0u : RoundUp(at, 16u);
        // Computed in 64 bits so that a large width times height times bytes per pixel cannot
        // wrap.
        const u64 pixelBytes = u64(e->width) * e->height * TileAnimData::BytesPerPixel(m_pData->GetHeader().pixelFormat);
        if (at > size || (tiles != 0 && pixelAt + pixelBytes > size)) {
            m_pData->RefuseFrame(e, sequence, frame,
                                 at > size ? "layer tables past the end of its block"
                                           : "pixels past the end of its block");
            MakeEmpty();
            return false;
        }
        // Fields are set only after every check passes, so a refusal leaves the holder empty
        // rather than half-set.
        m_pFrameEntry = e;
        m_pSequenceEntry = s;
        m_pFrameBlock = block;
        m_pPixels = block + pixelAt;
        const AnimFile::Header& h = m_pData->GetHeader();
        // A frame without tiles uploads nothing and draws with zero tile spans.
        if (s->layersPerFrame != 0 && tiles != 0) {
            UploadTextures();
            m_tileUSize = TileSpan(h.tileWidth, e->width);
            m_tileVSize = TileSpan(h.tileHeight, e->height);
        } else {
            m_tileUSize = Fixed();
            m_tileVSize = Fixed();
        }
    }
    ResetCursor();
    return true;
}

void CartAnimFrame::UploadTextures()
{
    const AnimFile::FrameEntry* e = m_pFrameEntry;
    if (e == nullptr || e->width == 0 || e->height == 0 || m_pPixels == nullptr)
        return;
    const PixelFormat::ePixelFormat format = TileAnimData::UploadPixelFormat(m_pData->GetHeader().pixelFormat);
    // The texture is updated in place when it already exists at this size; otherwise a new image
    // is made.
    if (m_pTexture->GetTextureId() != 0 && m_pTexture->GetWidth() == e->width && m_pTexture->GetHeight() == e->height)
        m_pTexture->UpdateSubRegion(0, 0, e->width, e->height, format, m_pPixels);
    else
        m_pTexture->Update(e->width, e->height, format, m_pPixels);
}

void CartAnimFrame::UnloadOffscreenResources()
{
    // Forgetting the entry makes the next LoadFrame check and upload again; the block can still be
    // reused from the buffer.
    m_pFrameEntry = nullptr;
    m_ownTexture.Free();
}

}  // namespace bv
