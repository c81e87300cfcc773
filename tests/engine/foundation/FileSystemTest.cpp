/*
 * Tests FileSystem's wrappers over C stdio, FileExists, and GetBuildTimestamp. GetBuildTimestamp
 * finds App.so in the title folder through PathRegistry and formats that file's modification time
 * in local time. The timestamp takes the form of month abbreviation, unpadded day, year, and
 * hour:minute:second with a two-digit hour. Output is cut to the buffer, and "unknown" is written
 * when no registry or file is available. The BuildTimestamp fixture destroys the registry after
 * each test, because tests create it at different points.
 */
#include "engine/foundation/FileSystem.h"
#include "engine/foundation/PathRegistry.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

using bv::FileSystem;
using bvtest::TempDir;

namespace {

class FileSystemTest : public bvtest::DeviceTest {
protected:
    TempDir dir;
};

TEST_F(FileSystemTest, WrappersHandBackTheCLibraryResults)
{
    const std::string path = dir / "w.bin";
    FILE* f = FileSystem::FileOpen(path, "w+b");
    ASSERT_NE(f, nullptr);
    char out[] = "0123456789";
    // Five items of two bytes each: the return value is the item count, 5, and the position
    // advances by 10 bytes.
    EXPECT_EQ(FileSystem::FileWrite(out, 2, 5, f), 5u);
    EXPECT_EQ(FileSystem::FileTell(f), 10);
    // Seeking four bytes back from the end of the 10-byte file lands on offset 6, so the next read
    // returns "6789".
    EXPECT_EQ(FileSystem::FileSeek(f, -4, SEEK_END), 0);
    char in[4] = {};
    EXPECT_EQ(FileSystem::FileRead(in, 1, 4, f), 4u);
    EXPECT_EQ(std::string(in, 4), "6789");
    // A read at end of file returns 0 without setting the error flag.
    EXPECT_EQ(FileSystem::FileRead(in, 1, 4, f), 0u);
    EXPECT_EQ(FileSystem::FileError(f), 0);
    FileSystem::FileRewind(f);
    EXPECT_EQ(FileSystem::FileTell(f), 0);
    EXPECT_EQ(FileSystem::FileClose(f), 0);
    // Opening a path inside a missing folder fails with null rather than creating the folder.
    EXPECT_EQ(FileSystem::FileOpen(dir / "nope/x", "rb"), nullptr);
    // Only checks that listing open files runs without failing.
    FileSystem::DebugPrintOpenFiles();
}

TEST_F(FileSystemTest, FileExistsForFilesAndFolders)
{
    TempDir::WriteFile(dir / "f", std::string("x"));
    EXPECT_TRUE(FileSystem::FileExists((dir / "f").c_str()));
    EXPECT_TRUE(FileSystem::FileExists(dir.Path().c_str()));
    EXPECT_FALSE(FileSystem::FileExists((dir / "g").c_str()));
    // A null path reports false instead of being dereferenced.
    EXPECT_FALSE(FileSystem::FileExists(nullptr));
}

class BuildTimestamp : public bvtest::DeviceTest {
protected:
    void TearDown() override
    {
        bv::PathRegistry::Destroy();
        bvtest::DeviceTest::TearDown();
    }
};

TEST_F(BuildTimestamp, IsTheCodeFilesModificationTimeInLocalTime)
{
    bvtest::DeviceTree tree;
    bv::PathRegistry::Create();
    const std::string app = tree.Title("App.so");
    TempDir::WriteFile(app, std::string("code"));
    // 2026-12-13 00:56:47 local time: both digits of the day, hour 0.
    struct tm when = {};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 13;
    when.tm_min = 56;
    when.tm_sec = 47;
    // -1 lets mktime decide daylight saving, so t is the local wall-clock time given.
    when.tm_isdst = -1;
    const time_t t = std::mktime(&when);
    struct timespec times[2] = {{t, 0}, {t, 0}};
    // Sets both access and modification times to t; the timestamp is read from the modification
    // time.
    ASSERT_EQ(::utimensat(AT_FDCWD, app.c_str(), times, 0), 0);

    struct tm local;
    ASSERT_NE(::localtime_r(&t, &local), nullptr);
    char month[8];
    std::strftime(month, sizeof month, "%b", &local);
    // Builds the expected text from localtime of t, so the check holds in any time zone: the day
    // is unpadded and the hour is zero-padded to two digits.
    const std::string expected = std::string(month) + " " + std::to_string(local.tm_mday) + " " +
                                 std::to_string(local.tm_year + 1900) + " " + (local.tm_hour < 10 ? "0" : "") +
                                 std::to_string(local.tm_hour) + ":56:47";
    char text[64];
    FileSystem::GetBuildTimestamp(text, sizeof text);
    EXPECT_EQ(std::string(text), expected);
    EXPECT_EQ(expected.substr(0, 7), "Dec 13 ");

    // A single-digit day has no padding.
    when.tm_mday = 3;
    const time_t t3 = std::mktime(&when);
    struct timespec times3[2] = {{t3, 0}, {t3, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, app.c_str(), times3, 0), 0);
    FileSystem::GetBuildTimestamp(text, sizeof text);
    // A single-digit day is written as one digit, with no leading zero or space.
    EXPECT_EQ(std::string(text).substr(0, 11), "Dec 3 2026 ");

    // Cut to the buffer.
    char small[6];
    // A six-byte buffer holds five characters plus the terminator.
    FileSystem::GetBuildTimestamp(small, sizeof small);
    EXPECT_EQ(std::string(small), "Dec 3");
}

TEST_F(BuildTimestamp, UnknownWhenTheCodeFileCannotBeExamined)
{
    char text[32];
    FileSystem::GetBuildTimestamp(text, sizeof text);
    // Without a registry there is no title folder to look in.
    EXPECT_EQ(std::string(text), "unknown");  // no registry
    bvtest::DeviceTree tree;
    bv::PathRegistry::Create();
    FileSystem::GetBuildTimestamp(text, sizeof text);
    EXPECT_EQ(std::string(text), "unknown");  // no App.so
    // A zero size or null buffer must return without writing anything.
    FileSystem::GetBuildTimestamp(text, 0);
    FileSystem::GetBuildTimestamp(nullptr, 10);
}

}  // namespace
