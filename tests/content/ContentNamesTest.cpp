/*
 * Checks the content manifest against the game in three ways: every name the registered tables
 * claim, every clip an animation's frame callbacks cue, and a hand-built manifest with planted
 * wrong names that must be reported in a fixed wording. A fixture then copies the generated title
 * folder into a device tree and creates the path registry. The engine's own loaders then start the
 * debug overlay, the fonts and the screen transition, and the test fails if any debug line was
 * printed. Each manager is created, used and destroyed in turn, and the debug lines are read only
 * after the last one is gone.
 */
#include "engine/3d/ModelManager.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "framework/ScreenTransition.h"
#include "tests/support/ContentReferences.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/GLFixture.h"
#include "tests/support/GeneratedContent.h"

#include <memory>

namespace {

// Built from the build-defined BV_SOURCE_DIR, so the test reads the manifest from the source tree
// and not from a copy.
const std::string kManifestPath = std::string(BV_SOURCE_DIR) + "/content/manifest.json";

// Non-fatal on purpose: a failed load and each error the manifest lists become separate failures,
// and the manifest is still returned so the caller's checks run and show what else is wrong.
bvcontent::Manifest TheManifest()
{
    bvcontent::Manifest m;
    EXPECT_TRUE(m.Load(kManifestPath));
    for (const std::string& e : m.Errors())
        ADD_FAILURE() << e;
    return m;
}

TEST(ContentNames, EveryNameTheCodeUsesIsInTheManifest)
{
    // The size check keeps an empty registry from passing the missing-name loop with nothing
    // checked.
    const bvtest::ContentReferences refs = bvtest::ContentReferences::Registered();
    EXPECT_GT(refs.Size(), 0u);
    for (const std::string& missing : refs.MissingFrom(TheManifest()))
        ADD_FAILURE() << missing;
}

// Each callback name is a pair of frame (first) and cued clip name (second), and both go into the
// failure message.
TEST(ContentNames, EveryClipAnAnimationCuesIsInTheManifest)
{
    const bvcontent::Manifest m = TheManifest();
    for (const bvcontent::AnimationSpec& a : m.animations)
        for (const bvcontent::SequenceSpec& s : a.sequences)
            for (const auto& c : s.callbacks)
                for (const auto& name : c.names)
                    EXPECT_NE(m.FindClip(name.second), nullptr)
                        << a.name << "/" << s.name << " frame " << name.first << " cues " << name.second;
}

// The first set of calls names only things the parsed manifest holds, so nothing may be reported.
// The manifest lists only the point Mouth, yet Hotspot0 and Origin pass, so MissingFrom accepts
// those two names without a listing. The second set plants one wrong name of each kind.
TEST(ContentNames, APlantedMissingNameIsReportedByName)
{
    bvcontent::Manifest m;
    ASSERT_TRUE(m.Parse(R"({
      "animations": {"A3_Bubble": {"sequences": {"Idle": {"points": {"Mouth": [1, 2]}}}}},
      "clips": {"QTNA0299": {"kind": "voice"}},
      "fonts": [{"name": "Debug", "size": 7}],
      "models": {"ScreenTransition": {"quad": [2, 2], "material": "ScreenCapture", "sequences": {"T": 1}}}
    })"));
    bvtest::ContentReferences refs;
    refs.SetTable("A3Scene");
    refs.Clip("QTNA0299").Sequence("A3_Bubble", "Idle").Point("A3_Bubble", "Idle", "Mouth");
    refs.Rect("A3_Bubble", "Idle", "Hotspot0").Point("A3_Bubble", "Idle", "Origin").Font("Debug", 7);
    refs.ModelMaterial("ScreenTransition", "ScreenCapture");
    EXPECT_TRUE(refs.MissingFrom(m).empty());

    refs.Clip("QTNA0300").Sequence("A3_Bubble", "Idel").Point("A3_Bubble", "Idle", "Mouht");
    // A sequence asked for by hash is reported in hex, as the expected list shows.
    refs.Font("Debug", 9).Animation("A3_Bubbles").SequenceHash("A3_Bubble", 0x12345678u);
    refs.ModelMaterial("ScreenTransition", "ScreenCopy").Texture("Sand");
    const std::vector<std::string> missing = refs.MissingFrom(m);
    const std::vector<std::string> expected = {
        "A3Scene: clip QTNA0300 is not in the manifest",
        "A3Scene: animation A3_Bubble has no sequence Idel",
        "A3Scene: sequence A3_Bubble/Idle has no point Mouht",
        "A3Scene: font Debug size 9 is not in the manifest",
        "A3Scene: animation A3_Bubbles is not in the manifest",
        "A3Scene: animation A3_Bubble has no sequence 0x12345678",
        "A3Scene: model ScreenTransition has no material ScreenCopy",
        "A3Scene: texture Sand is not in the manifest",
    };
    // The comparison is of whole vectors, so the reports must come in the order the references
    // were added, each prefixed with the table name given to SetTable.
    EXPECT_EQ(missing, expected);
}

// What the engine loads as the title starts, from the generated folder,
// through its own loaders: nothing reported missing.
class StartupContent : public bvtest::DisplayTest {
protected:
    // The path registry is created only after the generated title has been copied into the tree,
    // so its folders exist when it is made.
    void SetUp() override
    {
        bvtest::DisplayTest::SetUp();
        tree_.reset(new bvtest::DeviceTree());
        bvtest::CopyGeneratedTitle(tree_->Folders().title);
        bv::PathRegistry::Create();
    }
    // Undoes SetUp in reverse order: registry, then tree, then display.
    void TearDown() override
    {
        bv::PathRegistry::Destroy();
        tree_.reset();
        bvtest::DisplayTest::TearDown();
    }

