/*
 * Tests TextureFile loading from disk and uploading to a GL texture. PlainTextureBuilder makes the
 * files, raw or zlib-compressed, and the fixture writes them into a TempDir. Load must report the
 * format, width, height and exact pixel bytes. On any failure it must leave the object empty and
 * write one debug line that starts with the file's path. The upload tests read the texture back
 * through the GL support code and compare its texels with the source pixels, widened the way the
 * driver stores them.
 */
#include "engine/3d/TextureFile.h"

#include "device/DeviceControl.h"
#include "tests/support/GLFixture.h"
#include "tests/support/PlainTextureBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using bv::TextureFile;
using bvtest::PlainTextureBuilder;
using bvtest::TempDir;
typedef PlainTextureBuilder::Bytes Bytes;

class TextureFileTest : public bvtest::DeviceTest {
protected:
    // Writes the bytes under name in the test's temporary directory and returns the full path for
    // Load.
    std::string Write(const Bytes& bytes, const std::string& name = "t.tex")
    {
        const std::string path = dir_ / name;
        TempDir::WriteFile(path, bytes);
        return path;
    }
    // Copies the held pixels, or returns an empty Bytes when GetPixels is null, so a failed load
    // compares equal to an empty pattern.
    static Bytes Held(const TextureFile& t)
    {
        return t.GetPixels() == nullptr ? Bytes() : Bytes(t.GetPixels(), t.GetPixels() + t.GetPixelBytes());
    }

    TempDir dir_;
};

TEST_F(TextureFileTest, RawAndCompressedPixelsLoadAlike)
{
    // Format 3 at 4 × 2 pixels gives 16 bytes, two a pixel, which matches the expected table in
    // the next test.
    PlainTextureBuilder b = PlainTextureBuilder::Pattern(3, 4, 2, 7);
    ASSERT_EQ(b.pixels.size(), 16u);
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "zlib" : "raw");
        b.compressed = compressed;
        TextureFile t;
        ASSERT_TRUE(t.Load(Write(b.Build())));
        EXPECT_EQ(t.GetPixelFormat(), 3u);
        EXPECT_EQ(t.GetWidth(), 4u);
        EXPECT_EQ(t.GetHeight(), 2u);
        EXPECT_EQ(Held(t), b.pixels);
    }
    // Neither load may log anything.
    EXPECT_TRUE(device::DebugLines().empty());
}

TEST_F(TextureFileTest, BytesPerPixelFollowTheFormat)
{
    // Expected bytes per pixel for formats 0 to 10. Formats 9 and 10 carry no pixel bytes at all.
    const uint32_t expected[] = {4, 2, 2, 2, 1, 1, 1, 1, 1, 0, 0};
    for (uint32_t format = 0; format < 11; ++format) {
        SCOPED_TRACE(format);
        EXPECT_EQ(TextureFile::BytesPerPixel(format), expected[format]);
        const PlainTextureBuilder b = PlainTextureBuilder::Pattern(format, 3, 5, format);
        TextureFile t;
        ASSERT_TRUE(t.Load(Write(b.Build())));
        // 3 × 5 is 15 pixels, so format 0 expects 60 bytes and formats 9 and 10 expect 0.
        EXPECT_EQ(t.GetPixelBytes(), 15u * expected[format]);
        EXPECT_EQ(Held(t), b.pixels);
    }
}

// A second load replaces the first image. A failed load then clears pixels, width, height and
// format, rather than keeping the last good image.
TEST_F(TextureFileTest, LoadingReplacesOrEmptiesTheHolder)
{
    TextureFile t;
    ASSERT_TRUE(t.Load(Write(PlainTextureBuilder::Pattern(0, 2, 2, 1).Build(), "a.tex")));
    const PlainTextureBuilder second = PlainTextureBuilder::Pattern(4, 8, 1, 2);
    ASSERT_TRUE(t.Load(Write(second.Build(), "b.tex")));
    EXPECT_EQ(t.GetPixelFormat(), 4u);
    EXPECT_EQ(Held(t), second.pixels);
    EXPECT_FALSE(t.Load(dir_ / "missing.tex"));
    EXPECT_EQ(t.GetPixels(), nullptr);
    EXPECT_EQ(t.GetWidth(), 0u);
    EXPECT_EQ(t.GetHeight(), 0u);
    EXPECT_EQ(t.GetPixelFormat(), 0u);
}

