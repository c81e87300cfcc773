// Tap training on the real title when its doubloons cannot be tapped: their
// animation refused (missing, empty, or its header damaged), or loaded
// without the "Hotspot0" hit area. The lesson could never be finished and no
// button leaves it, so it is left at once, saying why in one line and
// awarding nothing, and the child goes on to the exploration as after a
// finished lesson; adventure from the main menu gets there every time. An
// intact private copy of the content still makes a lesson that stays.

#include "common/GameTitle.h"
#include "common/MainMenu.h"
#include "common/TapTrainingMenu.h"
#include "common/activity/a1/ExplorationScene.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/Window.h"
#include "framework/Button.h"
#include "tests/support/ActivityDriver.h"
#include "tests/support/AnimFileBuilder.h"
#include "tests/support/GeneratedContent.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using bvtest::ActivityDriver;
using bvtest::TempDir;

constexpr bv::u32 kTapTraining = 36;
constexpr bv::u32 kExploration = 12;
constexpr bv::u32 kMainMenu = game::GameTitle::kMainMenuScene;
const char kDubloonFile[] = "AnimData/M6_TapDubloon.anim";
const char kDubloonTexture[] = "AnimData/M6_TapDubloon.tex";
const char kLine[] = "TapTraining: no doubloons to tap, on to the exploration\n";
const char kNoHotspotLine[] = "TapTraining: [M6_TapDubloon] no Hotspot0 to tap, on to the exploration\n";

// Save-record offsets: tap training done, doubloon total.
constexpr size_t kTrainedOffset = 300;
constexpr size_t kDubloonsOffset = 308;

int Count(const std::vector<std::string>& lines, const std::string& line)
{
    return int(std::count(lines.begin(), lines.end(), line));
}

struct Damage {
    const char* name;
    /// The doubloon rebuilt whole, its sequences and bounds as the content
    /// has them, with no "Hotspot0".
    bool noHotspot;
    /// Nothing left of the file.
    bool remove;
    /// The bytes kept from the start (when below the size).
    size_t keep;
    /// A 32-bit word written at an offset (none when at is negative): the
    /// header's sequence count at 16.
    int at;
    uint32_t word;
};

