/*
 * Tests SoundBuffer's WAV loading. PCM bodies are returned byte for byte with a format code, and
 * IMA ADPCM (format tag 17) is decoded to 16-bit samples and compared with sox's own decoding.
 * Malformed files yield no samples and at most one debug line. Each file is built in memory with
 * WavBuilder, written into the test's TempDir and read through LoadWavBuffer, and Loaded owns the
 * result. The last tests use SoundBuffer objects directly, for an unopenable path and for
 * reference counting.
 */
#include "engine/sound/SoundBuffer.h"

#include "device/DeviceControl.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using bv::SoundBuffer;
using bvtest::WavBuilder;
typedef WavBuilder::Bytes Bytes;

struct Loaded {
    void* samples = nullptr;
    uint32_t byteCount = 0;
    // The rate and format defaults let a test tell whether the loader wrote them. The malformed
    // cases use 8000 Hz, so a rate still at 16000 means it was never set.
    uint32_t rate = 16000;
    uint8_t format = 2;

    ~Loaded() { SoundBuffer::ReleaseWavBuffer(samples); }
    std::vector<int16_t> Samples16() const
    {
        // byteCount / 2 samples, so an odd trailing byte is dropped. The copy is skipped when
        // empty, since an empty vector's data() may be null.
        std::vector<int16_t> v(byteCount / 2);
        if (byteCount != 0)
            std::memcpy(v.data(), samples, v.size() * 2);
        return v;
    }
};

class SoundBufferTest : public bvtest::DeviceTest {
protected:
    void Load(const Bytes& file, Loaded& out)
    {
        // Every Load overwrites the same file in the test's directory.
        const std::string path = dir_ / "clip.wav";
        bvtest::TempDir::WriteFile(path, file);
        SoundBuffer::LoadWavBuffer(path, &out.samples, &out.byteCount, &out.rate, &out.format);
    }

    static Bytes Random(size_t n, uint32_t seed)
    {
        // Seeded, so each call gives the same bytes on every run. Each byte keeps the low 8 bits
        // of one generator output.
        std::mt19937 gen(seed);
        Bytes b(n);
        for (uint8_t& x : b)
            x = uint8_t(gen());
        return b;
    }

    bvtest::TempDir dir_;
};