    std::unique_ptr<bvtest::DeviceTree> tree_;
};

TEST_F(StartupContent, StartupAssetsLoadWithoutADiagnostic)
{
    bv::FontManager::Create();
    bv::DebugOverlay::Create();
    // Asserted so that a missing overlay or font ends the test before the dereferences that
    // follow.
    ASSERT_NE(bv::DebugOverlay::sm_pInstance, nullptr);
    ASSERT_NE(bv::DebugOverlay::sm_pInstance->GetFont(), nullptr);
    EXPECT_TRUE(bv::DebugOverlay::sm_pInstance->GetFont()->IsLoaded());
    // Each font is released before FontManager::Destroy, and the overlay's font is only checked,
    // not released.
    for (const auto& font : {std::make_pair("Debug", 9u), std::make_pair("QVCurry", 12u)}) {
        bv::Font* f = bv::FontManager::sm_pInstance->GetFont(font.first, font.second);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->IsLoaded()) << font.first;
        bv::FontManager::sm_pInstance->ReleaseFont(f);
    }
    bv::DebugOverlay::Destroy();
    bv::FontManager::Destroy();

    // The framework title's start: the transition model from the model folders.
    std::string path;
    // FindFile fills path with the first match in the model folders; the transition is built from
    // that path.
    ASSERT_TRUE(bv::PathRegistry::FindFile(bv::PathRegistry::sm_pInstance->m_modelPaths, "ScreenTransition.mmd", path));
    bv::ModelManager::Create();
    bvfw::ScreenTransition::Create(path);
    bvfw::ScreenTransition& t = *bvfw::ScreenTransition::sm_pInstance;
    EXPECT_NE(t.GetModelInstance(), nullptr);
    EXPECT_NE(t.GetCaptureMaterial(), nullptr);
    // Model mode plays the placeholder's sequence to its end.
    t.Play("Transition", bv::Fixed(0.001));
    int frames = 0;
    // At most 200 frames of 33 ms, about 6.6 s of clock. Each frame moves the device clock before
    // the host update, then updates and draws the transition.
    for (; frames < 200 && !t.IsTransitionComplete(); ++frames) {
        device::AdvanceClock(33);
        bv::GameHost::s_pGameHost->Update();
        t.Update(33);
        t.Draw();
    }
    EXPECT_TRUE(t.IsTransitionComplete());
    // The sequence must have needed more frames than the transition's startup count to finish.
    EXPECT_GT(frames, int(bvfw::ScreenTransition::kStartupFrames));
    bvfw::ScreenTransition::Destroy();
    bv::ModelManager::Destroy();

    const std::vector<std::string> lines = device::DebugLines();
    // The streamed message is built only on failure, so front() is read only when there is at
    // least one line.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
