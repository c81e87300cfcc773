/*
 * Tests the content generator and its manifest parser. A small manifest holding every asset kind
 * is parsed and generated into temporary folders, and the output is compared across runs, against
 * a cache and after edits to the manifest text. Parse failures are checked to give one error per
 * fault, in a fixed order, each naming the path of the bad field. The GeneratedFolder fixture
 * generates into the title folder of an AnimTest tree, so the engine's own animation, sound, font,
 * texture and model loaders read the output back. Draws are checked by reading pixels, and loads
 * by the debug lines they print.
 */
#include "engine/foundation/HashString.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/3d/ModelFile.h"
#include "engine/3d/TextureFile.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/StreamingSound.h"
#include "tests/support/AnimFixture.h"
#include "tests/support/TempDir.h"
#include "tools/content/Canvas.h"
#include "tools/content/ContentGenerator.h"
#include "tools/content/Manifest.h"

#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

using bvcontent::ContentGenerator;
using bvcontent::Manifest;

namespace {

// One asset of every kind, clips of every kind and both encodings: small, so
// the audio tools run in well under a second.
const char kManifest[] = R"({
  "animations": {
    "A3_Bubble": {
      "layers": [{"name": "Main", "depth": 0}, {"name": "Shadow", "depth": -1.5}],
      "sequences": {
        "Idle": {"frames": 3, "size": [64, 48], "offset": [-32, -24],
                 "points": {"Mouth": [3, 4]}, "callbacks": {"0x451252C": {"1": "SFX_Pop"}},
                 "blank": [2]},
        "Pop": {"frames": 2, "size": [40, 40], "defaults": false, "rects": {"Hotspot0": [0, 0, 40, 40]}}
      }
    },
    "Backdrop": {"sequences": {"Still": {"size": [320, 240]}}}
  },
  "clips": {
    "QTNA0299": {"kind": "voice"},
    "SFX_Pop": {"kind": "effect", "length": 0.3},
    "MUS_Title.ogg": {"kind": "music", "length": 0.5},
    "SFX_Tap": {"kind": "effect", "length": 0.2, "format": "wav"}
  },
  "fonts": [{"name": "Debug", "size": 7}, {"name": "Big", "size": 24}],
  "textures": {"Sand": {"size": [64, 32]}},
  "models": {"ScreenTransition": {"quad": [320, 240], "material": "ScreenCapture", "sequences": {"Transition": 2}}}
})";

// A failed parse is reported with its first error, but the manifest is returned anyway, so the
// test goes on with whatever was parsed.
Manifest Parsed(const std::string& text)
{
    Manifest m;
    EXPECT_TRUE(m.Parse(text)) << (m.Errors().empty() ? "" : m.Errors()[0]);
    return m;
}

// Each run uses two jobs. The report is returned even when Run fails, after the failure has been
// recorded with its first error.
ContentGenerator::Report Generate(const Manifest& m, const std::string& out, const std::string& cache = "")
{
    ContentGenerator::Options options;
    options.outDir = out;
    options.cacheDir = cache;
    options.jobs = 2;
    ContentGenerator::Report report;
    EXPECT_TRUE(ContentGenerator(m, options).Run(report)) << (report.errors.empty() ? "" : report.errors[0]);
    return report;
}

// Relative path -> bytes of every file below folder.
std::map<std::string, std::string> Files(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[fs::relative(e.path(), folder).generic_string()] = bvtest::TempDir::ReadFile(e.path().string());
    return files;
}

TEST(ContentGenerator, SameManifestGivesTheSameBytes)
{
    const Manifest m = Parsed(kManifest);
    bvtest::TempDir a, b;
    Generate(m, a.Path());
    Generate(m, b.Path());
    const auto first = Files(a.Path());
    const auto second = Files(b.Path());
    EXPECT_EQ(first.size(), 15u);  // 2 x 2 animation files, 4 fonts, 1 texture, 1 model, 4 clips, the marker
    ASSERT_EQ(first.size(), second.size());
    for (const auto& f : first) {
        SCOPED_TRACE(f.first);
        ASSERT_EQ(second.count(f.first), 1u);
        // Compared with EXPECT_TRUE rather than EXPECT_EQ, so that a mismatch does not print the
        // files' binary contents.
        EXPECT_TRUE(f.second == second.at(f.first));
    }
}

