#include "framework/MathFactsCYO.h"
#include "framework/Logger.h"
#include "tests/framework/CYOFixture.h"

#include <string>
#include <vector>

using bvfw::MathFactsCYO;
namespace CYOStatus = bvfw::CYOStatus;

namespace {

class MathFactsCYOTest : public bvtest::CYOTestBase {
protected:
    void SetUp() override
    {
        CYOTestBase::SetUp();
        bvfw::Logger::Create();
    }
    void TearDown() override
    {
        bvfw::Logger::Destroy();
        CYOTestBase::TearDown();
    }

    static void SetLevels(const std::vector<std::string>& texts, const std::vector<uint32_t>& statuses)
    {
        device::CurriculumList list;
        list.id = "MATH";
        list.completion = 4;
        for (size_t i = 0; i < texts.size(); ++i)
            list.entries.push_back({texts[i], "", statuses[i]});
        device::SetCurriculumList(kMathFacts, list);
    }
    // The log records since the last call, as "kind text text".
    static std::vector<std::string> Records()
    {
        std::vector<std::string> out;
        for (const device::ActivityLogRecord& r : device::ActivityLog()) {
            std::string line = r.kind;
            for (const device::ActivityLogField& f : r.fields)
                line += " " + f.text;
            out.push_back(line);
        }
        device::ClearActivityLog();
        return out;
    }
};

TEST_F(MathFactsCYOTest, TheCurrentEntryFollowsTheLastMasteredAndLevelUpEndsTheList)
{
    SetLevels({"1.1", "1.2", "2.1"}, {1, 1, 0});
    MathFactsCYO math;
    EXPECT_EQ(math.GetState(), MathFactsCYO::eInProgress);
    // With statuses 1, 1, 0 the current entry is index 2, "2.1", which reads as level 2, sub-level
    // 1.
    EXPECT_EQ(math.GetCurrentIndex(), 2u);
    EXPECT_EQ(math.GetLevel(), 2);
    EXPECT_EQ(math.GetSublevel(), 1);
    EXPECT_EQ(math.GetCurrentValue(), "2.1");
    // On the last entry, LevelUp marks it mastered, logs the list end with the list id and the
    // entry text, and returns false because no entry follows.
    EXPECT_FALSE(math.LevelUp());
    EXPECT_EQ(math.GetState(), MathFactsCYO::eAllMastered);
    EXPECT_EQ(PlatformStatuses(kMathFacts), (std::vector<uint32_t>{1, 1, 1}));
    EXPECT_EQ(Records(), std::vector<std::string>{"CyoExit MATH 2.1"});
    // Past the last entry: nothing to read or master.
    EXPECT_EQ(math.GetLevel(), 0);
    EXPECT_EQ(math.GetSublevel(), 0);
    EXPECT_EQ(math.GetCurrentValue(), "");
    EXPECT_FALSE(math.LevelUp());
    EXPECT_TRUE(Records().empty());
}

TEST_F(MathFactsCYOTest, LevelDownStepsBackAndLogsWithoutChangingStatuses)
{
    SetLevels({"1.1", "1.2", "2.1"}, {1, 1, 0});
    MathFactsCYO math;
    // The statuses stay as they were; only the index moves and the new entry's text is logged.
    EXPECT_TRUE(math.LevelDown());
    EXPECT_EQ(math.GetCurrentIndex(), 1u);
    EXPECT_EQ(Records(), std::vector<std::string>{"LevelDown 1.2"});
    EXPECT_EQ(PlatformStatuses(kMathFacts), (std::vector<uint32_t>{1, 1, 0}));
    EXPECT_TRUE(math.LevelDown());
    // At index 0 it returns false and logs nothing, so the only record left is the one from the
    // step before.
    EXPECT_FALSE(math.LevelDown());
    EXPECT_EQ(math.GetCurrentIndex(), 0u);
    EXPECT_EQ(Records(), std::vector<std::string>{"LevelDown 1.1"});
    // Up again from the first: it is mastered, the list end logged, the next level logged.
    EXPECT_TRUE(math.LevelUp());
    EXPECT_EQ(math.GetCurrentIndex(), 1u);
    EXPECT_EQ(Records(), (std::vector<std::string>{"CyoExit MATH 1.1", "LevelUp 1.2"}));
}

TEST_F(MathFactsCYOTest, SetAndGetMasteredUpTo)
{
    SetLevels({"1.1", "1.2", "2.1"}, {1, 0, 1});
    MathFactsCYO math;
    // Statuses 1, 0, 1 put the current index past the end: it follows the last mastered entry,
    // index 2, and not the first unmastered one.
    EXPECT_EQ(math.GetCurrentIndex(), 3u);
    EXPECT_EQ(math.GetMasteredUpTo(), 2);
    // Entries up to the given index become mastered and the rest not mastered, so 0 gives 1, 0, 0
    // and the current index 1.
    math.SetMasteredUpTo(0);
    EXPECT_EQ(math.GetCurrentIndex(), 1u);
    EXPECT_EQ(PlatformStatuses(kMathFacts), (std::vector<uint32_t>{1, 0, 0}));
    EXPECT_EQ(math.GetMasteredUpTo(), 0);
    math.SetMasteredUpTo(-1);
    EXPECT_EQ(math.GetMasteredUpTo(), -1);
    EXPECT_EQ(PlatformStatuses(kMathFacts), (std::vector<uint32_t>{0, 0, 0}));
    EXPECT_FALSE(math.isMathCYOAllMastered());
    // An index past the end masters the whole list and puts the current index at the count, 3.
    math.SetMasteredUpTo(5);
    EXPECT_EQ(math.GetCurrentIndex(), 3u);
    EXPECT_TRUE(math.isMathCYOAllMastered());
    EXPECT_EQ(math.GetState(), MathFactsCYO::eAllMastered);
}

// Texts are read only as far as they go; a character that is no digit is 0.
TEST_F(MathFactsCYOTest, LevelTextsOfAnyShape)
{
    const std::vector<std::string> texts = {"3.4", "7", "", "a.b", "5.x9", "12", "9.9.9"};
    // "12" reads as level 1 because only its first character is taken, and "9.9.9" reads as 9, 9.
    const int levels[] = {3, 7, 0, 0, 5, 1, 9};
    const int sublevels[] = {4, 0, 0, 0, 0, 0, 9};
    SetLevels(texts, std::vector<uint32_t>(texts.size(), 0));
    MathFactsCYO math;
    ASSERT_EQ(math.GetLevels().size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("\"" + texts[i] + "\"");
        EXPECT_EQ(math.GetLevels()[i].level, levels[i]);
        EXPECT_EQ(math.GetLevels()[i].sublevel, sublevels[i]);
        EXPECT_EQ(math.GetLevels()[i].text, texts[i]);
        EXPECT_EQ(math.GetLevels()[i].index, i);
    }
}

TEST_F(MathFactsCYOTest, OtherPlatformStatusesCountAsMasteredAndAreNeverSet)
{
    SetLevels({"1.1", "1.2"}, {7, 1});
    MathFactsCYO math;
    // Status 7 reads as other, yet the state is all mastered, so it counts as mastered.
    EXPECT_EQ(math.GetStatus(0), CYOStatus::eOther);
    EXPECT_EQ(math.GetStatus(1), CYOStatus::eMastered);
    EXPECT_EQ(math.GetState(), MathFactsCYO::eAllMastered);
    // Setting other changes nothing on the platform, so entry 1 stays at 1.
    math.SetStatus(1, CYOStatus::eOther);
    math.SetStatus(0, CYOStatus::eNotMastered);
    EXPECT_EQ(PlatformStatuses(kMathFacts), (std::vector<uint32_t>{0, 1}));
    // Out of range: the platform keeps nothing and reports status 0.
    math.SetStatus(9, CYOStatus::eMastered);
    EXPECT_EQ(math.GetStatus(9), CYOStatus::eNotMastered);
}

TEST_F(MathFactsCYOTest, WithoutAListThereIsNothingToFollow)
{
    MathFactsCYO math;
    // Without a list the constructor reports the missing file in two debug lines, and both moves
    // return false without logging.
    EXPECT_EQ(math.GetState(), MathFactsCYO::eNoList);
    EXPECT_EQ(device::DebugLines(), (std::vector<std::string>{"MathFactsCYO_pf::MathFactsCYO_pf ctor()\n",
                                                              "  m_bMathFactsCYOFileAvaialble=0\n"}));
    EXPECT_FALSE(math.LevelUp());
    EXPECT_FALSE(math.LevelDown());
    EXPECT_EQ(math.GetLevel(), 0);
    EXPECT_TRUE(Records().empty());
}

}  // namespace