// sox's own decoding of a file, 16-bit little-endian, channels interleaved.
std::vector<int16_t> SoxDecode(const std::string& path)
{
    // -D turns off dithering so the output is sox's plain decode. The raw samples go to standard
    // output and sox's errors are discarded.
    const std::string command = "sox -D '" + path + "' -t raw -e signed-integer -b 16 -L - 2>/dev/null";
    std::vector<int16_t> out;
    FILE* pipe = ::popen(command.c_str(), "r");
    // If sox cannot be run, the result is empty, and the size assertion in ExpectSoxsSamples
    // reports it.
    if (pipe == nullptr)
        return out;
    int16_t buffer[4096];
    size_t n;
    // fread counts whole 2-byte samples, so a stray final byte would be left out.
    while ((n = std::fread(buffer, 2, 4096, pipe)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    ::pclose(pipe);
    return out;
}

TEST_F(SoundBufferTest, PcmDataIsKeptAsStoredWithItsFormatCode)
{
    struct Case {
        uint16_t channels, bits;
        uint8_t format;
    } cases[] = {{1, 16, 2}, {2, 16, 3}, {1, 8, 0}, {2, 8, 1}};
    // The 37-byte body is odd and fills no whole 16-bit frame, yet the loader must keep all 37
    // bytes.
    const Bytes data = Random(37, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        WavBuilder w;
        // Tag 1 is PCM, and the block align is bytes per frame: channels times bits / 8.
        w.Chunk("fmt ", WavBuilder::Fmt(1, c.channels, 22050, uint16_t(c.channels * c.bits / 8), c.bits));
        w.Chunk("data", data);
        Loaded l;
        Load(w.Build(), l);
        ASSERT_EQ(l.byteCount, data.size());
        EXPECT_EQ(0, std::memcmp(l.samples, data.data(), data.size()));
        EXPECT_EQ(l.rate, 22050u);
        EXPECT_EQ(l.format, c.format);
    }
}

TEST_F(SoundBufferTest, FmtExtensionAndOtherChunksAreSkippedAndOddBodiesHaveNoPad)
{
    const Bytes data = WavBuilder::Samples({1, -2, 3, -4});
    WavBuilder w;
    w.Chunk("LIST", Random(5, 2));  // odd body, next header follows at once
    // The two extra bytes make an 18-byte fmt chunk, which the reader must skip past to reach the
    // next chunk.
    w.Chunk("fmt ", WavBuilder::Fmt(1, 1, 8000, 2, 16, {0, 0}));
    w.Chunk("fact", Random(3, 3));
    w.Chunk("data", data);
    Loaded l;
    Load(w.Build(), l);
    ASSERT_EQ(l.byteCount, data.size());
    EXPECT_EQ(0, std::memcmp(l.samples, data.data(), data.size()));
    EXPECT_EQ(l.rate, 8000u);
    // A file with unknown chunks and a longer fmt chunk must load without logging anything.
    EXPECT_TRUE(device::DebugLines().empty());
}

// sox outputs each block's header predictor as a sample of its own; this
// reader does not, so one frame per block is taken out of sox's output.
void ExpectSoxsSamples(const std::string& path, uint32_t channels, uint32_t framesPerBlock, uint32_t blocks)
{
    const std::vector<int16_t> sox = SoxDecode(path);
    ASSERT_EQ(sox.size(), size_t(framesPerBlock) * channels * blocks) << "sox could not decode " << path;
    std::vector<int16_t> expected;
    // Each block is framesPerBlock × channels samples, and the first frame of each is dropped. For
    // mono with 505 frames, every block keeps 504 samples. Stereo drops the first two samples of
    // each 1010.
    for (size_t i = 0; i < sox.size(); i += framesPerBlock * channels)
        expected.insert(expected.end(), sox.begin() + i + channels, sox.begin() + i + framesPerBlock * channels);

    Loaded l;
    SoundBuffer::LoadWavBuffer(path, &l.samples, &l.byteCount, &l.rate, &l.format);
    // ADPCM decodes to 16-bit, so the expected code depends only on the channel count.
    EXPECT_EQ(l.format, channels == 2 ? 3 : 2);
    EXPECT_EQ(l.rate, 16000u);
    const std::vector<int16_t> ours = l.Samples16();
    ASSERT_EQ(ours.size(), expected.size());
    for (size_t i = 0; i < ours.size(); ++i)
        ASSERT_EQ(ours[i], expected[i]) << "sample " << i;
}

TEST_F(SoundBufferTest, SoxImaAdpcmFixturesDecodeToSoxsOwnSamples)
{
    // 8 blocks of 505 frames each (sox's block for these files, in the fmt extension).
    for (const char* name : {"adpcm_mono.wav", "adpcm_stereo.wav"}) {
        SCOPED_TRACE(name);
        // The channel count is taken from the fixture's file name.
        const uint32_t channels = std::strstr(name, "stereo") != nullptr ? 2 : 1;
        ExpectSoxsSamples(std::string(BV_SOURCE_DIR) + "/tests/data/sound/" + name, channels, 505, 8);
    }
}

TEST_F(SoundBufferTest, RandomAdpcmBlocksDecodeToSoxsOwnSamples)
{
    // Any nibbles, every step index, predictors at both ends of the range, and
    // block counts that do not fill the decoder's groups of blocks.
    struct Case {
        uint16_t channels, align, blocks;
    } cases[] = {{1, 36, 1}, {1, 36, 7}, {1, 260, 6}, {1, 1024, 9}, {2, 48, 1}, {2, 48, 5}, {2, 520, 4}};
    std::mt19937 gen(48);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, align " << c.align << ", " << c.blocks
                                        << " blocks");
        Bytes data = Random(size_t(c.align) * c.blocks, gen());
        for (uint32_t b = 0; b < c.blocks; ++b) {
            for (uint32_t ch = 0; ch < c.channels; ++ch) {
                // Each channel's block header is 4 bytes: a little-endian predictor in bytes 0–1,
                // the step index in byte 2 and a zero byte 3.
                uint8_t* header = &data[b * c.align + 4 * ch];
                // Kinds 0 and 1 pin the predictor to an end of the range. Kind 2 keeps a random
                // predictor with an index from 80 to 88. Kind 3 keeps the random predictor with
                // any index from 0 to 88.
                const uint32_t kind = gen() % 4;
                if (kind == 0) {
                    header[0] = 0xFF;  // 32767
                    header[1] = 0x7F;
                } else if (kind == 1) {
                    header[0] = 0x00;  // -32768
                    header[1] = 0x80;
                }
                header[2] = uint8_t(kind == 2 ? 80 + gen() % 9 : gen() % 89);
                header[3] = 0;
            }
        }
        // sox reads the frames per block, header frame included, from the extension.
        const uint32_t framesPerBlock = (c.align - 4u * c.channels) * 2 / c.channels + 1;
        WavBuilder w;
        w.Chunk("fmt ", WavBuilder::Fmt(17, c.channels, 16000, c.align, 4,
                                        {2, 0, uint8_t(framesPerBlock), uint8_t(framesPerBlock >> 8)}));
        w.Chunk("data", data);
        const std::string path = dir_ / "random.wav";
        bvtest::TempDir::WriteFile(path, w.Build());
        ExpectSoxsSamples(path, c.channels, framesPerBlock, c.blocks);
    }
}

