/*
 * Tests font loading, text layout and the font manager. Each test first has FontBuilder write a
 * .fdata record file and a .ftex sheet into the fixture's font folder, then loads them by name and
 * size. The Format helper sizes scratch buffers from MeasureText's triangle count and calls
 * FormatText, so the tests can compare vertex and texture coordinate arrays with positions worked
 * out by hand. Failures are checked through the debug lines that start with "FONT:". The manager
 * tests call Create, GetFont, ReleaseFont and Destroy in that order on the singleton.
 */
#include "engine/foundation/HashString.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TextSurface.h"
#include "tests/support/FontBuilder.h"
#include "tests/support/FontFixture.h"
#include "tests/support/TempDir.h"

#include <GLES/gl.h>

#include <filesystem>
#include <string>
#include <vector>

using bv::Fixed;
using bv::Font;
using bv::FontManager;
using bvtest::FontBuilder;

namespace {

class FontTest : public bvtest::FontTest {
protected:
    // The "AB" font: A (quad 10, advance 12, spacing 1), B (quad 8, advance 9,
    // spacing 1), blank (advance 4, spacing 1), line height 12.
    FontBuilder AB() const
    {
        // Passing 12 to the builder gives the font a line height of 12, which MeasureText reports
        // as the text's y size.
        FontBuilder b(12);
        b.Add('A', 10, 12, 1);
        // Only B gets a patterned 8-wide alpha block, so the GL pixel test can check per-pixel
        // alpha. A keeps the builder's default data, which that test expects to be fully opaque
        // (255).
        b.Add('B', 8, 9, 1, b.Pattern(8, 'B'));
        b.Add(' ', 0, 4, 1);
        return b;
    }

    // rfind with start position 0 can only match at the front, so this is a prefix test. The tests
    // use the count of these lines to require exactly one line per failed load.
    std::vector<std::string> FontLines() const
    {
        std::vector<std::string> out;
        for (const std::string& l : device::DebugLines())
            if (l.rfind("FONT:", 0) == 0)
                out.push_back(l);
        return out;
    }
};

// v holds 16-bit x,y pairs and uv holds 32-bit texture coordinates: twelve values per glyph quad
// (two triangles of three corners), plus the layout size.
struct Formatted {
    std::vector<int16_t> v;
    std::vector<int32_t> uv;
    uint32_t triangles = 0;
    bv::Vector2 size;
};

// MeasureText runs first to get n triangles, because each triangle needs 6 values. The extra 12
// slots are filled with 0x5A5A patterns so a write past the end shows. For "AB", n is 4, so 24
// values are used and 12 sentinels follow.
Formatted Format(const Font& font, const char* text)
{
    uint32_t n = 0;
    font.MeasureText(text, &n);
    Formatted f;
    f.v.assign(size_t(n) * 6 + 12, int16_t(0x5A5A));
    f.uv.assign(size_t(n) * 6 + 12, 0x5A5A5A5A);
    font.FormatText(text, f.v.data(), f.uv.data(), f.triangles, &f.size);
    return f;
}

// A's quad spans 0..10 and its advance moves the pen to 12. Spacing 1 puts B at 13, and its width
// 8 ends it at 21. The width is 12 + 1 + 9 = 22. The corners run top-left, bottom-left,
// bottom-right, then top-left, bottom-right, top-right.
TEST_F(FontTest, TheABExampleLaysOutQuadsAt0To10And13To21AndIs22Wide)
{
    const FontBuilder b = AB();
    b.WriteTo(FontFolder(), "QVCurry", 12);
    Font font("QVCurry", 12);
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetName(), "QVCurry");
    EXPECT_EQ(font.GetHeight(), 12);

