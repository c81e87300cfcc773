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

int CountLines(const std::string& needle)
{
    int n = 0;
    for (const std::string& line : device::DebugLines())
        if (line.find(needle) != std::string::npos)
            ++n;
    return n;
}

// Two layers; "Walk" of 3 frames with 2 point, 1 rectangle and 2 callback
// series; "Idle" of 1 frame with none.
AnimFileBuilder TwoSequences(uint8_t format)
{
    AnimFileBuilder b;
    b.pixelFormat = format;
    b.AddLayer("Body", 0x20000).AddLayer("Hat", 0x10000);
    auto& walk = b.AddSequence("Walk");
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
    EXPECT_EQ(data.GetCallbackValue(0, 0, 1), 7u);
    EXPECT_EQ(data.GetCallbackCapacity(), 2u);
    EXPECT_EQ(data.GetUVInsetU(), bv::Fixed(0.25) / bv::Fixed(int(layout.textureWidth)));
    EXPECT_EQ(data.GetTexture().GetGLFormat(), unsigned(GL_RGBA));
}

TEST_F(TileAnimDataTest, UnknownSequenceNamePrintsOncePerCallAndMapsToZero)
{
    Write(TwoSequences(1), "Pirate");
    TileAnimData data("Pirate", false, false);
    device::ClearDebugLines();
    EXPECT_EQ(data.GetSequenceIndexByName(1234u), 0u);
    EXPECT_EQ(data.GetSequenceIndexByName(1234u), 0u);
    EXPECT_EQ(CountLines("Couldn't find sequence index by name: 1234"), 2);
}

TEST_F(TileAnimDataTest, LuminanceAlphaFormatGivesALuminanceAlphaTexture)
{
    Write(TwoSequences(42), "Ghost");
    TileAnimData data("Ghost", false, false);
    EXPECT_EQ(data.GetTexture().GetGLFormat(), unsigned(GL_LUMINANCE_ALPHA));
    Write(TwoSequences(22), "Parrot");
    TileAnimData rgba("Parrot", false, false);
    EXPECT_EQ(rgba.GetTexture().GetGLFormat(), unsigned(GL_RGBA));
}

TEST_F(TileAnimDataTest, ZeroTextureWidthGivesNoInsetAndNoUpload)
{
    AnimFileBuilder::Bytes anim, tex;
    TwoSequences(1).Build(anim, tex);
    AnimFileBuilder::Patch16(anim, AnimFileBuilder::kTextureWidth, 0);
    bvtest::TempDir::WriteFile(AnimFolder() + "/Flat.anim", anim);
    bvtest::TempDir::WriteFile(AnimFolder() + "/Flat.tex", tex);
    TileAnimData data("Flat", false, false);
    EXPECT_EQ(data.GetUVInsetU(), bv::Fixed());
    EXPECT_EQ(data.GetTexture().GetTextureId(), 0u);
}

TEST_F(TileAnimDataTest, StorageKindsGiveTheirHolders)
{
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
    static_assert(HashString("Ba") == HashString("C@"), "two names with one hash");
    Write(TwoSequences(1), "Ba");
    AnimFileBuilder other = TwoSequences(1);
    other.AddSequence("Extra").AddFrames(1, 16, 16, {0, 0, 255, 255});
    Write(other, "C@");
    device::ClearDebugLines();
    {
        bv::AnimDataMap map;
        TileAnimData* first = map.GetAnimData("Ba");
        EXPECT_EQ(map.GetAnimData("Ba"), first);
        EXPECT_EQ(map.GetAnimData("C@"), first);
        EXPECT_EQ(first->GetNumSequences(), 2u);
        EXPECT_EQ(CountLines("Load animation: Ba"), 1);
        EXPECT_EQ(CountLines("Load animation: C@"), 0);

        std::unique_ptr<TileAnimData> spare(new TileAnimData("C@", false, false));
        map.SetAnimData("Ba", spare.get());
        EXPECT_EQ(map.GetAnimData("Ba"), first);
        // A new key is taken over by the map (deleted with it).
        map.SetAnimData("Other", spare.release());
        EXPECT_EQ(map.GetAnimData("Other")->GetNumSequences(), 3u);
    }
}

TEST_F(TileAnimDataTest, MissingFilesGiveNonNullEmptyData)
{
    bv::AnimDataMap map;
    device::ClearDebugLines();
    TileAnimData* data = map.GetAnimData("Nowhere");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetNumSequences(), 0u);
    EXPECT_EQ(data->GetNewFrameHolder(), nullptr);
    EXPECT_EQ(CountLines("ANIM: [Nowhere]"), 1);
}

// ---- Corrupt files --------------------------------------------------------

struct Damage {
    const char* what;
    uint8_t format;
    uint8_t storage;
    std::function<void(AnimFileBuilder::Bytes& anim, AnimFileBuilder::Bytes& tex, const AnimFileBuilder::Layout&)> apply;
    /// The sequences survive (only the texture side is refused).
    bool keepsSequences;
};

void Repack(AnimFileBuilder::Bytes& tex, const AnimFileBuilder::Bytes& anim,
            const std::function<void(AnimFileBuilder::Bytes&)>& change)
{
    AnimFileBuilder::Bytes image =
        AnimFileBuilder::Inflate(tex, AnimFileBuilder::Read32(anim, AnimFileBuilder::kInflatedTexSize));
    change(image);
    tex = AnimFileBuilder::Deflate(image);
}