TEST_F(SoundBufferTest, AdpcmByteCountCountsWholeBlocksWithoutTheHeaderPredictor)
{
    struct Case {
        uint16_t channels, align;
        size_t body;
        uint32_t bytes;
    } cases[] = {
        {1, 256, 512, 2016},  // two blocks, 1008 samples
        {2, 512, 512, 2016},  // one block, left and right interleaved
        {1, 256, 512 + 100, 2016},  // a trailing partial block is not decoded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, align " << c.align << ", body " << c.body);
        WavBuilder w;
        w.Chunk("fmt ", WavBuilder::Fmt(17, c.channels, 16000, c.align, 4));
        w.Chunk("data", Random(c.body, 4));
        Loaded l;
        Load(w.Build(), l);
        EXPECT_NE(l.samples, nullptr);
        // Each block yields (align − 4 × channels) × 2 samples of 2 bytes. For mono align 256 that
        // is (256 − 4) × 2 × 2 = 1008 bytes, so two blocks give 2016. For stereo align 512 it is
        // (512 − 8) × 2 × 2 = 2016.
        EXPECT_EQ(l.byteCount, c.bytes);
        EXPECT_EQ(l.format, c.channels == 2 ? 3 : 2);
    }
}

TEST_F(SoundBufferTest, AdpcmStepIndexAboveTableIsTakenAs88)
{
    // All-zero nibbles: each adds step / 8, so the starting step shows in every sample.
    Bytes block(36, 0);
    // A fixed nonzero predictor, so the decoded samples depend only on the step index.
    block[0] = 0x34;
    block[1] = 0x12;
    auto decode = [&](uint8_t index) {
        Bytes b = block;
        b[2] = index;
        WavBuilder w;
        w.Chunk("fmt ", WavBuilder::Fmt(17, 1, 16000, 36, 4));
        w.Chunk("data", b);
        Loaded l;
        Load(w.Build(), l);
        return l.Samples16();
    };
    const std::vector<int16_t> at88 = decode(88);
    // A 36-byte mono block gives (36 − 4) × 2 = 64 samples.
    ASSERT_EQ(at88.size(), 64u);
    EXPECT_EQ(decode(89), at88);
    EXPECT_EQ(decode(255), at88);
    // Index 87 must differ, which shows the clamp is at 88 and not lower.
    EXPECT_NE(decode(87), at88);
}

TEST_F(SoundBufferTest, AdpcmFirstNibblesFollowTheStepTable)
{
    // Predictor 0, index 0 (step 7): nibble 7 adds 7/8 + 7 + 7/2 + 7/4 = 11
    // and moves the index to 8 (step 16); nibble 0xF then takes 2 + 16 + 8 + 4 = 30.
    WavBuilder w;
    // Align 5 is one 4-byte header plus one data byte, giving two samples.
    w.Chunk("fmt ", WavBuilder::Fmt(17, 1, 16000, 5, 4));
    w.Chunk("data", Bytes{0, 0, 0, 0, 0xF7});
    Loaded l;
    Load(w.Build(), l);
    // The low nibble 7 is decoded first. The high nibble 0xF carries the sign bit, so its 30 is
    // subtracted: 11 − 30 = −19.
    EXPECT_EQ(l.Samples16(), (std::vector<int16_t>{11, -19}));
}

