#include "engine/sound/SoundBuffer.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/FileSystem.h"
#include "engine/sound/SCOPEDBVFILE.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace bv {

namespace {

const s16 kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

const s8 kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

constexpr u16 kTagPcm = 1;
constexpr u16 kTagImaAdpcm = 17;

u16 Le16(const u8* p) { return u16(p[0] | (p[1] << 8)); }
u32 Le32(const u8* p) { return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24); }

// One channel's decoder state through a block.
struct ImaChannel {
    s32 predictor;
    s32 index;

    void Start(const u8* header)
    {
        predictor = s16(Le16(header));
        index = std::min<s32>(std::max<s32>(header[2], 0), 88);
    }

    s16 Decode(u32 nibble)
    {
        const s32 step = kStepTable[index];
        s32 diff = step >> 3;
        if (nibble & 4)
            diff += step;
        if (nibble & 2)
            diff += step >> 1;
        if (nibble & 1)
            diff += step >> 2;
        predictor += (nibble & 8) ? -diff : diff;
        predictor = std::min<s32>(std::max<s32>(predictor, -32768), 32767);
        index = std::min<s32>(std::max<s32>(index + kIndexTable[nibble], 0), 88);
        return s16(predictor);
    }
};

void DecodeMonoBlock(const u8* block, u32 align, s16* out)
{
    ImaChannel ch;
    ch.Start(block);
    for (u32 i = 4; i < align; ++i) {
        *out++ = ch.Decode(block[i] & 0x0F);
        *out++ = ch.Decode(block[i] >> 4);
    }
}

void DecodeStereoBlock(const u8* block, u32 align, s16* out)
{
    ImaChannel left;
    ImaChannel right;
    left.Start(block);
    right.Start(block + 4);
    for (u32 g = 8; g < align; g += 8) {
        const u8* l = block + g;
        const u8* r = l + 4;
        for (u32 i = 0; i < 4; ++i) {
            out[0] = left.Decode(l[i] & 0x0F);
            out[1] = right.Decode(r[i] & 0x0F);
            out[2] = left.Decode(l[i] >> 4);
            out[3] = right.Decode(r[i] >> 4);
            out += 4;
        }
    }
}

}  // namespace

SoundBuffer::SoundBuffer(const std::string& path)
    : m_formatCode(kSixteenBit), m_ownsSamples(false), m_refCount(0), m_byteCount(0), m_sampleRate(16000),
      m_pSamples(nullptr)
{
    LoadWavBuffer(path, &m_pSamples, &m_byteCount, &m_sampleRate, &m_formatCode);
    m_ownsSamples = true;
    AddRef();
}

SoundBuffer::~SoundBuffer() {}

void SoundBuffer::Release()
{
    --m_refCount;
    if (m_refCount == 0 && m_ownsSamples) {
        ReleaseWavBuffer(m_pSamples);
        m_pSamples = nullptr;
        m_byteCount = 0;
    }
}

void SoundBuffer::ReleaseWavBuffer(void* block)
{
    delete[] static_cast<u8*>(block);
}

void SoundBuffer::LoadWavBuffer(const std::string& path, void** samples, u32* byteCount, u32* sampleRate,
                                u8* formatCode)
{
    SCOPEDBVFILE file(FileSystem::FileOpen(path, "rb"));
    FILE* f = file.Get();
    if (f == nullptr)
        return;
    // The bytes left decide every size check, in 64 bits.
    if (FileSystem::FileSeek(f, 0, SEEK_END) != 0) {
        AutomationPrintf("SOUND: [%s] cannot seek", path.c_str());
        return;
    }
    const s32 length = FileSystem::FileTell(f);
    FileSystem::FileRewind(f);
    if (length < 0) {
        AutomationPrintf("SOUND: [%s] file too large", path.c_str());
        return;
    }
    u64 position = 0;
    auto readExact = [&](void* into, u32 size) {
        if (FileSystem::FileRead(into, 1, size, f) != size)
            return false;
        position += size;
        return true;
    };
    auto skip = [&](u32 size) {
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
            if (size > 16 && !skip(size - 16))
                return;
            tag = Le16(fmt);
            if (tag != kTagPcm && tag != kTagImaAdpcm)
                return;
            channels = Le16(fmt + 2);
            blockAlign = Le16(fmt + 12);
            bitsPerSample = Le16(fmt + 14);
            fmtAccepted = bitsPerSample != 0;
            *sampleRate = Le32(fmt + 4);
            *formatCode = u8(((bitsPerSample == 16 || tag == kTagImaAdpcm) ? kSixteenBit : 0) |
                             (channels == 2 ? kStereo : 0));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!fmtAccepted)
                return;
            if (u64(size) > u64(length) - position) {
                AutomationPrintf("SOUND: [%s] data chunk of %u bytes past end of file", path.c_str(),
                                 unsigned(size));
                return;
            }
            if (tag == kTagPcm) {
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
            if (blockAlign <= headerSize || (!mono && (blockAlign - headerSize) % 8 != 0)) {
                AutomationPrintf("SOUND: [%s] ADPCM block align %u for %u channels", path.c_str(),
                                 unsigned(blockAlign), unsigned(channels));
                return;
            }
            const u64 total = u64(size) * 4;
            if (total > 0xFFFFFFFFu) {
                AutomationPrintf("SOUND: [%s] ADPCM data too large", path.c_str());
                return;
            }
            const u32 blocks = size / blockAlign;
            std::unique_ptr<u8[]> out(new (std::nothrow) u8[total == 0 ? 1 : total]);
            std::unique_ptr<u8[]> current(new (std::nothrow) u8[blockAlign]);
            // The compressed body sits in the last quarter; output grows from the front.
            u8* compressed = out ? out.get() + u64(size) * 3 : nullptr;
            if (!out || !current || !readExact(compressed, size)) {
                AutomationPrintf("SOUND: [%s] cannot read %u data bytes", path.c_str(), unsigned(size));
                return;
            }
            s16* dst = reinterpret_cast<s16*>(out.get());
            const u32 samplesPerBlock = (blockAlign - headerSize) * 2;
            for (u32 b = 0; b < blocks; ++b) {
                // The whole block is taken before its output may cover it.
                std::memcpy(current.get(), compressed + u64(b) * blockAlign, blockAlign);
                if (mono)
                    DecodeMonoBlock(current.get(), blockAlign, dst);
                else
                    DecodeStereoBlock(current.get(), blockAlign, dst);
                dst += samplesPerBlock;
            }
            *samples = out.release();
            *byteCount = (blockAlign - headerSize) * 4 * blocks;
            return;
        } else if (!skip(size)) {
            return;
        }
        remaining -= s64(size);
        if (remaining <= 0)
            return;
    }
}

}  // namespace bv