TEST(ContentGenerator, SecondRunWritesNothingAndMakesNoClip)
{
    const Manifest m = Parsed(kManifest);
    bvtest::TempDir out, cache;
    const ContentGenerator::Report first = Generate(m, out.Path(), cache.Path());
    // 14 written against 15 files in the folder: by the count at 882, the marker is the file left
    // out.
    EXPECT_EQ(first.written, 14u);
    EXPECT_EQ(first.clipsMade, 4u);
    // Same output and cache folders as the first run: every file is counted unchanged rather than
    // written, and all four clips come from the cache.
    const ContentGenerator::Report second = Generate(m, out.Path(), cache.Path());
    EXPECT_EQ(second.written, 0u);
    EXPECT_EQ(second.unchanged, 14u);
    EXPECT_EQ(second.clipsMade, 0u);
    EXPECT_EQ(second.clipsCached, 4u);

    // A dropped asset leaves the folder; a changed one is rewritten alone.
    std::string text = kManifest;
    // Drops the texture entry and lengthens SFX_Pop from 0.3 to 0.4 seconds. The texture file is
    // then removed, and the clip is the only file rewritten and the only clip made.
    text.replace(text.find(R"("textures": {"Sand": {"size": [64, 32]}},)"),
                 std::string(R"("textures": {"Sand": {"size": [64, 32]}},)").size(), "");
    text.replace(text.find(R"("length": 0.3)"), std::string(R"("length": 0.3)").size(), R"("length": 0.4)");
    const ContentGenerator::Report third = Generate(Parsed(text), out.Path(), cache.Path());
    EXPECT_EQ(third.removed, 1u);
    EXPECT_EQ(third.written, 1u);
    EXPECT_EQ(third.clipsMade, 1u);
    EXPECT_FALSE(bvtest::TempDir::Exists(out / "Textures/Sand.tex"));
}

TEST(ContentGenerator, OnlyAFolderItMadeIsCleaned)
{
    bvtest::TempDir out;
    bvtest::TempDir::WriteFile(out / "Notes.txt", std::string("mine"));
    // Notes.txt was in the output folder before generation and survives it, next to the generated
    // font.
    Generate(Parsed(R"({"fonts": [{"name": "Debug", "size": 7}]})"), out.Path());
    EXPECT_TRUE(bvtest::TempDir::Exists(out / "Notes.txt"));
    EXPECT_TRUE(bvtest::TempDir::Exists(out / "Fonts/Debug_7.fdata"));
}

TEST(ContentGenerator, MalformedManifestNamesEveryFault)
{
    Manifest m;
    EXPECT_FALSE(m.Parse("{ not json"));
    // The four faults: zero frames, a callback key that is not hex, an unknown clip kind and the
    // misspelt key "lenght".
    EXPECT_FALSE(m.Parse(R"({"clips": {"A": {"kind": "song"}, "B": {"kind": "voice", "lenght": 2}},
                             "animations": {"C": {"sequences": {"Idle": {"frames": 0}}},
                                            "D": {"sequences": {"Idle": {"callbacks": {"0xZZ": {}}}}}}})"));
    const std::vector<std::string>& e = m.Errors();
    // Exactly four errors, so none carry over from the failed first Parse. Animation errors come
    // before clip errors, and the unknown key is quoted in its message.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_NE(e[0].find("animations.C.Idle.frames"), std::string::npos) << e[0];
    EXPECT_NE(e[1].find("animations.D.Idle.callbacks.0xZZ"), std::string::npos) << e[1];
    EXPECT_NE(e[2].find("clips.A.kind"), std::string::npos) << e[2];
    EXPECT_NE(e[3].find("\"lenght\""), std::string::npos) << e[3];
}

