/*
 * Tests loading tile animation data from a .anim file and its .tex texture, both written by the
 * fixture's AnimFileBuilder. Covered are tables read in place, lookups by hashed name, pixel
 * formats and storage kinds, the AnimDataMap cache, and how damaged files are refused.
 * TwoSequences builds the same two-layer, two-sequence file for most tests. The damage table
 * changes its bytes after Build, using the offsets in the returned Layout. Faults are checked
 * through the device's debug lines, counted with CountLines, where each refusal is expected to
 * print one "ANIM: " line naming the file.
 */
#include "device/DeviceControl.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimFrame.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/TempDir.h"

#include <GLES/gl.h>

#include <functional>
#include <memory>

using bv::HashString;
using bv::TileAnimData;
using bvtest::AnimFileBuilder;

namespace {

class TileAnimDataTest : public bvtest::AnimTest {};

// The refusal lines printed, for failure messages.
std::string AnimLines()
{
    std::string all;
    for (const std::string& line : device::DebugLines())
        if (line.rfind("ANIM: ", 0) == 0)
            all += line;
    return all;
}

// Two layers; "Walk" of 3 frames with 2 point, 1 rectangle and 2 callback
// series; "Idle" of 1 frame with none.
AnimFileBuilder TwoSequences(uint8_t format)
{
    // format is the pixel format byte. The tests expect 1 and 22 to give RGBA and 42
    // luminance-alpha; the damage rows built with 40 to 42 are the ones named zlib.
    AnimFileBuilder b;
    b.pixelFormat = format;
    b.AddLayer("Body", 0x20000).AddLayer("Hat", 0x10000);
    auto& walk = b.AddSequence("Walk");
    // Walk frames are solid red and Idle's solid green, so red read back means Walk was drawn.
    walk.AddFrames(3, 32, 16, {255, 0, 0, 255});
    walk.AddPoint("Origin", 4, 8).AddPoint("Hand", 20, 2).AddRect("_bounds", 0, 0, 32, 16);
    walk.AddCallback("Step", {0, 7, 0}).AddCallback("Sound", {1, 2, 3});
    b.AddSequence("Idle").AddFrames(1, 16, 16, {0, 255, 0, 255});
    return b;
}

TEST_F(TileAnimDataTest, SequenceDataLiesInPlaceAfterTheTables)
{
    AnimFileBuilder::Layout layout = Write(TwoSequences(1), "Pirate");
    TileAnimData data("Pirate", false, false);
    ASSERT_TRUE(data.IsLoaded());
    EXPECT_EQ(data.GetNumSequences(), 2u);
    EXPECT_EQ(data.GetNumLayers(), 2u);
    // Sequence indices follow the order of AddSequence: Walk 0, Idle 1.
    EXPECT_EQ(data.GetSequenceIndexByName(HashString("Idle")), 1u);
    EXPECT_TRUE(data.HasSequence(HashString("Walk")));
    EXPECT_FALSE(data.HasSequence(HashString("Run")));
    EXPECT_EQ(data.GetSequenceFrameCount(0), 3u);
    ASSERT_NE(data.GetLayerEntry(HashString("Hat")), nullptr);
    EXPECT_EQ(data.GetLayerEntry(HashString("Hat"))->defaultDepth, 0x10000);
    EXPECT_EQ(data.GetLayerEntry(HashString("Feet")), nullptr);

    // 36 + 32 + 28 + 32 bytes: the next frame table follows 128 bytes on.
    const auto* walk = data.GetSequenceData(0);
    const auto* idle = data.GetSequenceData(1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(idle->frames) - reinterpret_cast<const uint8_t*>(walk->frames), 128);
    EXPECT_EQ(layout.sequences[1].frameTable - layout.sequences[0].frameTable, 128u);

    EXPECT_NE(data.GetPointSeries(0, HashString("Hand")), nullptr);
    EXPECT_EQ(data.GetPointSeries(1, HashString("Hand")), nullptr);
    EXPECT_EQ(data.GetRectSeries(1, HashString("_bounds")), nullptr);
    EXPECT_EQ(data.GetCallbackName(0, 1), HashString("Sound"));
    // Step's values are {0, 7, 0}, so callback 0 at frame 1 is 7. The capacity of 2 matches Walk's
    // two callback series.
    EXPECT_EQ(data.GetCallbackValue(0, 0, 1), 7u);
    EXPECT_EQ(data.GetCallbackCapacity(), 2u);
    // The inset is a quarter texel: 0.25 divided by the texture width the builder wrote.
    EXPECT_EQ(data.GetUVInsetU(), bv::Fixed(0.25) / bv::Fixed(int(layout.textureWidth)));
    EXPECT_EQ(data.GetTexture().GetGLFormat(), unsigned(GL_RGBA));
}

TEST_F(TileAnimDataTest, UnknownSequenceNamePrintsOncePerDataAndNameAndMapsToZero)
{
    Write(TwoSequences(1), "Pirate");
    TileAnimData data("Pirate", false, false);
    device::ClearDebugLines();
    // An unknown hash maps to sequence 0. The two asks for 1234 print one line, and 99 prints its
    // own.
    EXPECT_EQ(data.GetSequenceIndexByName(1234u), 0u);
    EXPECT_EQ(data.GetSequenceIndexByName(1234u), 0u);
    EXPECT_EQ(data.GetSequenceIndexByName(99u), 0u);
    EXPECT_EQ(CountLines("Couldn't find sequence index by name: 1234 in [" + AnimFolder() + "/Pirate.anim]"), 1);
    EXPECT_EQ(CountLines("Couldn't find sequence index by name: 99 in ["), 1);
    // A second data object for the same file prints the same unknown name again: printing once
    // holds per data object and name.
    TileAnimData again("Pirate", false, false);
    EXPECT_EQ(again.GetSequenceIndexByName(1234u), 0u);
    EXPECT_EQ(CountLines("Couldn't find sequence index by name: 1234 "), 2);
}

// A refused file was named once with its fault; the sequences asked of its
// empty data are that fault's doing, so they add no line of their own.
TEST_F(TileAnimDataTest, RefusedAnimationAddsNoLineForTheSequencesAskedOfIt)
{
    UsePixelProjection();
    device::ClearDebugLines();
    TileAnimData data("Nowhere", false, false);
    bv::TileAnimation anim(&data);
    bv::AnimationEngine engine;
    engine.AddAnimation(&anim);
    // Twenty frames of playing, asking and drawing the missing animation still leave only the
    // single "not found" line.
    for (int frame = 0; frame < 20; ++frame) {
        anim.Play(HashString("Idle"));
        (void)anim.HasRect(HashString("_bounds"), -1, HashString("Walk"));
        engine.Update(33);
        engine.Draw();
    }
    EXPECT_EQ(CountLines("ANIM: [Nowhere.anim] not found"), 1);
    EXPECT_EQ(CountLines("Couldn't find sequence index by name"), 0);
    engine.RemoveAnimation(&anim);
}

TEST_F(TileAnimDataTest, LuminanceAlphaFormatGivesALuminanceAlphaTexture)
{
    Write(TwoSequences(42), "Ghost");
    TileAnimData data("Ghost", false, false);
    EXPECT_EQ(data.GetTexture().GetGLFormat(), unsigned(GL_LUMINANCE_ALPHA));
    // Format 22 gives RGBA, as format 1 does, not luminance-alpha.
    Write(TwoSequences(22), "Parrot");
    TileAnimData rgba("Parrot", false, false);
    EXPECT_EQ(rgba.GetTexture().GetGLFormat(), unsigned(GL_RGBA));
}

TEST_F(TileAnimDataTest, ZeroTextureWidthGivesNoInsetAndNoUpload)
{
    AnimFileBuilder::Bytes anim, tex;
    TwoSequences(1).Build(anim, tex);
    // With texture width 0 in the header, the inset (a quarter texel divided by the width) comes
    // out as zero, and no texture id is made.
    AnimFileBuilder::Patch16(anim, AnimFileBuilder::kTextureWidth, 0);
    bvtest::TempDir::WriteFile(AnimFolder() + "/Flat.anim", anim);
    bvtest::TempDir::WriteFile(AnimFolder() + "/Flat.tex", tex);
    TileAnimData data("Flat", false, false);
    EXPECT_EQ(data.GetUVInsetU(), bv::Fixed());
    EXPECT_EQ(data.GetTexture().GetTextureId(), 0u);
}

TEST_F(TileAnimDataTest, StorageKindsGiveTheirHolders)
{
    // Storage kinds 0 and 2 give a frame holder and kind 1 none, while the sequences load for
    // every kind. Only kind 0 is checked with the second constructor argument set: its holder's
    // LoadFrame(0, 2) must succeed.
    for (uint8_t kind : {uint8_t(0), uint8_t(2), uint8_t(1)}) {
        SCOPED_TRACE(int(kind));
        AnimFileBuilder b = TwoSequences(1);
        b.storage = kind;
        Write(b, "Kind");
        TileAnimData data("Kind", false, false);
        std::unique_ptr<bv::TileAnimFrame> holder(data.GetNewFrameHolder());
        EXPECT_EQ(holder != nullptr, kind != 1);
        EXPECT_EQ(data.GetNumSequences(), 2u);
        TileAnimData inMemory("Kind", true, false);
        std::unique_ptr<bv::TileAnimFrame> second(inMemory.GetNewFrameHolder());
        if (kind == 0) {
            ASSERT_NE(second, nullptr);
            EXPECT_TRUE(second->LoadFrame(0, 2));
        }
    }
}

// ---- The data cache ------------------------------------------------------

TEST_F(TileAnimDataTest, CacheLoadsEachNameOnceAndKeepsTheFirstOfEqualHashes)
{
    // The test needs two names with one hash; since HashString works in a constant expression, the
    // static_assert proves this at compile time.
    static_assert(HashString("Ba") == HashString("C@"), "two names with one hash");
    Write(TwoSequences(1), "Ba");
    AnimFileBuilder other = TwoSequences(1);
    other.AddSequence("Extra").AddFrames(1, 16, 16, {0, 0, 255, 255});
    // The C@ file has a third sequence, so data with three sequences would show that C@ itself was
    // loaded.
    Write(other, "C@");
    device::ClearDebugLines();
    {
        bv::AnimDataMap map;
        TileAnimData* first = map.GetAnimData("Ba");
        EXPECT_EQ(map.GetAnimData("Ba"), first);
        // C@ hashes like Ba, so it gets Ba's cached data and prints no load line of its own.
        EXPECT_EQ(map.GetAnimData("C@"), first);
        EXPECT_EQ(first->GetNumSequences(), 2u);
        EXPECT_EQ(CountLines("Load animation: Ba"), 1);
        EXPECT_EQ(CountLines("Load animation: C@"), 0);

        std::unique_ptr<TileAnimData> spare(new TileAnimData("C@", false, false));
        // An existing key keeps its first data and the map does not take the spare. The unique_ptr
        // still owns the spare and releases it only to the new key below.
        map.SetAnimData("Ba", spare.get());
        EXPECT_EQ(map.GetAnimData("Ba"), first);
        // A new key is taken over by the map (deleted with it).
        map.SetAnimData("Other", spare.release());
        EXPECT_EQ(map.GetAnimData("Other")->GetNumSequences(), 3u);
    }
}

// A missing file still gives a data object, so callers need no null check. It has no sequences and
// no frame holder, and exactly one "ANIM: " line is printed in all.
TEST_F(TileAnimDataTest, MissingFilesGiveNonNullEmptyData)
{
    bv::AnimDataMap map;
    device::ClearDebugLines();
    TileAnimData* data = map.GetAnimData("Nowhere");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetNumSequences(), 0u);
    EXPECT_EQ(data->GetNewFrameHolder(), nullptr);
    EXPECT_EQ(CountLines("ANIM: [Nowhere.anim] not found"), 1);
    EXPECT_EQ(CountLines("ANIM: "), 1);
}

