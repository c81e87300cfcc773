/*
 * Checks that a damaged frame in a streamed animation is reported once and read at most once,
 * while the sound frame beside it still draws. Each entry of kBlockDamages damages the stored
 * block of frame 0 of sequence 0 in the built .tex bytes. The damaged files are then loaded twice,
 * once in memory and once streamed. Two TileAnimation instances share one TileAnimData and hold
 * that frame through ten engine updates and draws. The test then counts debug lines, .tex reads
 * and the pixel colour, and finally switches the first instance to frame 1 and back.
 */
#include "device/DeviceControl.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/CartAnimFrame.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/FileReadCounter.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <memory>
#include <string>

using bv::HashString;
using bv::TileAnimData;
using bvtest::AnimFileBuilder;

namespace {

class CartAnimFrameTest : public bvtest::AnimTest {};

// One way to damage the built files: apply gets the .anim and .tex bytes and the layout, which
// gives each sequence's per-frame block offset and stored size.
struct BlockDamage {
    const char* what;
    uint8_t format;
    std::function<void(AnimFileBuilder::Bytes& anim, AnimFileBuilder::Bytes& tex, const AnimFileBuilder::Layout&)> apply;
};

const BlockDamage kBlockDamages[] = {
    {"zlib block that does not inflate", 40,
     [](auto&, auto& t, auto& l) {
         // Flips every byte of the stored block from the third byte onward, leaving the first two
         // as they were.
         for (uint32_t i = 2; i < l.sequences[0].storedSize[0]; ++i)
             t[l.sequences[0].blockOffset[0] + i] ^= 0x5A;
     }},
    {"raw block whose tile count runs past it", 1,
     [](auto&, auto& t, auto& l) { AnimFileBuilder::Patch32(t, l.sequences[0].blockOffset[0] + 4, 0x00FFFFFFu); }},
};

TEST_F(CartAnimFrameTest, ADamagedStreamedFrameIsReadAndReportedOnce)
{
    for (const BlockDamage& d : kBlockDamages) {
        for (const bool inMemory : {false, true}) {
            SCOPED_TRACE(std::string(d.what) + (inMemory ? ", file in memory" : ", file streamed"));
            AnimFileBuilder b;
            b.pixelFormat = d.format;
            b.storage = AnimFileBuilder::kStreamed;
            b.AddLayer("Body", 0);
            b.AddSequence("Walk").AddFrames(2, 32, 16, {255, 0, 0, 255}).AddRect("_bounds", 0, 0, 32, 16);
            AnimFileBuilder::Bytes anim, tex;
            AnimFileBuilder::Layout layout;
            b.Build(anim, tex, &layout);
            d.apply(anim, tex, layout);
            bvtest::TempDir::WriteFile(AnimFolder() + "/Torn.anim", anim);
            bvtest::TempDir::WriteFile(AnimFolder() + "/Torn.tex", tex);
            // Every iteration reuses the path Torn, so this is called before each load; otherwise
            // a report from an earlier iteration could change the count of one.
            TileAnimData::ForgetReportedFaults();

            TileAnimData data("Torn", inMemory, false);
            ASSERT_EQ(data.GetNumSequences(), 1u);
            // Created after the data is constructed, so reads made while loading are not counted.
            bvtest::FileReadCounter reads(AnimFolder() + "/Torn.tex");
            // Only this iteration's output is left for CountLines to see.
            device::ClearDebugLines();
            bv::TileAnimation first(&data);
            bv::TileAnimation second(&data);
            // Pixel (15, 15) lies inside the first instance's 32x16 frame at (10, 10), and outside
            // the second's at x 100.
            first.SetPosition(bv::Fixed(10), bv::Fixed(10), bv::Fixed(1));
            second.SetPosition(bv::Fixed(100), bv::Fixed(10), bv::Fixed(1));
            first.Hold(HashString("Walk"), 0, false, false);
            second.Hold(HashString("Walk"), 0, false, false);
            UsePixelProjection();
            bv::AnimationEngine engine;
            engine.AddAnimation(&first);
            engine.AddAnimation(&second);
            for (int frame = 0; frame < 10; ++frame) {
                engine.Update(33);
                engine.Draw();
                // Unloading after every draw means a second read would show up in the count if the
                // failed frame were retried.
                first.UnloadOffscreenResources();
            }
            // A red value of 0 shows that the damaged frame 0 drew none of its red pixels.
            EXPECT_EQ(bvtest::ReadPixel(15, 15).r, 0);
            EXPECT_EQ(CountLines("ANIM: [" + AnimFolder() + "/Torn.tex] frame 0 of sequence 0: "), 1);
            // No ANIM line of any kind beyond the one report, whether from the second instance or
            // from later frames.
            EXPECT_EQ(CountLines("ANIM: "), 1);
            // One read of the damaged block (none with the file in memory), by
            // whichever instance tried it first.
            EXPECT_EQ(reads.Count(), inMemory ? 0 : 1);

            // The sound frame beside it still draws.
            first.Hold(HashString("Walk"), 1, false, false);
            // Drawing frame 1 makes the single extra streamed read counted below.
            engine.Draw();
            EXPECT_EQ(bvtest::ReadPixel(15, 15).r, 255);
            first.Hold(HashString("Walk"), 0, false, false);
            engine.Draw();
            EXPECT_EQ(CountLines("ANIM: "), 1);
            // The second read is frame 1's block; going back to frame 0 adds neither a read nor a
            // report.
            EXPECT_EQ(reads.Count(), inMemory ? 0 : 2);
            engine.RemoveAnimation(&first);
            engine.RemoveAnimation(&second);
        }
    }
}

}  // namespace