TEST(ContentGenerator, BlankFramesMustBeFramesOfTheirSequence)
{
    Manifest m;
    // Frames count from 0 (see the blank frame 2 of the three-frame Idle above), so blank 2 is
    // outside a two-frame sequence. A bare number where a list is expected also fails.
    EXPECT_FALSE(m.Parse(R"({"animations": {"A": {"sequences": {"Idle": {"frames": 2, "blank": [2]}}},
                                            "B": {"sequences": {"Idle": {"blank": 0}}}}})"));
    const std::vector<std::string>& e = m.Errors();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NE(e[0].find("animations.A.Idle.blank"), std::string::npos) << e[0];
    EXPECT_NE(e[1].find("animations.B.Idle.blank"), std::string::npos) << e[1];
}

// The generated folder, read back by the engine's own loaders.
class GeneratedFolder : public bvtest::AnimTest {
protected:
    void SetUp() override
    {
        bvtest::AnimTest::SetUp();
        manifest_ = Parsed(kManifest);
        // Generated into the tree's title folder, where the engine's loaders look.
        Generate(manifest_, tree_->Folders().title);
        // At 12 frames a second a frame lasts about 83.3 ms. The callback test relies on this.
        bv::TileAnimation::SetDefaultFramesPerSecond(bv::Fixed(12));
    }

    Manifest manifest_;
};

TEST_F(GeneratedFolder, EveryAnimationDrawsEverySequence)
{
    for (const bvcontent::AnimationSpec& a : manifest_.animations) {
        bv::TileAnimData data(a.name.c_str(), false, false);
        for (const bvcontent::SequenceSpec& s : a.sequences) {
            SCOPED_TRACE(a.name + "/" + s.name);
            bv::TileAnimation anim(&data);
            anim.Play(bv::HashString(s.name.c_str()));
            // The frame's top-left corner at the screen's.
            anim.SetPosition(bv::Vector3(bv::Fixed(-s.offsetX), bv::Fixed(-s.offsetY), bv::Fixed(0)));
            UsePixelProjection();
            bv::AnimationEngine engine;
            engine.AddAnimation(&anim);
            engine.Draw();
            engine.RemoveAnimation(&anim);
            // The bottom-right inside the border is bare paper.
            const bvcontent::Rgba paper = bvcontent::Canvas::ColourFor(a.name + "/" + s.name);
            // ColourFor takes the animation/sequence name, so each sequence is checked against its
            // own paper colour, within 12 per channel.
            const bvtest::Rgba got = bvtest::ReadPixel(s.width - 3, s.height - 3);
            EXPECT_NEAR(got.r, paper.r, 12);
            EXPECT_NEAR(got.g, paper.g, 12);
            EXPECT_NEAR(got.b, paper.b, 12);
            // Every point the manifest names for the sequence must be found at frame 0 of the
            // current sequence.
            for (const std::string& p : Manifest::PointNames(s))
                EXPECT_TRUE(anim.HasPoint(bv::HashString(p.c_str()), 0, bv::AnimInfo::kCurrentSequence)) << p;
        }
    }
    // Loads are announced; refusals are "ANIM: [name] ..." lines.
    for (const std::string& line : device::DebugLines())
        EXPECT_EQ(line.find("ANIM:"), std::string::npos) << line;
}

TEST_F(GeneratedFolder, ABlankFrameDrawsNothingAndKeepsItsBounds)
{
    bv::TileAnimData data("A3_Bubble", false, false);
    bv::TileAnimation anim(&data);
    // Position (32, 24) cancels Idle's offset of (-32, -24), so the 64x48 frame covers pixels
    // 0..63 by 0..47 and (61, 45) lies just inside its bottom-right corner.
    anim.SetPosition(bv::Vector3(bv::Fixed(32), bv::Fixed(24), bv::Fixed(0)));
    const bvcontent::Rgba paper = bvcontent::Canvas::ColourFor("A3_Bubble/Idle");
    for (const bv::u32 frame : {1u, 2u}) {
        SCOPED_TRACE(frame);
        anim.Hold(bv::HashString("Idle"), frame, false, false);
        // Cleared to black, so a frame that draws nothing leaves a channel sum of 0.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        UsePixelProjection();
        bv::AnimationEngine engine;
        engine.AddAnimation(&anim);
        engine.Draw();
        engine.RemoveAnimation(&anim);
        const bvtest::Rgba got = bvtest::ReadPixel(61, 45);
        // Frame 2 is listed as blank and draws nothing; frame 1 draws its paper.
        if (frame == 2) {
            EXPECT_EQ(got.r + got.g + got.b, 0);
        } else {
            EXPECT_NEAR(got.r, paper.r, 12);
            EXPECT_NEAR(got.g, paper.g, 12);
            EXPECT_NEAR(got.b, paper.b, 12);
        }
        // The blank frame still has its _bounds rect.
        EXPECT_TRUE(anim.HasRect(bv::HashString("_bounds"), frame, bv::HashString("Idle")));
    }
}