// ---- Corrupt files --------------------------------------------------------

enum class Fault { Anim, Tex };

// One row of the corrupt-file table. It holds the pixel format and storage kind to build with, and
// apply, which changes the built bytes using the Layout offsets.
struct Damage {
    const char* what;
    uint8_t format;
    uint8_t storage;
    std::function<void(AnimFileBuilder::Bytes& anim, AnimFileBuilder::Bytes& tex, const AnimFileBuilder::Layout&)> apply;
    /// The sequences survive: the storage kind is unknown, or a streamed
    /// block's content is damaged (found only when the frame loads).
    bool keepsSequences;
    /// The file the line names, and what it says.
    Fault file;
    // Matched, together with the prefix naming the file, against the single line printed for the
    // row.
    const char* says;
    /// No texture file at all.
    bool noTex = false;
};

// The texture is inflated to the size stored in the anim header, changed, and deflated again. The
// compressed stream stays valid and only its content is damaged.
void Repack(AnimFileBuilder::Bytes& tex, const AnimFileBuilder::Bytes& anim,
            const std::function<void(AnimFileBuilder::Bytes&)>& change)
{
    AnimFileBuilder::Bytes image =
        AnimFileBuilder::Inflate(tex, AnimFileBuilder::Read32(anim, AnimFileBuilder::kInflatedTexSize));
    change(image);
    tex = AnimFileBuilder::Deflate(image);
}

