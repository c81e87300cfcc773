/*
 * Loads a WAV file into one heap block and wraps it in a reference-counted buffer. LoadWavBuffer
 * walks the RIFF chunks and keeps the "fmt " fields. At "data" it either reads PCM bytes as stored
 * or decodes IMA ADPCM to 16-bit samples in place: the compressed body is read into the last
 * quarter of an allocation four times its size and decoded forward, one group of blocks at a time,
 * into the front. Decoding is table-driven: compile-time tables per (step index, nibble) give the
 * signed difference and the next row, and several block channels are decoded interleaved. The
 * constructor loads, owns the block and holds the first reference; Release frees the block at
 * zero.
 */
#include "engine/sound/SoundBuffer.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/FileSystem.h"
#include "engine/sound/SCOPEDBVFILE.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

namespace bv {

namespace {

// Indexed by step index 0..88 and read only by MakeImaTables.
constexpr s16 kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// The change of step index per nibble. Bit 3, the sign bit, does not affect it, so both halves are
// the same.
constexpr s8 kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

constexpr u16 kTagPcm = 1;
constexpr u16 kTagImaAdpcm = 17;

u16 Le16(const u8* p) { return u16(p[0] | (p[1] << 8)); }
u32 Le32(const u8* p) { return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24); }

// Apart from the predictor, the decoder's state is the step index; each
// nibble's signed difference and the next index depend on nothing else, so
// both are tabled per (index, nibble). A row is an index times 16.
struct ImaTables {
    // The signed difference for each (index, nibble), found at index * 16 + nibble.
    s32 diff[89 * 16];
    // The next index already times 16, so the next lookup is row + nibble with no multiply.
    u16 nextRow[89 * 16];
};

constexpr ImaTables MakeImaTables()
{
    ImaTables t{};
    for (s32 index = 0; index < 89; ++index) {
        for (s32 nibble = 0; nibble < 16; ++nibble) {
            const s32 step = kStepTable[index];
            // The difference is step/8, plus step for bit 2, step/2 for bit 1 and step/4 for bit
            // 0; bit 3 negates it. For step 7 and nibble 7: 0 + 7 + 3 + 1 = 11.
            s32 diff = step >> 3;
            if (nibble & 4)
                diff += step;
            if (nibble & 2)
                diff += step >> 1;
            if (nibble & 1)
                diff += step >> 2;
            const s32 next = index + kIndexTable[nibble];
            t.diff[index * 16 + nibble] = (nibble & 8) ? -diff : diff;
            // The index is clamped to 0..88 before scaling, so every row stays inside the tables.
            t.nextRow[index * 16 + nibble] = u16((next < 0 ? 0 : next > 88 ? 88 : next) * 16);
        }
    }
    return t;
}

constexpr ImaTables kIma = MakeImaTables();
static_assert(kIma.diff[0 * 16 + 7] == 11 && kIma.nextRow[0 * 16 + 7] == 8 * 16, "index 0, nibble 7: adds 11, to 8");
// For step 32767 and nibble 15: 4095 + 32767 + 16383 + 8191 = 61436, negated by bit 3. The index
// stays clamped at 88.
static_assert(kIma.diff[88 * 16 + 15] == -61436 && kIma.nextRow[88 * 16 + 15] == 88 * 16, "the largest step");

// One channel of one block: where its nibbles come from and go, and its state.
struct ImaStream {
    const u8* in;
    s16* out;
    s32 predictor;
    u32 row;

    void Start(const u8* header, const u8* nibbles, s16* to)
    {
        // The header's step index byte is clamped to 88, so any byte value gives a row inside the
        // tables.
        predictor = s16(Le16(header));
        row = std::min<u32>(header[2], 88) * 16;
        in = nibbles;
        out = to;
    }