TEST_F(SoundBufferTest, MalformedFilesGiveNoSamples)
{
    const Bytes fmt16 = WavBuilder::Fmt(1, 1, 8000, 2, 16);
    const Bytes data = WavBuilder::Samples({1, 2, 3});
    auto file = [](std::vector<std::pair<std::string, Bytes>> chunks, uint32_t riff = 0xFFFFFFFFu) {
        WavBuilder w;
        w.riffSize = riff;
        for (auto& c : chunks)
            w.Chunk(c.first, c.second);
        return w.Build();
    };
    Bytes notRiff = file({{"fmt ", fmt16}, {"data", data}});
    // Offset 0 holds the RIFF tag.
    notRiff[0] = 'X';
    Bytes notWave = file({{"fmt ", fmt16}, {"data", data}});
    // Offset 8 holds the WAVE form type.
    notWave[8] = 'X';
    Bytes truncated = file({{"fmt ", fmt16}, {"data", data}});
    // Dropping the last byte leaves the data chunk promising more than the file holds.
    truncated.resize(truncated.size() - 1);
    WavBuilder hugeData;
    // Declares a 2 GiB data chunk while only six bytes follow.
    hugeData.Chunk("fmt ", fmt16).ChunkWithSize("data", 0x80000000u, data);
    WavBuilder shortFmt;
    // Cuts the fmt body to 14 bytes.
    shortFmt.Chunk("fmt ", Bytes(fmt16.begin(), fmt16.begin() + 14)).Chunk("data", data);

    struct Case {
        const char* what;
        Bytes bytes;
        // Whether exactly one debug line is expected, and whether the rate differs from Loaded's
        // default.
        bool logged;
        bool rateWritten;
    } cases[] = {
        {"not RIFF", notRiff, false, false},
        {"not WAVE", notWave, false, false},
        {"RIFF size 0", file({{"fmt ", fmt16}, {"data", data}}, 0), false, false},
        {"RIFF size negative", file({{"fmt ", fmt16}, {"data", data}}, 0x80000000u), false, false},
        {"float tag", file({{"fmt ", WavBuilder::Fmt(3, 1, 8000, 4, 32)}, {"data", data}}), false, false},
        {"data before fmt", file({{"data", data}, {"fmt ", fmt16}}), false, false},
        {"zero bits", file({{"fmt ", WavBuilder::Fmt(1, 1, 8000, 2, 0)}, {"data", data}}), false, true},
        {"no data", file({{"fmt ", fmt16}}), false, true},
        // Only chunk bodies count against the RIFF size.
        {"RIFF size ends before data", file({{"fmt ", fmt16}, {"data", data}}, 16), false, true},
        {"data past end", truncated, true, true},
        {"data of 2 GiB", hugeData.Build(), true, true},
        {"fmt shorter than 16", shortFmt.Build(), true, false},
        {"ADPCM align 0", file({{"fmt ", WavBuilder::Fmt(17, 1, 8000, 0, 4)}, {"data", data}}), true, true},
        {"mono ADPCM align 4", file({{"fmt ", WavBuilder::Fmt(17, 1, 8000, 4, 4)}, {"data", data}}), true, true},
        {"stereo ADPCM align 8", file({{"fmt ", WavBuilder::Fmt(17, 2, 8000, 8, 4)}, {"data", data}}), true, true},
        {"stereo ADPCM align 20", file({{"fmt ", WavBuilder::Fmt(17, 2, 8000, 20, 4)}, {"data", Bytes(40)}}), true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines are cleared per case, so each case's count is its own.
        device::ClearDebugLines();
        Loaded l;
        Load(c.bytes, l);
        EXPECT_EQ(l.samples, nullptr);
        EXPECT_EQ(l.byteCount, 0u);
        EXPECT_EQ(l.rate != 16000, c.rateWritten);
        EXPECT_EQ(device::DebugLines().size(), c.logged ? 1u : 0u);
    }
    // A missing file given straight to LoadWavBuffer also leaves no samples.
    Loaded missing;
    SoundBuffer::LoadWavBuffer(dir_ / "none.wav", &missing.samples, &missing.byteCount, &missing.rate,
                               &missing.format);
    EXPECT_EQ(missing.samples, nullptr);
}

// A file gone between the clip's lookup and its reading: one line with the
// path and the system's reason, and a buffer without samples.
TEST_F(SoundBufferTest, AFileThatCannotBeOpenedIsNamedWithTheReason)
{
    const std::string path = dir_ / "deleted.wav";
    device::ClearDebugLines();
    // The path was never created, so opening fails inside the constructor.
    SoundBuffer buffer(path);
    EXPECT_EQ(buffer.GetSamples(), nullptr);
    EXPECT_EQ(buffer.GetByteCount(), 0u);
    EXPECT_EQ(device::DebugLines(),
              std::vector<std::string>{"SOUND: [" + path + "] cannot be opened: No such file or directory\n"});
    // Drops the constructor's reference.
    buffer.Release();
}

TEST_F(SoundBufferTest, LastReleaseFreesTheSamplesButNotTheBuffer)
{
    const std::string path = dir_ / "clip.wav";
    bvtest::TempDir::WriteFile(path, WavBuilder::Pcm16(1, 16000, {5, 6, 7}));
    SoundBuffer* buffer = new SoundBuffer(path);
    // Construction holds one reference, and three 16-bit samples are 6 bytes.
    EXPECT_EQ(buffer->GetRefCount(), 1);
    EXPECT_EQ(buffer->GetByteCount(), 6u);
    buffer->AddRef();
    // An AddRef/Release pair leaves the samples loaded.
    buffer->Release();
    EXPECT_NE(buffer->GetSamples(), nullptr);
    // Releasing to zero frees the samples and zeroes the byte count, but the object itself still
    // has to be deleted by its owner.
    buffer->Release();
    EXPECT_EQ(buffer->GetRefCount(), 0);
    EXPECT_EQ(buffer->GetSamples(), nullptr);
    EXPECT_EQ(buffer->GetByteCount(), 0u);
    delete buffer;
}

}  // namespace