TEST_F(GeneratedFolder, CallbackValuesAreTheHashesOfTheirNames)
{
    bv::TileAnimData data("A3_Bubble", false, false);
    bv::TileAnimation anim(&data);
    anim.Play(bv::HashString("Idle"));
    // Nothing is reported before the animation has advanced.
    EXPECT_EQ(anim.GetCallback(0x451252Cu), 0u);
    // 84 is just past one 83.3 ms frame at 12 fps, which moves Idle into frame 1, the frame the
    // manifest gives the callback.
    anim.Update(84);
    // The value read is the hash of the clip name SFX_Pop.
    EXPECT_EQ(anim.GetCallback(0x451252Cu), bv::HashString("SFX_Pop"));
}

TEST_F(GeneratedFolder, EveryClipDecodes)
{
    for (const bvcontent::ClipSpec& c : manifest_.clips) {
        SCOPED_TRACE(c.name);
        const std::string path = tree_->Title(Manifest::ClipPath(c));
        if (c.wav) {
            void* samples = nullptr;
            uint32_t bytes = 0, rate = 0;
            uint8_t format = 0;
            bv::SoundBuffer::LoadWavBuffer(path, &samples, &bytes, &rate, &format);
            EXPECT_NE(samples, nullptr);
            EXPECT_EQ(rate, 16000u);  // played as is, with no note
            // bytes / 2 / 16000 takes two bytes per sample and one channel: a 0.2 second clip is
            // 6400 bytes.
            EXPECT_NEAR(double(bytes) / 2 / 16000, c.length, 0.01);
            bv::SoundBuffer::ReleaseWavBuffer(samples);
            continue;
        }
        OggVorbis_File file;
        ASSERT_EQ(ov_fopen(path.c_str(), &file), 0);
        // Ogg clips are generated at 22050 Hz.
        EXPECT_EQ(ov_info(&file, -1)->rate, 22050);
        const double seconds = ov_time_total(&file, -1);
        // The voice clip has no length in the manifest, so it is only required to last more than
        // 0.3 seconds.
        if (c.length > 0)
            EXPECT_NEAR(seconds, c.length, 0.01);
        else
            EXPECT_GT(seconds, 0.3);  // spoken words
        char pcm[4096];
        long total = 0;
        int section = 0;
        // ov_read decodes to 16-bit signed little-endian samples until it returns 0 at the end or
        // a negative error.
        for (long n; (n = ov_read(&file, pcm, sizeof pcm, 0, 2, 1, &section)) > 0;)
            total += n;
        // ov_pcm_total counts samples per channel, so total bytes equal twice that only for one
        // channel of 16-bit samples.
        EXPECT_EQ(total, ov_pcm_total(&file, -1) * 2);
        ov_clear(&file);
    }
}

// The sounds look their clips up by the names the code plays them by; a name
// may carry the extension already.
TEST_F(GeneratedFolder, EveryClipIsFoundByItsName)
{
    for (const bvcontent::ClipSpec& c : manifest_.clips) {
        SCOPED_TRACE(c.name);
        // Cleared before each clip, so any line left afterwards belongs to that clip.
        device::ClearDebugLines();
        if (c.wav) {
            // WAV clips load whole through MemorySound and the rest are streamed. Any debug line
            // printed while loading counts as a failure.
            bv::MemorySound sound(c.name, false);
            EXPECT_NE(sound.GetBuffer(), nullptr);
            for (const std::string& line : device::DebugLines())
                ADD_FAILURE() << line;
            continue;
        }
        bv::StreamingSound sound;
        sound.Load(c.name);
        for (const std::string& line : device::DebugLines())
            ADD_FAILURE() << line;
    }
}