    s16 Decode(u32 nibble)
    {
        s32 p = predictor + kIma.diff[row + nibble];
        row = kIma.nextRow[row + nibble];
        // Saturation is rare in real sound: a branch, not two selects on the chain.
        if (__builtin_expect(u32(p + 32768) > 0xFFFFu, 0))
            p = p < 0 ? -32768 : 32767;
        predictor = p;
        return s16(p);
    }
};

// Decodes kStreams streams side by side: each is a chain of dependent steps,
// and running several at once lets them overlap. Every stream takes `runs`
// runs of kRun bytes, `inStride` bytes apart, and writes its samples
// `outStride` apart (2 for a channel of a stereo block).
template <u32 kStreams, u32 kRun>
void DecodeStreams(ImaStream* streams, u32 runs, u32 inStride, u32 outStride)
{
    // Works on local copies; the caller's streams are not written back, and each use starts them
    // again with Start.
    ImaStream s[kStreams];
    for (u32 k = 0; k < kStreams; ++k)
        s[k] = streams[k];
    for (u32 r = 0; r < runs; ++r) {
        for (u32 i = 0; i < kRun; ++i) {
            for (u32 k = 0; k < kStreams; ++k) {
                // Each byte gives two samples, low nibble first, written outStride apart; out then
                // moves past both.
                const u32 byte = s[k].in[i];
                s[k].out[0] = s[k].Decode(byte & 0x0F);
                s[k].out[outStride] = s[k].Decode(byte >> 4);
                s[k].out += 2 * outStride;
            }
        }
        // After kRun bytes, each stream jumps to its next run. Mono uses runs of 1 with stride 1,
        // so bytes are consecutive. Stereo uses runs of 4 with stride 8, skipping the other
        // channel's 4 bytes.
        for (u32 k = 0; k < kStreams; ++k)
            s[k].in += inStride;
    }
}

// Blocks per group, and also the size in blocks of the scratch copy in LoadWavBuffer.
constexpr u32 kGroupBlocks = 4;

// Decodes `count` whole blocks (at most kGroupBlocks) from `blocks` into
// `out`: mono blocks 4 at a time, stereo blocks 2 at a time (4 channels).
void DecodeBlocks(const u8* blocks, u32 count, u32 align, bool mono, s16* out)
{
    ImaStream streams[kGroupBlocks];
    if (mono) {
        // 4 header bytes, then one byte after another, low nibble first.
        const u32 samples = (align - 4) * 2;
        u32 b = 0;
        for (; b + 4 <= count; b += 4) {
            for (u32 k = 0; k < 4; ++k)
                streams[k].Start(blocks + (b + k) * align, blocks + (b + k) * align + 4, out + (b + k) * samples);
            DecodeStreams<4, 1>(streams, align - 4, 1, 1);
        }
        for (; b < count; ++b) {
            streams[0].Start(blocks + b * align, blocks + b * align + 4, out + b * samples);
            DecodeStreams<1, 1>(streams, align - 4, 1, 1);
        }
        return;
    }
    // Left and right headers, then runs of 4 left bytes and 4 right bytes.
    const u32 samples = (align - 8) * 2;
    u32 b = 0;
    for (; b + 2 <= count; b += 2) {
        // Streams 0 and 1 are the left and right channels of block b; streams 2 and 3 are those of
        // block b + 1. Each channel starts writing at +channel with stride 2, so the output
        // interleaves.
        for (u32 k = 0; k < 4; ++k) {
            const u8* block = blocks + (b + k / 2) * align;
            const u32 channel = k % 2;
            streams[k].Start(block + 4 * channel, block + 8 + 4 * channel, out + (b + k / 2) * samples + channel);
        }
        DecodeStreams<4, 4>(streams, (align - 8) / 8, 8, 2);
    }
    // A last odd block decodes its two channels alone.
    for (; b < count; ++b) {
        const u8* block = blocks + b * align;
        streams[0].Start(block, block + 8, out + b * samples);
        streams[1].Start(block + 4, block + 12, out + b * samples + 1);
        DecodeStreams<2, 4>(streams, (align - 8) / 8, 8, 2);
    }
}

}  // namespace