    const Formatted f = Format(font, "AB");
    EXPECT_EQ(f.triangles, 4u);
    EXPECT_EQ(f.size.x, Fixed(22));
    EXPECT_EQ(f.size.y, Fixed(12));
    const int16_t expected[24] = {0,  0, 0,  12, 10, 12, 0,  0, 10, 12, 10, 0,
                                  13, 0, 13, 12, 21, 12, 13, 0, 21, 12, 21, 0};
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.v[size_t(i)], expected[i]);
    }
    // Nothing written past the two quads.
    EXPECT_EQ(f.v[24], int16_t(0x5A5A));

    // Texture coordinates are the records' own, corner by corner.
    const bvtest::FontBuilder::Bytes data = b.BuildData();
    for (int g = 0; g < 2; ++g) {
        const size_t r = FontBuilder::RecordOffset(size_t(g));
        // Each record starts with four little-endian int32 values: uL, uR, vT, vB. The top byte is
        // widened as uint32_t so a byte of 128 or more is not shifted into int's sign bit.
        const int32_t uL = int32_t(data[r] | data[r + 1] << 8 | data[r + 2] << 16 | uint32_t(data[r + 3]) << 24);
        const int32_t uR = int32_t(data[r + 4] | data[r + 5] << 8 | data[r + 6] << 16 | uint32_t(data[r + 7]) << 24);
        const int32_t vT = int32_t(data[r + 8] | data[r + 9] << 8 | data[r + 10] << 16 | uint32_t(data[r + 11]) << 24);
        const int32_t vB =
            int32_t(data[r + 12] | data[r + 13] << 8 | data[r + 14] << 16 | uint32_t(data[r + 15]) << 24);
        // These are the same six corners, in the same order, as the vertex array.
        const int32_t uv[12] = {uL, vT, uL, vB, uR, vB, uL, vT, uR, vB, uR, vT};
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(f.uv[size_t(g * 12 + i)], uv[i]) << "glyph " << g << " value " << i;
    }

    uint32_t n = 0;
    EXPECT_EQ(font.MeasureText("AB", &n), bv::Vector2(Fixed(22), Fixed(12)));
    EXPECT_EQ(n, 4u);
}

// The text is drawn at the surface origin and the surface is placed at (40,30). The scan covers
// one column before A, the three-column gap 10..12, and the two columns after B, and all of these
// must stay black.
TEST_F(FontTest, GlyphAlphaDrawnByGLMatchesTheSheetPixelForPixel)
{
    const FontBuilder b = AB();
    b.WriteTo(FontFolder(), "QVCurry", 12);
    Font font("QVCurry", 12);
    ASSERT_TRUE(font.IsLoaded());

    bv::ScreenManager::Get()->SetActiveScreen(0);
    bv::ApplyOrthographicProjection(bv::ScreenManager::GetMainScreen(), Fixed(0), Fixed(-1000));
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    bv::TextSurface surface;
    surface.Initialise(320, 240, 16);
    bv::TextProperties white;
    white.colour = bv::Vector3(Fixed(1), Fixed(1), Fixed(1));
    white.alpha = Fixed(1);
    surface.DrawText("AB", &font, Fixed(0), Fixed(0), white);
    surface.SetPosition(bv::Vector3(Fixed(40), Fixed(30), Fixed(0)));
    surface.Draw();

    const std::vector<bvtest::Rgba> frame = bvtest::ReadFrameBuffer();
    const bvtest::FontBuilder::Bytes pattern = b.Pattern(8, 'B');
    for (int y = 0; y < 12; ++y)
        for (int x = -1; x < 23; ++x) {
            int alpha = 0;
            if (x >= 0 && x < 10)
                alpha = 255;
            else if (x >= 13 && x < 21)
                alpha = pattern[size_t(y * 8 + x - 13)];
            // The frame is read row-major, 320 pixels per row.
            const bvtest::Rgba p = frame[size_t((30 + y) * 320 + 40 + x)];
            SCOPED_TRACE(::testing::Message() << "x " << x << " y " << y);
            // White over black by alpha, through the 6-bit green channel.
            EXPECT_NEAR(int(p.g), alpha, 5);
        }
    // Nothing above or below the line.
    EXPECT_EQ(frame[size_t(29 * 320 + 45)].g, 0);
    // Rows 29 and 42 sit just outside the 12 drawn rows 30..41.
    EXPECT_EQ(frame[size_t(42 * 320 + 45)].g, 0);
}

TEST_F(FontTest, BlanksAdvanceWithoutQuads)
{
    AB().WriteTo(FontFolder(), "QVCurry", 12);
    Font font("QVCurry", 12);
    // n starts at 99 so the check below shows MeasureText stores 0 rather than leaving n alone.
    uint32_t n = 99;
    // The first blank moves by its advance only, the next two by spacing + advance.
    EXPECT_EQ(font.MeasureText("   ", &n).x, Fixed(4 + 5 + 5));
    EXPECT_EQ(n, 0u);
    const Formatted f = Format(font, "   ");
    EXPECT_EQ(f.triangles, 0u);
    EXPECT_EQ(f.size.x, Fixed(14));
    EXPECT_EQ(f.v[0], int16_t(0x5A5A));

    // "A B": B's quad starts after A, the blank and two spacings.
    const Formatted g = Format(font, "A B");
    EXPECT_EQ(g.triangles, 4u);
    // v[12] is the first x of the second quad: A's advance 12, plus spacing 1, the blank's 4 and
    // spacing 1, gives 18.
    EXPECT_EQ(g.v[12], 12 + 1 + 4 + 1);
}