TEST_F(TextureFileTest, MalformedFilesLeaveTheHolderEmpty)
{
    const PlainTextureBuilder raw = PlainTextureBuilder::Pattern(1, 8, 8, 3);
    PlainTextureBuilder zipped = raw;
    zipped.compressed = true;
    const Bytes sound = raw.Build();
    const Bytes soundZip = zipped.Build();
    // Writes v little-endian at offset at. The rows below treat the header as 16 bytes, with
    // fields at offsets 0, 4, 8 and 12: format, width, height and, for zlib files, the compressed
    // size.
    auto set32 = [](Bytes& f, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    // Each row breaks one check. 0x10000 × 0x10000 is 2^32, which wraps to 0 in 32 bits. 2048 ×
    // 2049 × 4 exceeds the 2048 × 2048 × 4 cap by 8192 bytes. Setting the height to 9 or 7 makes
    // an 8 × 8 stream inflate to fewer or more bytes than the header asks for.
    const struct {
        const char* what;
        bool zip;
        std::function<void(Bytes&)> breakIt;
    } table[] = {
        {"empty", false, [](Bytes& f) { f.clear(); }},
        {"shorter than the header", false, [](Bytes& f) { f.resize(15); }},
        {"raw pixels cut short", false, [](Bytes& f) { f.pop_back(); }},
        {"width × height wraps 32 bits", false, [&](Bytes& f) { set32(f, 4, 0x10000); set32(f, 8, 0x10000); }},
        {"over 2048 × 2048 × 4 bytes", false, [&](Bytes& f) { set32(f, 0, 0); set32(f, 4, 2048); set32(f, 8, 2049); }},
        {"compressed size past the file", true, [&](Bytes& f) { set32(f, 12, uint32_t(f.size())); }},
        {"zlib stream cut short", true, [&](Bytes& f) { f.resize(f.size() - 4); set32(f, 12, uint32_t(f.size() - 16)); }},
        {"zlib stream corrupt", true, [](Bytes& f) { f[18] ^= 0x55; f[20] ^= 0xFF; }},
        {"inflates to fewer bytes", true, [&](Bytes& f) { set32(f, 8, 9); }},
        {"inflates to more bytes", true, [&](Bytes& f) { set32(f, 8, 7); }},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        Bytes broken = row.zip ? soundZip : sound;
        row.breakIt(broken);
        const std::string path = Write(broken);
        // Clearing first means that the single debug line counted below comes from this load
        // alone; rfind(prefix, 0) == 0 checks that the line starts with the prefix.
        device::ClearDebugLines();
        TextureFile t;
        EXPECT_FALSE(t.Load(path));
        EXPECT_EQ(t.GetPixels(), nullptr);
        EXPECT_EQ(t.GetWidth(), 0u);
        const std::vector<std::string> lines = device::DebugLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("TEX: [" + path + "] ", 0), 0u) << lines[0];
    }
    // Bytes after the pixels do no harm.
    Bytes longer = sound;
    // A trailing byte after the raw pixels is ignored.
    longer.push_back(0xAA);
    TextureFile t;
    EXPECT_TRUE(t.Load(Write(longer)));
    EXPECT_EQ(Held(t), raw.pixels);
}

class TextureFileUploadTest : public bvtest::GLTest {
protected:
    TempDir dir_;
};