// The defaults (16-bit, 16000) remain when the load writes no format; on failure the samples stay
// null.
SoundBuffer::SoundBuffer(const std::string& path)
    : m_formatCode(kSixteenBit), m_ownsSamples(false), m_refCount(0), m_byteCount(0), m_sampleRate(16000),
      m_pSamples(nullptr)
{
    LoadWavBuffer(path, &m_pSamples, &m_byteCount, &m_sampleRate, &m_formatCode);
    m_ownsSamples = true;
    // The creator's reference: the count is 1 after construction.
    AddRef();
}

SoundBuffer::~SoundBuffer() {}

void SoundBuffer::Release()
{
    // At zero an owned block is freed and the byte count cleared; the object itself stays.
    --m_refCount;
    if (m_refCount == 0 && m_ownsSamples) {
        ReleaseWavBuffer(m_pSamples);
        m_pSamples = nullptr;
        m_byteCount = 0;
    }
}

void SoundBuffer::ReleaseWavBuffer(void* block)
{
    // delete[] of null does nothing.
    delete[] static_cast<u8*>(block);
}

void SoundBuffer::LoadWavBuffer(const std::string& path, void** samples, u32* byteCount, u32* sampleRate,
                                u8* formatCode)
{
    SCOPEDBVFILE file(FileSystem::FileOpen(path, "rb"));
    FILE* f = file.Get();
    if (f == nullptr) {
        AutomationPrintf("SOUND: [%s] cannot be opened: %s", path.c_str(), std::strerror(errno));
        return;
    }
    // The bytes left decide every size check, in 64 bits.
    if (FileSystem::FileSeek(f, 0, SEEK_END) != 0) {
        AutomationPrintf("SOUND: [%s] cannot seek", path.c_str());
        return;
    }
    // A negative tell is reported as too large.
    const s32 length = FileSystem::FileTell(f);
    FileSystem::FileRewind(f);
    if (length < 0) {
        AutomationPrintf("SOUND: [%s] file too large", path.c_str());
        return;
    }
    u64 position = 0;
    // position advances only on a full read, so it always equals the bytes consumed, for the
    // bounds checks.
    auto readExact = [&](void* into, u32 size) {
        if (FileSystem::FileRead(into, 1, size, f) != size)
            return false;
        position += size;
        return true;
    };
    auto skip = [&](u32 size) {
        // size is bounded by length, an s32, so the s32(size) cast below cannot wrap.
        if (u64(size) > u64(length) - position)
            return false;  // the next read would find the end anyway
        if (FileSystem::FileSeek(f, s32(size), SEEK_CUR) != 0)
            return false;
        position += size;
        return true;
    };

    u8 header[12];
    if (!readExact(header, 12) || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return;
    // The RIFF size is read as signed; 0x80000000 is negative and refused. The loop counts it down
    // by chunk bodies.
    s64 remaining = s32(Le32(header + 4));
    if (remaining <= 0)
        return;

    u16 tag = 0;
    u16 channels = 0;
    u16 blockAlign = 0;
    u16 bitsPerSample = 0;
    bool fmtAccepted = false;
    for (;;) {
        u8 chunk[8];
        if (!readExact(chunk, 8))
            return;
        const u32 size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            u8 fmt[16];
            if (size < 16) {
                AutomationPrintf("SOUND: [%s] fmt chunk of %u bytes", path.c_str(), unsigned(size));
                return;
            }
            if (!readExact(fmt, 16)) {
                AutomationPrintf("SOUND: [%s] fmt chunk past end of file", path.c_str());
                return;
            }
            // Extra "fmt " bytes are skipped; a size of 18 skips 2.
            if (size > 16 && !skip(size - 16))
                return;
            tag = Le16(fmt);
            if (tag != kTagPcm && tag != kTagImaAdpcm)
                return;
            channels = Le16(fmt + 2);
            blockAlign = Le16(fmt + 12);
            bitsPerSample = Le16(fmt + 14);
            // A bits value of 0 leaves "fmt " unaccepted, so a later "data" is refused. ADPCM is
            // always marked 16-bit because it is decoded, and stereo is marked only for exactly 2
            // channels.
            fmtAccepted = bitsPerSample != 0;
            *sampleRate = Le32(fmt + 4);
            *formatCode = u8(((bitsPerSample == 16 || tag == kTagImaAdpcm) ? kSixteenBit : 0) |
                             (channels == 2 ? kStereo : 0));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!fmtAccepted)
                return;
            // Checked against the bytes left before allocating anything.
            if (u64(size) > u64(length) - position) {
                AutomationPrintf("SOUND: [%s] data chunk of %u bytes past end of file", path.c_str(),
                                 unsigned(size));
                return;
            }
            if (tag == kTagPcm) {
                // A zero-size body still gets a 1-byte block, so the caller receives a non-null
                // block with byte count 0.
                std::unique_ptr<u8[]> block(new (std::nothrow) u8[size == 0 ? 1 : size]);
                if (!block || !readExact(block.get(), size)) {
                    AutomationPrintf("SOUND: [%s] cannot read %u data bytes", path.c_str(), unsigned(size));
                    return;
                }
                *samples = block.release();
                *byteCount = size;
                return;
            }
            // IMA ADPCM: every data byte becomes two 16-bit samples.
            const bool mono = channels == 1;
            const u32 headerSize = mono ? 4 : 8;
            // A stereo body must be a multiple of 8, because each run pairs 4 left and 4 right
            // bytes.
            if (blockAlign <= headerSize || (!mono && (blockAlign - headerSize) % 8 != 0)) {
                AutomationPrintf("SOUND: [%s] ADPCM block align %u for %u channels", path.c_str(),
                                 unsigned(blockAlign), unsigned(channels));
                return;
            }
            // Each data byte becomes two 16-bit samples (4 bytes); 4 * size can pass 32 bits,
            // hence the check.
            const u64 total = u64(size) * 4;
            if (total > 0xFFFFFFFFu) {
                AutomationPrintf("SOUND: [%s] ADPCM data too large", path.c_str());
                return;
            }
            // Trailing bytes after the last whole block are not decoded. For example, size 1000
            // with align 256 gives 3 blocks and 232 leftover bytes.
            const u32 blocks = size / blockAlign;
            std::unique_ptr<u8[]> out(new (std::nothrow) u8[total == 0 ? 1 : total]);
            std::unique_ptr<u8[]> current(new (std::nothrow) u8[size_t(blockAlign) * kGroupBlocks]);
            // The compressed body sits in the last quarter; output grows from the front.
            u8* compressed = out ? out.get() + u64(size) * 3 : nullptr;
            if (!out || !current || !readExact(compressed, size)) {
                AutomationPrintf("SOUND: [%s] cannot read %u data bytes", path.c_str(), unsigned(size));
                return;
            }
            s16* dst = reinterpret_cast<s16*>(out.get());
            const u32 samplesPerBlock = (blockAlign - headerSize) * 2;
            // The output of the first n blocks ends at 4·n·(align − header). That never passes
            // block n's input at 3·size + n·align, because n·align ≤ size. So only a group's own
            // input can be overwritten, which is why the group is copied out first.
            for (u32 b = 0; b < blocks; b += kGroupBlocks) {
                // The blocks are taken whole before their output may cover them.
                const u32 count = std::min(kGroupBlocks, blocks - b);
                std::memcpy(current.get(), compressed + u64(b) * blockAlign, size_t(count) * blockAlign);
                DecodeBlocks(current.get(), count, blockAlign, mono, dst);
                dst += size_t(samplesPerBlock) * count;
            }
            *samples = out.release();
            *byteCount = (blockAlign - headerSize) * 4 * blocks;
            return;
        } else if (!skip(size)) {
            return;
        }
        // Only chunk bodies are counted here, not their 8-byte headers.
        remaining -= s64(size);
        if (remaining <= 0)
            return;
    }
}

}  // namespace bv