TEST_F(FontTest, BytesAbove127AreLookedUpUnsignedAndALaterDuplicateWins)
{
    FontBuilder b(10);
    b.Add(233, 6, 7, 0);
    b.Add(0xFFE9, 2, 50, 0);  // what a sign-extended 0xE9 would find
    b.Add('x', 3, 4, 0);
    // The two 'x' records have different widths and advances, so the measurement shows which one
    // lookup returns: the later one (width 5, advance 8).
    b.Add('x', 5, 8, 0);
    b.WriteTo(FontFolder(), "Accents", 10);
    Font font("Accents", 10);
    ASSERT_TRUE(font.IsLoaded());
    // Byte 0xE9 measures 7, the advance of glyph 233, not 50. So the char is widened unsigned.
    EXPECT_EQ(font.MeasureText("\xE9").x, Fixed(7));
    ASSERT_NE(font.FindGlyph(0xFFE9), nullptr);
    EXPECT_EQ(font.FindGlyph(0xFFE9)->advance, 50);
    EXPECT_EQ(font.FindGlyph(233)->advance, 7);
    EXPECT_EQ(font.FindGlyph('y'), nullptr);
    EXPECT_EQ(font.MeasureText("x").x, Fixed(8));
    const Formatted f = Format(font, "x\xE9");
    EXPECT_EQ(f.triangles, 4u);
    // v[4] is the x of the quad's third corner (bottom-right), which is the quad's width.
    EXPECT_EQ(f.v[4], 5);   // x's quad, the later record
    EXPECT_EQ(f.v[12], 8);  // the accent after x's advance
    // The accent's right edge is 8 + its width 6 = 14.
    EXPECT_EQ(f.v[16], 14);
}

TEST_F(FontTest, BytesWithoutAGlyphAreSkippedByMeasureAndFormatAlike)
{
    AB().WriteTo(FontFolder(), "QVCurry", 12);
    Font font("QVCurry", 12);
    // The literal is split so that B is not taken as a further hex digit of the \xFF escape.
    for (const char* text : {"A?B", "?AB", "AB?", "??", "A\x01\xFF"
                                                         "B"}) {
        SCOPED_TRACE(text);
        uint32_t n = 0;
        const bv::Vector2 measured = font.MeasureText(text, &n);
        const Formatted f = Format(font, text);
        EXPECT_EQ(f.triangles, n);
        EXPECT_EQ(f.size.x, measured.x);
    }
    // The skipped '?' adds neither advance nor spacing, so "A?B" measures the same 22 as "AB".
    EXPECT_EQ(font.MeasureText("A?B").x, Fixed(22));
}

TEST_F(FontTest, TheFormattingPenWrapsIn16BitsWhileTheMeasurementDoesNot)
{
    FontBuilder b(8);
    b.Add('W', 4, 20000, 0);
    b.WriteTo(FontFolder(), "Wide", 8);
    Font font("Wide", 8);
    // Two advances of 20000 give 40000, which the Fixed measurement keeps whole.
    EXPECT_EQ(font.MeasureText("WW").x, Fixed(40000));
    const Formatted f = Format(font, "WW");
    // The formatting pen holds 16 bits, so 40000 comes back as 40000 - 65536 = -25536. The second
    // quad still starts at 20000.
    EXPECT_EQ(f.size.x, Fixed(40000 - 65536));
    EXPECT_EQ(f.v[12], 20000);
}

TEST_F(FontTest, FormattingIntoBuffersUploadsTheWholeScratchSize)
{
    AB().WriteTo(FontFolder(), "QVCurry", 12);
    Font font("QVCurry", 12);
    bv::GLBuffer vertices;
    bv::GLBuffer texCoords;
    uint32_t n = 0;
    bv::Vector2 size;
    font.FormatText("A B?", vertices, texCoords, n, &size);
    EXPECT_EQ(n, 4u);
    // The width is A's 12, then spacing 1 + the blank's 4, then spacing 1 + B's 9. The trailing
    // '?' adds nothing.
    EXPECT_EQ(size.x, Fixed(12 + 5 + 9 + 1));
    GLint bytes = -1;
    vertices.Bind();
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    // The upload is 24 bytes of int16 vertices for each of the four characters, blank and '?'
    // included, not only for the two quads drawn. The texture coordinates below are 48 bytes of
    // int32 per character.
    EXPECT_EQ(bytes, 4 * 24);
    texCoords.Bind();
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    EXPECT_EQ(bytes, 4 * 48);
    texCoords.UnBind();
}