const Damage kDamages[] = {
    {"missing", false, true, 0, -1, 0},
    {"empty", false, false, 0, -1, 0},
    {"header damaged", false, false, SIZE_MAX, 16, 0xFFFFFFFFu},
    {"no hit area", true, false, 0, -1, 0},
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

std::string Text(const bvformat::AnimFileWriter::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class TapTrainingContentTest : public bvtest::ActivityTest, public ::testing::WithParamInterface<Damage> {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        options.privateContent = true;
        // Long frames: the fades, the menu's tour and the hub's welcome in
        // fewer sanitised frames.
        options.frameMs = 500;
        return options;
    }

    void Damage(const ::Damage& d)
    {
        if (d.noHotspot) {
            bvtest::AnimFileBuilder coin;
            coin.AddSequence("Active").AddFrames(16, 40, 40, {255, 200, 0, 255}).AddRect("_bounds", 0, 0, 40, 40);
            coin.AddSequence("Trigger").AddFrames(8, 40, 40, {255, 255, 255, 255}).AddRect("_bounds", 0, 0, 40, 40);
            bvformat::AnimFileWriter::Bytes anim, tex;
            coin.Build(anim, tex);
            Driver().ReplaceTitleFile(kDubloonFile, Text(anim));
            Driver().ReplaceTitleFile(kDubloonTexture, Text(tex));
            return;
        }
        if (d.remove) {
            Driver().RemoveTitleFile(kDubloonFile);
            return;
        }
        std::string bytes = TempDir::ReadFile(Driver().TitleFolder() + "/" + kDubloonFile);
        ASSERT_GT(bytes.size(), 40u);
        bytes.resize(std::min(bytes.size(), d.keep));
        if (d.at >= 0)
            for (int i = 0; i < 4; ++i)
                bytes[size_t(d.at + i)] = char((d.word >> (8 * i)) & 0xFF);
        Driver().ReplaceTitleFile(kDubloonFile, bytes);
    }

    bool Settled(bv::u32 id)
    {
        ActivityDriver& d = Driver();
        return !d.Switching() && d.Scene() != nullptr && d.Scenes().GetSceneId() == id;
    }

    /// Steps until the main menu plays and takes input.
    bool MainMenuReady()
    {
        ActivityDriver& d = Driver();
        return d.StepUntil(
                   [&] {
                       bvfw::Menu* menu = d.Scenes().GetCurrentMenu();
                       return Settled(kMainMenu) && menu != nullptr && !menu->IsInputLocked();
                   },
                   1500) >= 0;
    }

    /// The main menu's adventure; true once the exploration plays.
    bool AdventureToTheExploration()
    {
        ActivityDriver& d = Driver();
        auto* menu = dynamic_cast<game::MainMenu*>(d.Scenes().GetCurrentMenu());
        if (menu == nullptr || !d.TapAnimation(*menu->GetButton(game::MainMenu::eAdventure)->GetAnimation()))
            return false;
        return d.StepUntil([&] { return Settled(kExploration); }, 600) >= 0 &&
               d.SceneAs<game::ExplorationScene>() != nullptr;
    }
};

TEST_P(TapTrainingContentTest, TheLessonThatCannotBeGivenLeadsOnToTheExplorationAwardingNothing)
{
    ActivityDriver& d = Driver();
    Damage(GetParam());
    // The damage stays in the test's own copy.
    const std::string shared = bvtest::GeneratedTitle() + "/" + kDubloonFile;
    EXPECT_GT(TempDir::ReadFile(shared).size(), 40u);
    const char* line = GetParam().noHotspot ? kNoHotspotLine : kLine;

    ASSERT_TRUE(d.Open(kMainMenu));
    // Twice: the lesson is not done after the first, so adventure leads into
    // it again, and out again to the exploration.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        ASSERT_TRUE(MainMenuReady());
        d.ClearDoneReasons();
        ASSERT_TRUE(AdventureToTheExploration());
        // The menu's choice, then the lesson left at once.
        EXPECT_EQ(d.DoneReasons(),
                  (std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eDone, bvfw::ExitReason::eLeave}));
        EXPECT_EQ(d.Scenes().GetGameMode(), game::GameSceneManager::eStoryMode);
        EXPECT_EQ(Count(ActivityDriver::DebugLines(), line), visit);
        // Nothing awarded: not trained, no doubloons, no badge.
        EXPECT_EQ(d.SaveWord(kTrainedOffset) & 0xFFu, 0u);
        EXPECT_EQ(d.SaveWord(kDubloonsOffset), 0u);
        EXPECT_TRUE(d.DeviceBadges().empty());
        EXPECT_TRUE(ActivityDriver::AchievementsLogged().empty());

        // Home from the hub (its welcome heard out): back to the main menu.
        ASSERT_GE(d.StepUntil([&] { return !d.Scene()->IsInputLocked(); }, 1500), 0);
        d.Press(ActivityDriver::kHome);
        if (d.Scenes().GetExitPopUp().GetWindowState() != bv::Window::eClosed) {
            d.Press(ActivityDriver::kUp);
            d.Press(ActivityDriver::kA);
        }
    }
    EXPECT_TRUE(MainMenuReady());
    EXPECT_EQ(Count(ActivityDriver::DebugLines(), kLine) + Count(ActivityDriver::DebugLines(), kNoHotspotLine), 2);
}

INSTANTIATE_TEST_SUITE_P(Damages, TapTrainingContentTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The private copy itself changes nothing: the lesson waits for its taps.
class TapTrainingIntactCopyTest : public bvtest::ActivityTest {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        options.privateContent = true;
        return options;
    }
};

TEST_F(TapTrainingIntactCopyTest, TheLessonStays)
{
    ActivityDriver& d = Driver();
    ASSERT_TRUE(d.Open(kTapTraining));
    auto* menu = dynamic_cast<game::TapTrainingMenu*>(d.Scenes().GetCurrentMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->HasNoDubloons());
    EXPECT_NE(menu->GetDubloon(2), nullptr);
    d.Step(60);
    EXPECT_EQ(d.Scenes().GetSceneId(), kTapTraining);
    EXPECT_TRUE(d.DoneReasons().empty());
    EXPECT_EQ(Count(ActivityDriver::DebugLines(), kLine), 0);
    EXPECT_EQ(Count(ActivityDriver::DebugLines(), kNoHotspotLine), 0);
}

}  // namespace
