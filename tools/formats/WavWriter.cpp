/*
 * Builds WAV file images in memory, every number written little-endian. Chunk and ChunkWithSize
 * append header and body to chunks_ in call order; Build then puts the RIFF header before them, so
 * chunks may be added in any order, any number of times, before Build.
 */
#include "tools/formats/WavWriter.h"

namespace bvformat {

namespace {

void Put16(WavWriter::Bytes& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// Low half first, so 0x12345678 is written as 78 56 34 12.
void Put32(WavWriter::Bytes& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

}  // namespace

WavWriter::Bytes WavWriter::Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits,
                                  const Bytes& extra)
{
    Bytes b;
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    // Byte rate: 22050 Hz with blockAlign 4 gives 88200.
    Put32(b, rate * blockAlign);
    Put16(b, blockAlign);
    Put16(b, bits);
    b.insert(b.end(), extra.begin(), extra.end());
    return b;
}

WavWriter::Bytes WavWriter::Samples(const std::vector<int16_t>& samples)
{
    Bytes b;
    for (int16_t s : samples)
        Put16(b, uint16_t(s));
    return b;
}

WavWriter& WavWriter::Chunk(const std::string& id, const Bytes& body)
{
    return ChunkWithSize(id, uint32_t(body.size()), body);
}

WavWriter& WavWriter::ChunkWithSize(const std::string& id, uint32_t declaredSize, const Bytes& body)
{
    chunks_.insert(chunks_.end(), id.begin(), id.end());
    Put32(chunks_, declaredSize);
    chunks_.insert(chunks_.end(), body.begin(), body.end());
    return *this;
}

WavWriter::Bytes WavWriter::Build() const
{
    Bytes b = {'R', 'I', 'F', 'F'};
    // Counts "WAVE" plus all chunks: mono Pcm16 with two samples gives 4 + (8+16) + (8+4) = 40.
    Put32(b, riffSize != 0xFFFFFFFFu ? riffSize : uint32_t(4 + chunks_.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), chunks_.begin(), chunks_.end());
    return b;
}

WavWriter::Bytes WavWriter::Pcm16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples)
{
    WavWriter w;
    // Two bytes per channel per 16-bit frame.
    w.Chunk("fmt ", Fmt(1, channels, rate, uint16_t(2 * channels), 16));
    w.Chunk("data", Samples(samples));
    return w.Build();
}

}  // namespace bvformat