// 5-6-5 words widened to 8 bits as Mesa stores them: the top bits repeated
// into the low ones.
std::vector<bvtest::Rgba> Widen565(const Bytes& pixels)
{
    std::vector<bvtest::Rgba> out;
    for (size_t i = 0; i + 1 < pixels.size(); i += 2) {
        // Builds each pixel from two bytes, low byte first, with red in the top 5 bits, green in
        // the middle 6 and blue in the low 5. The loop bound skips a lone trailing byte.
        const uint32_t p = uint32_t(pixels[i]) | uint32_t(pixels[i + 1]) << 8;
        // Repeats the top bits of v in the low bits. For 5 bits, 31 gives 248 | 7 = 255 and 16
        // gives 128 | 4 = 132. For 6 bits, 63 gives 252 | 3 = 255.
        auto widen = [](uint32_t v, int bits) { return uint8_t(v << (8 - bits) | v >> (2 * bits - 8)); };
        out.push_back({widen(p >> 11, 5), widen((p >> 5) & 63, 6), widen(p & 31, 5), 255});
    }
    return out;
}

TEST_F(TextureFileUploadTest, RawAndCompressedFilesGiveTheSameTexels)
{
    PlainTextureBuilder b = PlainTextureBuilder::Pattern(3, 8, 4, 11);
    // The test reads format 3's two-byte pixels as 5-6-5 words, so both the raw and compressed
    // files must produce these texels.
    const std::vector<bvtest::Rgba> expected = Widen565(b.pixels);
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "zlib" : "raw");
        b.compressed = compressed;
        const std::string path = dir_ / "t.tex";
        b.WriteTo(path);
        TextureFile file;
        ASSERT_TRUE(file.Load(path));
        bv::GLTexture texture(bv::TextureFormat::eRGBA);
        file.UpdateTexture(texture);
        ASSERT_NE(texture.GetTextureId(), 0u);
        EXPECT_EQ(texture.GetWidth(), 8u);
        EXPECT_EQ(texture.GetHeight(), 4u);
        const std::vector<bvtest::Rgba> texels = bvtest::ReadTexture(texture.GetTextureId(), 8, 4);
        ASSERT_EQ(texels.size(), expected.size());
        // Only red, green and blue are compared; alpha is left unchecked.
        for (size_t i = 0; i < texels.size(); ++i) {
            EXPECT_EQ(texels[i].r, expected[i].r) << i;
            EXPECT_EQ(texels[i].g, expected[i].g) << i;
            EXPECT_EQ(texels[i].b, expected[i].b) << i;
        }
    }
}

TEST_F(TextureFileUploadTest, TooFewBytesForTheTextureAreNotUploaded)
{
    // One byte per pixel, and a pixel format past 8 with no pixel data at all,
    // into an RGBA texture that reads more per pixel.
    for (uint32_t format : {4u, 9u}) {
        SCOPED_TRACE(format);
        const std::string path = dir_ / "t.tex";
        PlainTextureBuilder::Pattern(format, 4, 4, 1).WriteTo(path);
        TextureFile file;
        ASSERT_TRUE(file.Load(path));
        bv::GLTexture texture(bv::TextureFormat::eRGBA);
        device::ClearDebugLines();
        file.UpdateTexture(texture);
        // No GL texture is created, and exactly one debug line reports the shortfall.
        EXPECT_EQ(texture.GetTextureId(), 0u);
        EXPECT_EQ(device::DebugLines().size(), 1u);
    }
    // The same bytes fit an alpha texture.
    const std::string path = dir_ / "a.tex";
    PlainTextureBuilder::Pattern(4, 4, 4, 1).WriteTo(path);
    TextureFile file;
    ASSERT_TRUE(file.Load(path));
    bv::GLTexture alpha(bv::TextureFormat::eAlpha);
    file.UpdateTexture(alpha);
    EXPECT_NE(alpha.GetTextureId(), 0u);
}

}  // namespace
