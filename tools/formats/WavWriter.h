#pragma once
// Writes WAV files (the format bv::SoundBuffer reads): "RIFF", size, "WAVE"
// and the chunks in the order added, each body followed by no pad byte, so
// tests can place odd chunks, wrong sizes and unusual layouts at will. The
// one writer of the format, shared by the tests' builder and the
// placeholder-content generator.

#include <cstdint>
#include <string>
#include <vector>

namespace bvformat {

class WavWriter {
public:
    typedef std::vector<uint8_t> Bytes;

    /// A 16-byte "fmt " body (plus extra bytes when given).
    static Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits,
                     const Bytes& extra = Bytes());
    /// Little-endian 16-bit samples.
    static Bytes Samples(const std::vector<int16_t>& samples);

    /// Adds a chunk with its real body size.
    WavWriter& Chunk(const std::string& id, const Bytes& body);
    /// Adds a chunk whose header states declaredSize, whatever the body.
    WavWriter& ChunkWithSize(const std::string& id, uint32_t declaredSize, const Bytes& body);

    /// The file image; the RIFF size counts every byte after it unless set.
    Bytes Build() const;
    /// 0xFFFFFFFF (default): the true size.
    uint32_t riffSize = 0xFFFFFFFFu;

    /// A 16-bit PCM file of one "fmt " and one "data" chunk.
    static Bytes Pcm16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples);

private:
    Bytes chunks_;
};

}  // namespace bvformat
