// The framework's own save-record rules, through a title that keeps them.

#include "framework/SaveGame.h"
#include "device/DeviceControl.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using bvtest::TempDir;

namespace {

typedef bvfw::SaveGame<9, 31, 40, 1> Base;

// A title that overrides only the ident, so the framework's level rule runs.
class PlainSave : public Base {
public:
    // The base is handed the address and size of m_record, the block it reads, checks and writes.
    // With noFile, m_bNoFile makes reads and writes succeed without touching disk; otherwise
    // KeepFile binds the record to path.
    PlainSave(const std::string& path, bool noFile) : Base(&m_record, sizeof(m_record))
    {
        if (noFile)
            m_bNoFile = true;
        else
            KeepFile(path);
    }
    // A fixed, non-zero ident; SpoilIdent zeroing it is what makes ValidateData fail in the second
    // test.
    uint32_t GetSaveGameDataIdent() const override { return 0x31323334u; }
    /// Overwrites the ident, as a stray write would.
    void SpoilIdent() { m_record.ident = 0; }

private:
    Data m_record;
};

class FrameworkSaveGameTest : public bvtest::DeviceTest {
protected:
    TempDir dir;
    std::string path = dir / "Save.bin";
};

TEST_F(FrameworkSaveGameTest, TheFrameworkRuleStartsTwoLevelsAboveTheGrade)
{
    struct Case {
        uint32_t grade;
        bool noFile;
        uint8_t level;
    };
    // Each case gives the grade, whether a file is used, and the level every activity should get.
    // With a file, grades 0, 3 and 8 give the grade plus two (3 gives 5); grades 9 and 255 give 1,
    // as does any grade without a file.
    const Case cases[] = {{0, false, 2}, {3, false, 5}, {8, false, 10}, {9, false, 1},
                          {255, false, 1}, {3, true, 1}, {8, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade) + (c.noFile ? " without a file" : ""));
        device::SetPlayerGrade(0, c.grade);
        device::ClearDebugLines();
        PlainSave save(path, c.noFile);
        // Nothing in this test writes the file, so with a file the read finds nothing and returns
        // false; without one it reports success.
        EXPECT_EQ(save.ReadAllData(), c.noFile);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(save.GetData_ActivityLevel(i), c.level);
            EXPECT_EQ(save.GetData_ActivitySublevel(i), 1);
        }
        // The framework's rule says nothing; only the title's announces levels.
        const std::vector<std::string> lines = device::DebugLines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("activity level") != std::string::npos; }),
                  0);
    }
}

TEST_F(FrameworkSaveGameTest, ARecordWithASpoiltIdentIsNeverWritten)
{
    PlainSave save(path, false);
    save.ReadAllData();
    EXPECT_TRUE(save.ValidateData());
    ASSERT_TRUE(save.WriteAllData());
    const std::string stored = TempDir::ReadFile(path);
    // Changing the play time means any write that got through would alter the bytes compared at
    // the end.
    save.SetData_PlayTime(99);
    save.SpoilIdent();
    EXPECT_FALSE(save.ValidateData());
    EXPECT_FALSE(save.WriteAllData());
    EXPECT_EQ(TempDir::ReadFile(path), stored);
}

TEST_F(FrameworkSaveGameTest, WithoutAFileNothingIsWrittenAndBothReportSuccess)
{
    PlainSave save(path, true);
    EXPECT_TRUE(save.ReadAllData());
    EXPECT_TRUE(save.WriteAllData());
    EXPECT_TRUE(TempDir::List(dir.Path()).empty());
}

}  // namespace
