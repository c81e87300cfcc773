#pragma once
// A block of in-memory samples read once from a WAV file and shared, through a
// reference count, by every memory sound of that clip (and by the voices
// playing it). Loaded at construction; there is no reload.
//
// Stored format read by LoadWavBuffer, little-endian: "RIFF", a signed 32-bit
// size, "WAVE", then chunks {4-byte id, 32-bit body size, body} with no pad
// byte after an odd body. "fmt " (at least 16 bytes read, the rest skipped):
// tag (1 PCM, 17 IMA ADPCM), channels, rate, byte rate, block align, bits.
// "data": PCM kept as stored; IMA ADPCM decoded to 16-bit samples at load, in
// place in one allocation of four times the body. Other chunks are skipped.
// Refused, with no samples and byte count 0: no file, a bad header, a RIFF
// size of 0 or less, another tag, "data" before an accepted "fmt ", a file
// ending before "data". Also refused, with one "SOUND: [path] ..." line: a
// "fmt " body shorter than 16 bytes, a "data" body larger than the bytes left,
// a short read, and an ADPCM block layout that cannot be decoded.

#include "engine/foundation/Types.h"

#include <string>

namespace bv {

class SoundBuffer {
public:
    /// Format code bits.
    enum : u8 { kStereo = 1, kSixteenBit = 2 };

    /// Reads the file; the new buffer holds one reference, its creator's.
    explicit SoundBuffer(const std::string& path);
    virtual ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    void AddRef() { ++m_refCount; }
    /// Drops one reference; the last one frees the samples. Never deletes the
    /// buffer: the holder deletes it when GetRefCount() is then 0.
    void Release();
    s32 GetRefCount() const { return m_refCount; }

    /// Null when there are no samples.
    void* GetSamples() const { return m_pSamples; }
    u32 GetByteCount() const { return m_byteCount; }
    u32 GetSampleRate() const { return m_sampleRate; }
    u8 GetFormatCode() const { return m_formatCode; }

    /// Frees a block LoadWavBuffer allocated; null is ignored.
    static void ReleaseWavBuffer(void* block);
    /// Writes rate and format code when a "fmt " chunk is accepted, samples and
    /// byte count only when "data" is read; outputs not yet written are left
    /// alone on failure. The block belongs to the caller (ReleaseWavBuffer).
    static void LoadWavBuffer(const std::string& path, void** samples, u32* byteCount, u32* sampleRate,
                              u8* formatCode);

private:
    u8 m_formatCode;
    bool m_ownsSamples;
    s32 m_refCount;
    u32 m_byteCount;
    u32 m_sampleRate;
    void* m_pSamples;
};

}  // namespace bv