TEST_F(FontTest, MalformedFontFilesAreRefusedWithOneLineAndMeasureZero)
{
    const FontBuilder b = AB();
    const FontBuilder::Bytes data = b.BuildData();
    const FontBuilder::Bytes sheet = b.BuildSheet();
    const std::string base = FontFolder() + "/Bad_9";
    const struct {
        const char* what;
        bool writeData;
        size_t dataBytes;  // how much of the sound file
        uint16_t count;    // 0: as built
        bool writeSheet;
        size_t sheetBytes;
    } cases[] = {
        {"no .fdata", false, 0, 0, true, sheet.size()},
        {"no .ftex", true, data.size(), 0, false, 0},
        {"empty .fdata", true, 0, 0, true, sheet.size()},
        {"header cut", true, 7, 0, true, sheet.size()},
        {"last record cut by a byte", true, data.size() - 1, 0, true, sheet.size()},
        {"count one past the records", true, data.size(), 4, true, sheet.size()},
        {"count 65535", true, data.size(), 0xFFFF, true, sheet.size()},
        {"sheet a byte short", true, data.size(), 0, true, sheet.size() - 1},
        {"empty sheet", true, data.size(), 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed before each case so nothing written for an earlier case remains.
        // Removing a file that is absent just fails quietly.
        std::remove((base + ".fdata").c_str());
        std::remove((base + ".ftex").c_str());
        if (c.writeData) {
            FontBuilder::Bytes d(data.begin(), data.begin() + long(c.dataBytes));
            // The AB font has three records, so a count of 4 claims one record more than the file
            // holds.
            if (c.count != 0)
                FontBuilder::Patch16(d, FontBuilder::kCount, c.count);
            bvtest::TempDir::WriteFile(base + ".fdata", d);
        }
        if (c.writeSheet)
            bvtest::TempDir::WriteFile(base + ".ftex",
                                       FontBuilder::Bytes(sheet.begin(), sheet.begin() + long(c.sheetBytes)));
        device::ClearDebugLines();
        Font font("Bad", 9);
        EXPECT_FALSE(font.IsLoaded());
        EXPECT_EQ(font.GetName(), "");
        // n starts at 7 to show a refused font still resets the count to 0.
        uint32_t n = 7;
        EXPECT_EQ(font.MeasureText("AB", &n).x, Fixed(0));
        EXPECT_EQ(n, 0u);
        const Formatted f = Format(font, "AB");
        EXPECT_EQ(f.triangles, 0u);
        // Every refusal, whatever its cause, writes exactly one FONT line.
        EXPECT_EQ(FontLines().size(), 1u);
    }

    // Exactly the sizes the header asks for load, without a line.
    bvtest::TempDir::WriteFile(base + ".fdata", data);
    bvtest::TempDir::WriteFile(base + ".ftex", sheet);
    device::ClearDebugLines();
    Font good("Bad", 9);
    EXPECT_TRUE(good.IsLoaded());
    EXPECT_TRUE(FontLines().empty());
}

// The line for a font whose files are missing names each missing file and
// the system's reason.
TEST_F(FontTest, MissingFontFilesAreNamedWithTheReason)
{
    const FontBuilder b = AB();
    const std::string base = FontFolder() + "/Gone_9";
    const std::string enoent = "No such file or directory";
    const struct {
        const char* what;
        bool writeData;
        bool writeSheet;
        bool folderIsAFile;
        std::string line;
    } cases[] = {
        {"no .fdata", false, true, false, "FONT: [Gone_9] Gone_9.fdata not found in the font folders (" + enoent + ")\n"},
        {"no .ftex", true, false, false, "FONT: [Gone_9] Gone_9.ftex not found in the font folders (" + enoent + ")\n"},
        {"neither", false, false, false,
         "FONT: [Gone_9] Gone_9.fdata and Gone_9.ftex not found in the font folders (" + enoent + ")\n"},
        {"font folder a file", false, false, true,
         "FONT: [Gone_9] Gone_9.fdata and Gone_9.ftex not found in the font folders (Not a directory)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(FontFolder());
        if (c.folderIsAFile) {
            // A plain file is written where the folder should be, so opening paths under it fails
            // with "Not a directory" instead of the missing-file reason.
            bvtest::TempDir::WriteFile(FontFolder(), std::string("not a folder"));
        } else {
            std::filesystem::create_directories(FontFolder());
            if (c.writeData)
                bvtest::TempDir::WriteFile(base + ".fdata", b.BuildData());
            if (c.writeSheet)
                bvtest::TempDir::WriteFile(base + ".ftex", b.BuildSheet());
        }
        device::ClearDebugLines();
        Font font("Gone", 9);
        EXPECT_FALSE(font.IsLoaded());
        EXPECT_EQ(FontLines(), std::vector<std::string>{c.line});
    }
    // The folder is recreated empty so later tests find a directory again.
    std::filesystem::remove_all(FontFolder());
    std::filesystem::create_directories(FontFolder());
}

TEST_F(FontTest, AnUnloadedFontMeasuresNothingInsteadOfReadingFreedRecords)
{
    AB().WriteTo(FontFolder(), "QVCurry", 12);
    Font font("QVCurry", 12);
    ASSERT_NE(font.GetTexture().GetTextureId(), 0u);
    font.UnLoad();
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(font.GetName(), "");
    EXPECT_EQ(font.GetTexture().GetTextureId(), 0u);
    EXPECT_EQ(font.MeasureText("AB").x, Fixed(0));
    EXPECT_EQ(font.FindGlyph('A'), nullptr);
    // Loading again after UnLoad restores the records, and the width is back to 22.
    font.Load("QVCurry", 12);
    EXPECT_EQ(font.MeasureText("AB").x, Fixed(22));
}

TEST_F(FontTest, TheManagerSharesFontsByNameAndSizeWithReferenceCounts)
{
    AB().WriteTo(FontFolder(), "QVCurry", 9);
    FontManager::Create();
    FontManager* m = FontManager::sm_pInstance;
    Font* a = m->GetFont("QVCurry", 9);
    Font* b = m->GetFont("QVCurry", 9);
    ASSERT_EQ(a, b);
    EXPECT_TRUE(a->IsLoaded());
    ASSERT_NE(m->FindRecord(a), nullptr);
    EXPECT_EQ(m->FindRecord(a)->referenceCount, 2u);
    EXPECT_STREQ(m->FindRecord(a)->name, "QVCurry");
    EXPECT_EQ(m->FindRecord(a)->size, 9u);
    // The key hashes the name and size joined as "QVCurry_9".
    EXPECT_EQ(m->FindRecord(a)->key, bv::HashString("QVCurry_9"));

    m->ReleaseFont(a);
    EXPECT_EQ(m->FindRecord(a)->referenceCount, 1u);
    m->ReleaseFont(a);
    // The second release brings the count to zero, which removes the record and the font.
    EXPECT_EQ(m->GetFontCount(), 0u);
    EXPECT_EQ(m->FindRecord(a), nullptr);

    // Loaded again from the files, counted from 1.
    Font* c = m->GetFont("QVCurry", 9);
    EXPECT_TRUE(c->IsLoaded());
    EXPECT_EQ(m->FindRecord(c)->referenceCount, 1u);
    // Another size is another font; a font the manager never gave out is ignored.
    Font* d = m->GetFont("QVCurry", 10);
    EXPECT_NE(c, d);
    // No size-10 files exist, so this font fails to load but is still recorded. That is why the
    // count below is 2.
    EXPECT_FALSE(d->IsLoaded());
    Font stranger("QVCurry", 9);
    // A font the manager did not create, and null, leave the records unchanged.
    m->ReleaseFont(&stranger);
    m->ReleaseFont(nullptr);
    EXPECT_EQ(m->GetFontCount(), 2u);
    // Destruction releases what is still held.
    FontManager::Destroy();
    EXPECT_EQ(FontManager::sm_pInstance, nullptr);
}

TEST_F(FontTest, NamesSharingTheirFirst30CharactersShareTheFontCreatedFirst)
{
    const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";  // 30 characters
    ASSERT_EQ(longName.size(), 30u);
    AB().WriteTo(FontFolder(), longName + "X", 7);
    FontManager::Create();
    FontManager* m = FontManager::sm_pInstance;
    Font* first = m->GetFont((longName + "X").c_str(), 7);
    EXPECT_TRUE(first->IsLoaded());
    Font* second = m->GetFont((longName + "Y").c_str(), 12);
    EXPECT_EQ(second, first);
    EXPECT_EQ(m->FindRecord(first)->referenceCount, 2u);
    // The key hashes at most 30 characters of the joined name and size. Here those are the 30
    // shared letters, so the differing last letter and size never reach it, and the second request
    // finds the first font.
    EXPECT_EQ(m->FindRecord(first)->key, bv::HashString(longName.c_str()));
    // The record keeps 31 characters of the name asked for first.
    EXPECT_EQ(std::string(m->FindRecord(first)->name), longName + "X");
}

}  // namespace