// Short names for the file column of the table below.
constexpr Fault A = Fault::Anim;
constexpr Fault T = Fault::Tex;

// Rows either cut or empty a file, or patch a count, offset or size in the header or tables with a
// value far beyond the file. For example, "huge frame count" writes 0x40000000 as sequence 0's
// frame count and expects the line "sequence 0 past end of file".
const Damage kDamages[] = {
    {"anim shorter than its header", 1, 2, [](auto& a, auto&, auto&) { a.resize(20); }, false, A,
     "20 bytes, shorter than its 36-byte header"},
    {"empty anim", 1, 2, [](auto& a, auto&, auto&) { a.clear(); }, false, A, "is empty"},
    {"huge sequence count", 1, 2, [](auto& a, auto&, auto&) { AnimFileBuilder::Patch32(a, 0x10, 0xFFFFFFFFu); },
     false, A, "tables past end of file"},
    {"huge layer count", 1, 2, [](auto& a, auto&, auto&) { AnimFileBuilder::Patch16(a, 0x18, 0xFFFF); }, false, A,
     "tables past end of file"},
    {"huge frame count", 1, 2,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch32(a, l.sequences[0].entry + 8, 0x40000000u); }, false, A,
     "sequence 0 past end of file"},
    {"point series count past the end", 1, 2, [](auto& a, auto&, auto& l) { a[l.sequences[1].entry + 13] = 200; },
     false, A, "sequence 1 past end of file"},
    {"unknown pixel format", 1, 2, [](auto& a, auto&, auto&) { a[0x22] = 7; }, false, A, "unknown pixel format 7"},
    {"unknown storage kind", 1, 2, [](auto& a, auto&, auto&) { a[0x23] = 1; }, true, A, "storage kind 1"},
    {"resident texture missing", 1, 2, [](auto&, auto&, auto&) {}, false, T, "not found", true},
    {"resident texture empty", 1, 2, [](auto&, auto& t, auto&) { t.clear(); }, false, T, "is empty"},
    {"resident pixels past end", 1, 2, [](auto&, auto& t, auto& l) { t.resize(l.pixelOffset + 10); }, false, T,
     "too short for the"},
    {"resident frame block past end", 1, 2,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch32(a, l.sequences[0].frameTable, 0x7FFFFFF0u); }, false, T,
     "too short for frame 0 of sequence 0"},
    {"resident tile count past end", 1, 2,
     [](auto&, auto& t, auto& l) { AnimFileBuilder::Patch32(t, l.sequences[0].blockOffset[0] + 4, 0x10000000u); },
     false, T, "frame 0 of sequence 0: layer tables past end of file"},
    {"resident zlib texture empty", 40, 2, [](auto&, auto& t, auto&) { t.clear(); }, false, T, "is empty"},
    {"resident zlib image truncated", 40, 2, [](auto&, auto& t, auto&) { t.resize(t.size() / 2); }, false, T,
     "cut short"},
    {"resident zlib image not zlib", 40, 2, [](auto&, auto& t, auto&) { t[0] ^= 0xFF; }, false, T,
     "does not inflate"},
    {"resident zlib inflated size too large", 40, 2,
     [](auto& a, auto&, auto&) { AnimFileBuilder::Patch32(a, 4, AnimFileBuilder::Read32(a, 4) + 100); }, false, A,
     "inflated texture size"},
    {"resident zlib inflated size too small", 40, 2,
     [](auto& a, auto&, auto&) { AnimFileBuilder::Patch32(a, 4, AnimFileBuilder::Read32(a, 4) - 100); }, false, A,
     "but the texture inflates to more"},
    {"resident zlib inflated size absurd", 41, 2,
     [](auto& a, auto&, auto&) { AnimFileBuilder::Patch32(a, 4, 0xFFFFFFF0u); }, false, A,
     "inflated texture size 4294967280 above the"},
    {"resident zlib tile count past end", 42, 2,
     [](auto& a, auto& t, auto& l) {
         // For this zlib row the change is made inside the inflated image and the texture is
         // deflated again, unlike the raw rows that patch the .tex bytes directly.
         Repack(t, a, [&](auto& img) { AnimFileBuilder::Patch32(img, l.sequences[0].blockOffset[0] + 4, 0x7FFFu); });
     },
     false, T, "layer tables past end of file"},
    {"streamed texture missing", 1, 0, [](auto&, auto&, auto&) {}, false, T, "not found", true},
    {"streamed texture empty", 1, 0, [](auto&, auto& t, auto&) { t.clear(); }, false, T, "is empty"},
    {"streamed zlib texture empty", 40, 0, [](auto&, auto& t, auto&) { t.clear(); }, false, T, "is empty"},
    {"streamed texture cut short", 1, 0, [](auto&, auto& t, auto&) { t.resize(t.size() - 1); }, false, T,
     "too short for frame 0 of sequence 1"},
    {"streamed stored size above the bound", 1, 0,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch32(a, l.sequences[0].frameTable + 4, 0x7FFFFFFFu); }, false,
     A, "frame 0 of sequence 0 stores 2147483647 bytes, above the header's bound"},
    {"streamed raw block above the buffer", 1, 0,
     [](auto& a, auto&, auto&) { AnimFileBuilder::Patch32(a, 0x0C, 16); }, false, A,
     "above the header's bound of 16"},
    {"streamed frame buffer absurd", 1, 0,
     [](auto& a, auto&, auto&) { AnimFileBuilder::Patch32(a, 0x0C, 0xFFFFFFFFu); }, false, A,
     "frame block bounds"},
    {"streamed block past end of file", 1, 0,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch32(a, l.sequences[0].frameTable, 0x7FFFFF00u); }, false, T,
     "too short for frame 0 of sequence 0"},
    {"streamed tile count past the block", 1, 0,
     [](auto&, auto& t, auto& l) { AnimFileBuilder::Patch32(t, l.sequences[0].blockOffset[0] + 4, 0x00FFFFFFu); }, true,
     T, "frame 0 of sequence 0: layer tables past the end of its block"},
    {"streamed block shorter than a layer table", 1, 0,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch32(a, l.sequences[0].frameTable + 4, 4); }, true, T,
     "frame 0 of sequence 0: layer tables past the end of its block"},
    {"streamed pixels past the block", 1, 0,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch16(a, l.sequences[0].frameTable + 8, 4096); }, true, T,
     "frame 0 of sequence 0: pixels past the end of its block"},
    {"streamed zlib block damaged", 40, 0,
     [](auto&, auto& t, auto& l) {
         // Every byte of the block's stored size from the third on is flipped; the first two are
         // kept.
         for (uint32_t i = 2; i < l.sequences[0].storedSize[0]; ++i)
             t[l.sequences[0].blockOffset[0] + i] ^= 0x5A;
     },
     true, T, "frame 0 of sequence 0: block"},
    {"streamed zlib block empty", 40, 0,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch32(a, l.sequences[0].frameTable + 4, 0); }, true, T,
     "frame 0 of sequence 0: block is empty"},
};

