// The whole title on the generated placeholder folder: the application object
// from CreateApp, entered on a power-on device, then every scene id the
// scene factory builds opened in turn and run for a while. Whatever a loader
// reports missing or refuses on the way (a clip, an animation, a sequence, a
// font, a model) fails the test, named with the scene that asked for it.
// Ids the factory has no class for yet are passed over, so scenes wired
// later are covered as they arrive.

#include "common/GameApp.h"
#include "common/GameSceneManager.h"
#include "common/GameTitle.h"
#include "device/CAppInterface.h"
#include "device/DeviceControl.h"
#include "engine/agent/Scene.h"
#include "engine/foundation/HashString.h"
#include "framework/SceneManager.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/GLFixture.h"
#include "tests/support/GeneratedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string kManifestPath = std::string(BV_SOURCE_DIR) + "/content/manifest.json";
constexpr uint32_t kFrameMs = 33;
// How long each scene runs unless it ends itself first: past the menus'
// reminders for a child who does nothing. Two seconds of frames at the
// title's pace for the fade and the opening, then longer frames to keep the
// whole visit quick.
constexpr uint32_t kSceneMs = 30000;
constexpr int kFullFrames = 60;
constexpr uint32_t kIdleFrameMs = 100;

// The debug lines by which the loaders say an asset is missing or unusable.
bool IsLoadFault(const std::string& line)
{
    static const char* const kAnywhere[] = {"Failed to find audio", "Couldn't find sequence index by name"};
    static const char* const kPrefixes[] = {"ANIM: ",  "FONT: ",   "TILEMAP: ", "MODEL: ",      "TEX: ",
                                            "WORLD: ", "LEVEL: [", "LOAD: ",    "SOUND: ",      "STREAM: ",
                                            "TRANSITION: ", "STRINGS: "};
    for (const char* text : kAnywhere)
        if (line.find(text) != std::string::npos)
            return true;
    for (const char* prefix : kPrefixes)
        if (line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

class SceneVisit : public bvtest::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        bvtest::UseSoftwareGL();
        tree_.reset(new bvtest::DeviceTree());
        manifest_ = bvtest::CopyGeneratedTitle(tree_->Folders().title);
        device::SetCurrentPlayer(0);
        // The runs in this process share one load of the title's statics.
        game::GameTitle::UnlockInput();
    }
    void TearDown() override
    {
        if (app_) {
            app_->Exit();
            app_.reset();
        }
        tree_.reset();
        DeviceTest::TearDown();
    }

    void Frame(uint32_t ms = kFrameMs)
    {
        device::AdvanceClock(ms);
        device::AdvanceAudio(ms);
        app_->Update();
    }

    // The line with a sequence's hash completed by the name it stands for,
    // when the manifest knows a sequence of that name.
    std::string Named(const std::string& line) const
    {
        const std::string marker = "Couldn't find sequence index by name: ";
        const size_t at = line.find(marker);
        if (at == std::string::npos)
            return line;
        const uint32_t hash = uint32_t(std::strtoul(line.c_str() + at + marker.size(), nullptr, 10));
        for (const bvcontent::AnimationSpec& a : manifest_.animations)
            for (const bvcontent::SequenceSpec& s : a.sequences)
                if (bv::HashString(s.name.c_str()) == hash)
                    return line + " (\"" + s.name + "\", as in " + a.name + ")";
        return line;
    }

    // Drops the scene that runs (and any switch under way), builds id as the
    // flow would have and runs it until it has been left for another (it
    // may end itself) or for kSceneMs; faults gets the loaders' fault lines
    // meanwhile. False when the factory has no class for id.
    bool Visit(uint32_t id, std::vector<std::string>& faults)
    {
        faults.clear();
        bvfw::SceneManager& scenes = *bvfw::SceneManager::sm_pInstance;
        scenes.GetTransitionSequencer().Empty();
        if (bv::Scene* scene = scenes.GetScene())
            scene->Leave();
        scenes.DestroyScene();
        game::GameTitle::UnlockInput();
        bvfw::SceneData row = scenes.GetSceneDataFromTable(id);
        row.id = id;  // ids outside the table (the play-again menu) keep theirs
        scenes.SetSceneData(row);
        device::ClearDebugLines();
        const bool built = scenes.CreateCurrScene();
        const std::string unbuilt = "SCENE: [" + std::to_string(id) + "] no scene class for this id";
        for (const std::string& line : device::DebugLines())
            if (line.rfind(unbuilt, 0) == 0)
                return false;
        if (!built) {
            faults.push_back("the factory could not build it");
            return true;
        }
        uint32_t ms = 0;
        for (int f = 0; ms < kSceneMs && scenes.GetSceneId() == id; ++f) {
            const uint32_t step = f < kFullFrames ? kFrameMs : kIdleFrameMs;
            Frame(step);
            ms += step;
        }
        for (const std::string& line : device::DebugLines())
            if (IsLoadFault(line))
                faults.push_back(Named(line));
        return true;
    }

    std::unique_ptr<bvtest::DeviceTree> tree_;
    bvcontent::Manifest manifest_;
    boost::shared_ptr<CAppInterface> app_;

    /// The application made and entered; any fault line its start printed
    /// fails the test.
    void StartTitle()
    {
        app_ = CreateApp(nullptr);
        ASSERT_TRUE(app_);
        app_->Enter();
        Frame();
        for (const std::string& line : device::DebugLines())
            if (IsLoadFault(line))
                ADD_FAILURE() << "title start: " << Named(line);
    }
};