const Damage kDamages[] = {
    {"anim shorter than its header", 1, 2, [](auto& a, auto&, auto&) { a.resize(20); }, false},
    {"empty anim", 1, 2, [](auto& a, auto&, auto&) { a.clear(); }, false},
    {"huge sequence count", 1, 2, [](auto& a, auto&, auto&) { AnimFileBuilder::Patch32(a, 0x10, 0xFFFFFFFFu); }, false},
    {"huge layer count", 1, 2, [](auto& a, auto&, auto&) { AnimFileBuilder::Patch16(a, 0x18, 0xFFFF); }, false},
    {"huge frame count", 1, 2,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch32(a, l.sequences[0].entry + 8, 0x40000000u); }, false},
    {"point series count past the end", 1, 2, [](auto& a, auto&, auto& l) { a[l.sequences[1].entry + 13] = 200; },
     false},
    {"unknown pixel format", 1, 2, [](auto& a, auto&, auto&) { a[0x22] = 7; }, false},
    {"unknown storage kind", 1, 2, [](auto& a, auto&, auto&) { a[0x23] = 1; }, true},
    {"resident texture missing", 1, 2, [](auto&, auto& t, auto&) { t.clear(); }, true},
    {"resident pixels past end", 1, 2, [](auto&, auto& t, auto& l) { t.resize(l.pixelOffset + 10); }, true},
    {"resident frame block past end", 1, 2,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch32(a, l.sequences[0].frameTable, 0x7FFFFFF0u); }, true},
    {"resident tile count past end", 1, 2,
     [](auto&, auto& t, auto& l) { AnimFileBuilder::Patch32(t, l.sequences[0].blockOffset[0] + 4, 0x10000000u); },
     true},
    {"resident zlib image truncated", 40, 2, [](auto&, auto& t, auto&) { t.resize(t.size() / 2); }, true},
    {"resident zlib inflated size too large", 40, 2,
     [](auto& a, auto&, auto&) { AnimFileBuilder::Patch32(a, 4, AnimFileBuilder::Read32(a, 4) + 100); }, true},
    {"resident zlib inflated size absurd", 41, 2, [](auto& a, auto&, auto&) { AnimFileBuilder::Patch32(a, 4, 0xFFFFFFF0u); },
     true},
    {"resident zlib tile count past end", 42, 2,
     [](auto& a, auto& t, auto& l) {
         Repack(t, a, [&](auto& img) { AnimFileBuilder::Patch32(img, l.sequences[0].blockOffset[0] + 4, 0x7FFFu); });
     },
     true},
    {"streamed texture missing", 1, 0, [](auto&, auto& t, auto&) { t.clear(); }, true},
    {"streamed stored size above the bound", 1, 0,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch32(a, l.sequences[0].frameTable + 4, 0x7FFFFFFFu); }, true},
    {"streamed raw block above the buffer", 1, 0,
     [](auto& a, auto&, auto&) { AnimFileBuilder::Patch32(a, 0x0C, 16); }, true},
    {"streamed frame buffer absurd", 1, 0, [](auto& a, auto&, auto&) { AnimFileBuilder::Patch32(a, 0x0C, 0xFFFFFFFFu); },
     true},
    {"streamed block past end of file", 1, 0,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch32(a, l.sequences[0].frameTable, 0x7FFFFF00u); }, true},
    {"streamed tile count past the block", 1, 0,
     [](auto&, auto& t, auto& l) { AnimFileBuilder::Patch32(t, l.sequences[0].blockOffset[0] + 4, 0x00FFFFFFu); }, true},
    {"streamed block shorter than a layer table", 1, 0,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch32(a, l.sequences[0].frameTable + 4, 4); }, true},
    {"streamed pixels past the block", 1, 0,
     [](auto& a, auto&, auto& l) { AnimFileBuilder::Patch16(a, l.sequences[0].frameTable + 8, 4096); }, true},
    {"streamed zlib block damaged", 40, 0,
     [](auto&, auto& t, auto& l) {
         for (uint32_t i = 2; i < l.sequences[0].storedSize[0]; ++i)
             t[l.sequences[0].blockOffset[0] + i] ^= 0x5A;
     },
     true},
};

TEST_F(TileAnimDataTest, CorruptFilesAreRefusedWithOneLineAndDrawNothing)
{
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        AnimFileBuilder b = TwoSequences(d.format);
        b.storage = d.storage;
        AnimFileBuilder::Bytes anim, tex;
        AnimFileBuilder::Layout layout;
        b.Build(anim, tex, &layout);
        d.apply(anim, tex, layout);
        bvtest::TempDir::WriteFile(AnimFolder() + "/Broken.anim", anim);
        if (!tex.empty())
            bvtest::TempDir::WriteFile(AnimFolder() + "/Broken.tex", tex);
        else
            std::remove((AnimFolder() + "/Broken.tex").c_str());
        device::ClearDebugLines();

        std::unique_ptr<TileAnimData> data(new TileAnimData("Broken", false, false));
        EXPECT_EQ(data->GetNumSequences(), d.keepsSequences ? 2u : 0u);
        bv::TileAnimation anim2(data.get());
        anim2.SetPosition(bv::Fixed(100), bv::Fixed(100), bv::Fixed(10));
        anim2.Play(HashString("Walk"));
        anim2.Update(10);
        UsePixelProjection();
        bv::AnimationEngine engine;
        engine.AddAnimation(&anim2);
        engine.Draw();
        engine.Draw();
        EXPECT_EQ(bvtest::ReadPixel(105, 105).r, 0);
        EXPECT_FALSE(anim2.HitTest(bv::Vector2(bv::Fixed(105), bv::Fixed(105))));
        EXPECT_GE(CountLines("ANIM: [Broken]"), 1);
        engine.RemoveAnimation(&anim2);
    }
}

}  // namespace