// Looks a row up by its label. An unknown label records a failure and still returns a row, so the
// caller always gets a valid reference.
const Damage& DamageNamed(const std::string& what)
{
    for (const Damage& d : kDamages)
        if (what == d.what)
            return d;
    ADD_FAILURE() << "no damage " << what;
    return kDamages[0];
}

// Writes Broken.anim and Broken.tex damaged as d says.
void WriteDamaged(const Damage& d, const std::string& folder)
{
    // Every row writes the same Broken name. With noTex, a .tex left from an earlier row is
    // deleted so that it is really missing.
    AnimFileBuilder b = TwoSequences(d.format);
    b.storage = d.storage;
    AnimFileBuilder::Bytes anim, tex;
    AnimFileBuilder::Layout layout;
    b.Build(anim, tex, &layout);
    d.apply(anim, tex, layout);
    bvtest::TempDir::WriteFile(folder + "/Broken.anim", anim);
    if (!d.noTex)
        bvtest::TempDir::WriteFile(folder + "/Broken.tex", tex);
    else
        std::remove((folder + "/Broken.tex").c_str());
}

TEST_F(TileAnimDataTest, CorruptFilesAreRefusedWithOneLineNamingTheFileAndDrawNothing)
{
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        WriteDamaged(d, AnimFolder());
        // All rows reuse the name Broken, so the memory of reported faults is cleared and each
        // row's fault is reported afresh.
        TileAnimData::ForgetReportedFaults();
        device::ClearDebugLines();

        std::unique_ptr<TileAnimData> data(new TileAnimData("Broken", false, false));
        // Rows that keep their sequences still have Walk and Idle; all others are left empty.
        EXPECT_EQ(data->GetNumSequences(), d.keepsSequences ? 2u : 0u);
        const std::string named = d.file == Fault::Anim ? "Broken.anim] " : "Broken.tex] ";
        // Files are named as found; a missing one by its name alone.
        const std::string folder = d.noTex ? "ANIM: [" : "ANIM: [" + AnimFolder() + "/";
        // A fault the data can see is reported at load; a streamed block's
        // content only when it is first shown.
        const bool atDraw = d.keepsSequences && d.storage == 0;
        // Before any drawing, faults found at load have printed their one line. A streamed block
        // with damaged content has printed nothing yet.
        EXPECT_EQ(CountLines("ANIM: "), atDraw ? 0 : 1);

        // Drawn three times at (100, 100). The pixel at 105, 105 must have no red, the Walk
        // frames' colour, and no hit test finds the animation.
        bv::TileAnimation anim2(data.get());
        anim2.SetPosition(bv::Fixed(100), bv::Fixed(100), bv::Fixed(10));
        anim2.Play(HashString("Walk"));
        anim2.Update(10);
        UsePixelProjection();
        bv::AnimationEngine engine;
        engine.AddAnimation(&anim2);
        for (int frame = 0; frame < 3; ++frame)
            engine.Draw();
        EXPECT_EQ(bvtest::ReadPixel(105, 105).r, 0);
        EXPECT_FALSE(anim2.HitTest(bv::Vector2(bv::Fixed(105), bv::Fixed(105))));
        if (!d.keepsSequences) {
            // Empty data has no bounds: no point is inside them, not even (0, 0).
            for (const bv::Vector2& p : {bv::Vector2(), bv::Vector2(bv::Fixed(105), bv::Fixed(105))}) {
                EXPECT_FALSE(anim2.HitTestBounds(p));
                EXPECT_FALSE(anim2.HitTestBounds(p, HashString("_bounds")));
                EXPECT_EQ(engine.FindAnimation(p, true), nullptr);
                EXPECT_EQ(engine.FindAnimation(p, false), nullptr);
            }
        }
        // After drawing there is exactly one line either way: the load report, or the one printed
        // when the damaged block first loads. Later draws do not repeat it.
        EXPECT_EQ(CountLines("ANIM: "), 1);
        // On failure, prints every "ANIM: " line gathered by AnimLines.
        EXPECT_EQ(CountLines(folder + named, d.says), 1) << AnimLines();
        engine.RemoveAnimation(&anim2);
    }
}

