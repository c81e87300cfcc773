// Tap training on the real title when its doubloons' animation is refused
// (missing, empty, or its header damaged): the lesson could never be
// finished and no button leaves it, so it goes straight back to the main
// menu, awarding nothing, and says why in one line. An intact private copy
// of the content still makes a lesson that stays.

#include "common/GameTitle.h"
#include "common/TapTrainingMenu.h"
#include "tests/support/ActivityDriver.h"
#include "tests/support/GeneratedContent.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using bvtest::ActivityDriver;
using bvtest::TempDir;

constexpr bv::u32 kTapTraining = 36;
const char kDubloonFile[] = "AnimData/M6_TapDubloon.anim";
const char kLine[] = "TapTraining: no doubloons to tap, back to the main menu\n";

// Save-record offsets: tap training done, doubloon total.
constexpr size_t kTrainedOffset = 300;
constexpr size_t kDubloonsOffset = 308;

int Count(const std::vector<std::string>& lines, const std::string& line)
{
    return int(std::count(lines.begin(), lines.end(), line));
}

struct Damage {
    const char* name;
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
    {"missing", true, 0, -1, 0},
    {"empty", false, 0, -1, 0},
    {"header damaged", false, SIZE_MAX, 16, 0xFFFFFFFFu},
};

class TapTrainingContentTest : public bvtest::ActivityTest, public ::testing::WithParamInterface<Damage> {
protected:
    ActivityDriver::Options DriverOptions() const override
    {
        ActivityDriver::Options options;
        options.privateContent = true;
        // Long frames: the fades in fewer sanitised frames.
        options.frameMs = 100;
        return options;
    }

    void Damage(const ::Damage& d)
    {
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
};

TEST_P(TapTrainingContentTest, WithoutItsDoubloonsTheLessonGoesBackToTheMainMenuAwardingNothing)
{
    ActivityDriver& d = Driver();
    Damage(GetParam());
    // The damage stays in the test's own copy.
    const std::string shared = bvtest::GeneratedTitle() + "/" + kDubloonFile;
    EXPECT_GT(TempDir::ReadFile(shared).size(), 40u);
    // The lesson may be on its way out before it settles.
    d.Open(kTapTraining);
    ASSERT_GT(d.StepUntil([&] { return !d.Switching() && d.Scenes().GetSceneId() == game::GameTitle::kMainMenuScene; },
                          300),
              0);
    EXPECT_EQ(d.DoneReasons(), (std::vector<bvfw::ExitReason::eExitReason>{bvfw::ExitReason::eLeave}));
    EXPECT_EQ(Count(ActivityDriver::DebugLines(), kLine), 1);
    // Nothing awarded: not trained, no doubloons, no badge.
    EXPECT_EQ(d.SaveWord(kTrainedOffset) & 0xFFu, 0u);
    EXPECT_EQ(d.SaveWord(kDubloonsOffset), 0u);
    EXPECT_TRUE(d.DeviceBadges().empty());
    EXPECT_TRUE(ActivityDriver::AchievementsLogged().empty());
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
}

}  // namespace