// The scene ids in four runs of the title, so that none takes long.
struct SceneRange {
    uint32_t first;
    uint32_t end;
};

void PrintTo(const SceneRange& r, std::ostream* os) { *os << "ids " << r.first << " to " << r.end - 1; }

class EveryBuiltScene : public SceneVisit, public ::testing::WithParamInterface<SceneRange> {};

TEST_P(EveryBuiltScene, FindsAllItsAssets)
{
    ASSERT_NO_FATAL_FAILURE(StartTitle());
    std::string visited;
    std::vector<uint32_t> ids;
    std::vector<std::string> faults;
    for (uint32_t id = GetParam().first; id < GetParam().end; ++id) {
        if (!Visit(id, faults))
            continue;
        visited += " " + std::to_string(id);
        ids.push_back(id);
        for (const std::string& fault : faults)
            ADD_FAILURE() << "scene " << id << ": " << fault;
    }
    // The logo, the title card and the main menu at the least.
    for (uint32_t id : {10u, 11u, 31u}) {
        if (id >= GetParam().first && id < GetParam().end) {
            EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
        }
    }
    EXPECT_FALSE(ids.empty());
    RecordProperty("visited", visited);
    std::printf("scenes visited:%s\n", visited.c_str());
}

INSTANTIATE_TEST_SUITE_P(Ids, EveryBuiltScene,
                         ::testing::Values(SceneRange{0, 16}, SceneRange{16, 20}, SceneRange{20, 30},
                                           SceneRange{30, 40}),
                         [](const ::testing::TestParamInfo<SceneRange>& info) {
                             return std::to_string(info.param.first) + "To" + std::to_string(info.param.end - 1);
                         });

TEST_F(SceneVisit, AClipTakenAwayIsReportedByName)
{
    ASSERT_NO_FATAL_FAILURE(StartTitle());
    // The title card's narration.
    const bvcontent::ClipSpec* card = manifest_.FindClip("QTNA0005");
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(std::remove(tree_->Title(bvcontent::Manifest::ClipPath(*card)).c_str()), 0);
    std::vector<std::string> faults;
    ASSERT_TRUE(Visit(10, faults));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "Failed to find audio: QTNA0005\n");
}

}  // namespace