TEST_F(TileAnimDataTest, ARefusedFileIsReportedOnceUntilItChanges)
{
    const Damage& missingTex = DamageNamed("resident texture missing");
    const Damage& cut = DamageNamed("resident pixels past end");
    WriteDamaged(missingTex, AnimFolder());
    device::ClearDebugLines();
    // Each scene builds its cache anew and asks for the same animation.
    for (int scene = 0; scene < 4; ++scene) {
        // A new map per scene has nothing cached, so only the once-per-fault memory keeps the
        // later scenes quiet.
        bv::AnimDataMap map;
        EXPECT_EQ(map.GetAnimData("Broken")->GetNumSequences(), 0u);
    }
    EXPECT_EQ(CountLines("ANIM: [Broken.tex] not found"), 1);

    // Mended: loads, nothing reported.
    Write(TwoSequences(1), "Broken");
    {
        bv::AnimDataMap map;
        EXPECT_EQ(map.GetAnimData("Broken")->GetNumSequences(), 2u);
    }
    // Still one: the successful load adds no line.
    EXPECT_EQ(CountLines("ANIM: "), 1);

    // Lost again, then cut short: each new state of the file is reported once.
    WriteDamaged(missingTex, AnimFolder());
    for (int scene = 0; scene < 2; ++scene) {
        bv::AnimDataMap map;
        (void)map.GetAnimData("Broken");
    }
    // The file's new state is reported again, once across its two scenes.
    EXPECT_EQ(CountLines("ANIM: [Broken.tex] not found"), 2);
    WriteDamaged(cut, AnimFolder());
    for (int scene = 0; scene < 3; ++scene) {
        bv::AnimDataMap map;
        (void)map.GetAnimData("Broken");
    }
    EXPECT_EQ(CountLines("ANIM: [" + AnimFolder() + "/Broken.tex] ", cut.says), 1);
    // Three in all: the first "not found", the second after the mended file, and the cut texture.
    EXPECT_EQ(CountLines("ANIM: "), 3);
}

}  // namespace
