/*
 * Tests the device activity log. Records appended through the CLogFile singleton come back from
 * device::ActivityLog in order, as a kind name and named, typed fields. device::Reset empties the
 * log and sets the profile flag again. device::WriteActivityLogJsonLines writes one JSON object
 * per record. Each test expects the fixture to hand it an empty log with the profile flag set.
 */
#include "device/CLogFile.h"
#include "device/DeviceControl.h"
#include "device/LogData/CActivityExit.h"
#include "device/LogData/CAchievementEarned.h"
#include "device/LogData/CHintRequest.h"
#include "device/LogData/CTitleStart.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

using bvtest::TempDir;

namespace {

class ActivityLog : public bvtest::DeviceTest {};

TEST_F(ActivityLog, RecordsKeepTheirArgumentsAndOwnTheirTexts)
{
    {
        std::string part = "PN-1";
        std::string version = "1.0.2";
        // 0xFFFFFFFF has to come back as 4294967295 through Number, not as -1.
        LogData::Quillmere::CTitleStart record(0xFFFFFFFFu, part.c_str(), version.c_str(), 1);
        // The texts are changed after the record is built and before it is appended. Reading back
        // "PN-1" and "1.0.2" shows the record copied them when it was constructed.
        part.assign("XXXX");
        version.clear();
        CLogFile::Instance()->Append(record);
    }
    CLogFile::Instance()->Append(LogData::Quillmere::CActivityExit(-5, 4));
    // A null text is read back as an empty field that is still marked as text.
    CLogFile::Instance()->Append(LogData::Quillmere::CHintRequest(3, nullptr));

    const std::vector<device::ActivityLogRecord> log = device::ActivityLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, "TitleStart");
    // The first and fourth names are checked by position, so fields keep the order of the record's
    // arguments.
    ASSERT_EQ(log[0].fields.size(), 4u);
    EXPECT_EQ(log[0].fields[0].name, "productId");
    EXPECT_EQ(log[0].Number("productId"), 0xFFFFFFFFll);
    EXPECT_EQ(log[0].Text("partNumber"), "PN-1");
    EXPECT_EQ(log[0].Text("packageVersion"), "1.0.2");
    EXPECT_EQ(log[0].fields[3].name, "titleFlag");
    EXPECT_EQ(log[0].Number("titleFlag"), 1);
    EXPECT_EQ(log[1].Number("activityBonus"), -5);
    EXPECT_EQ(log[1].Number("exitCode"), 4);
    EXPECT_EQ(log[2].Text("text"), "");
    EXPECT_TRUE(log[2].fields[1].isText);
}

TEST_F(ActivityLog, ProfileFlagAndRecordsGoBackToPowerOnAtReset)
{
    EXPECT_TRUE(CLogFile::Instance()->IsProfileSet());
    device::SetLogProfileSet(false);
    EXPECT_FALSE(CLogFile::Instance()->IsProfileSet());
    // The log keeps what it is given, profile or not.
    CLogFile::Instance()->Append(LogData::Quillmere::CAchievementEarned(40));
    EXPECT_EQ(device::ActivityLog().size(), 1u);
    // Reset in virtual clock mode sets the profile flag again and drops every record.
    device::Reset(device::ClockMode::Virtual);
    EXPECT_TRUE(CLogFile::Instance()->IsProfileSet());
    EXPECT_TRUE(device::ActivityLog().empty());
}

// The dump is read back with a JSON parser: every text survives escaping.
TEST_F(ActivityLog, JsonLinesDumpParsesBackToTheRecords)
{
    // The text holds a quote, a backslash, control bytes, DEL, a two-byte UTF-8 letter and then a
    // NUL. Everything from the NUL on is lost, because CTitleStart takes a C string.
    const std::string awkward = std::string("quote\" back\\ tab\t nl\n cr\r bell\x07 del\x7f ") + "\xc3\xa9" +
                                std::string(1, '\0') + "end";
    CLogFile::Instance()->Append(LogData::Quillmere::CTitleStart(99, awkward.c_str(), "", 1));
    // This is the smallest 32-bit int. It is written as -2147483647 - 1 because the literal
    // 2147483648 does not fit in an int.
    CLogFile::Instance()->Append(LogData::Quillmere::CActivityExit(-2147483647 - 1, 3));
    TempDir dir;
    const std::string path = dir / "log.jsonl";
    ASSERT_TRUE(device::WriteActivityLogJsonLines(path));

    std::istringstream lines(TempDir::ReadFile(path));
    std::string line;
    std::vector<nlohmann::json> parsed;
    // Each line must be a complete JSON document on its own; parse throws on a bad line, which
    // fails the test.
    while (std::getline(lines, line))
        parsed.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0]["record"], "TitleStart");
    EXPECT_EQ(parsed[0]["productId"], 99);
    // The text stops at its terminator, as a C text does.
    EXPECT_EQ(parsed[0]["partNumber"], awkward.substr(0, awkward.find('\0')));
    EXPECT_EQ(parsed[0]["titleFlag"], 1);
    EXPECT_EQ(parsed[1]["activityBonus"], -2147483647 - 1);
    EXPECT_EQ(parsed[1]["exitCode"], 3);

    // A path through a missing folder makes the write return false; no folders are created.
    EXPECT_FALSE(device::WriteActivityLogJsonLines(dir / "no/such/folder/log.jsonl"));
}

}  // namespace