TEST_F(GeneratedFolder, FontsTexturesAndModelsLoad)
{
    // The font manager is created just for the font loop and destroyed before textures and models
    // load.
    bv::FontManager::Create();
    for (const bvcontent::FontSpec& f : manifest_.fonts) {
        SCOPED_TRACE(f.name + " " + std::to_string(f.size));
        bv::Font* font = bv::FontManager::sm_pInstance->GetFont(f.name.c_str(), f.size);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->IsLoaded());
        // The loaded font's height equals the size the manifest asked for.
        EXPECT_EQ(font->GetHeight(), f.size);
        EXPECT_GT(font->MeasureText("Placeholder").x, bv::Fixed(0));
        bv::FontManager::sm_pInstance->ReleaseFont(font);
    }
    bv::FontManager::Destroy();

    bv::TextureFile texture;
    EXPECT_TRUE(texture.Load(tree_->Title("Textures/Sand.tex")));

    std::string path;
    // The model is located through the registry's model paths, as the engine finds it, rather than
    // by a fixed folder.
    ASSERT_TRUE(bv::PathRegistry::FindFile(bv::PathRegistry::sm_pInstance->m_modelPaths, "ScreenTransition.mmd", path));
    bv::ModelFile model(path, 0);
    ASSERT_TRUE(model.IsLoaded());
    ASSERT_EQ(model.GetMaterialCount(), 1u);
    EXPECT_STREQ(model.GetMaterial(0)->name, "ScreenCapture");
    ASSERT_NE(model.FindSequence(bv::HashString("Transition")), nullptr);
    // If any line was printed, the first one is shown.
    EXPECT_TRUE(device::DebugLines().empty()) << device::DebugLines()[0];
}

}  // namespace

// The extension is optional in a clip name, and the kind picks the folder: effect to SFX, voice to
// Dialogue, music to Music.
TEST(Manifest, AClipNamedWithItsExtensionGetsTheFileThePlayerLooksFor)
{
    const struct {
        const char* name;
        bvcontent::ClipSpec::Kind kind;
        const char* path;
    } rows[] = {{"SFX_Shimmer.ogg", bvcontent::ClipSpec::kEffect, "Audio/SFX/SFX_Shimmer.ogg"},
                {"SFX_Shimmer", bvcontent::ClipSpec::kEffect, "Audio/SFX/SFX_Shimmer.ogg"},
                {"QTNA0015", bvcontent::ClipSpec::kVoice, "Audio/Dialogue/QTNA0015.ogg"},
                {"MUS_Exploring", bvcontent::ClipSpec::kMusic, "Audio/Music/MUS_Exploring.ogg"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bvcontent::ClipSpec c;
        c.name = row.name;
        c.kind = row.kind;
        EXPECT_EQ(Manifest::ClipPath(c), row.path);
    }
}

TEST(ContentGenerator, AClipNamedWithAndWithoutItsExtensionIsOneFile)
{
    bvtest::TempDir out;
    const ContentGenerator::Report r = Generate(Parsed(R"({"clips": {
        "SFX_Pop": {"kind": "effect", "length": 0.1}, "SFX_Pop.ogg": {"kind": "effect", "length": 0.1}}})"),
                                                out.Path());
    // The two names map to one file, so exactly one clip is made or taken from the cache.
    EXPECT_EQ(r.clipsMade + r.clipsCached, 1u);
    EXPECT_TRUE(bvtest::TempDir::Exists(out / "Audio/SFX/SFX_Pop.ogg"));

    // Two different clips for one file stay a fault.
    bvtest::TempDir other;
    ContentGenerator::Options options;
    options.outDir = other.Path();
    ContentGenerator::Report clash;
    // The same two names with different lengths make Run fail and leave an error in the report.
    EXPECT_FALSE(ContentGenerator(Parsed(R"({"clips": {
        "SFX_Pop": {"kind": "effect", "length": 0.1}, "SFX_Pop.ogg": {"kind": "effect", "length": 0.2}}})"),
                                  options)
                     .Run(clash));
    EXPECT_FALSE(clash.errors.empty());
}
