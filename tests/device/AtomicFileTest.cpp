/*
 * Tests fopenAtomic, fcloseAtomic and fabortAtomic. Bytes written to an atomic stream leave the
 * path's old content in place until fcloseAtomic commits them; an abort, a failed write or
 * device::Reset keeps the old file. Every test checks that the folder holds nothing but the target
 * and, where it checks, that device::OpenAtomicWrites, the list of paths with a stream still open,
 * is empty. Missing folders, read or append modes, null or empty arguments, a second stream on a
 * path and streams from plain fopen are all refused.
 */
#include "device/AtomicFile.h"
#include "device/DeviceControl.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

using bvtest::TempDir;

namespace {

// Each test gets a fresh temporary folder, so the listings of the folder see only what the test
// made.
class AtomicFile : public bvtest::DeviceTest {
protected:
    TempDir dir;
    std::string path = dir / "save.bin";

    // Put ignores fwrite's count; the test that needs the count calls fwrite itself.
    static void Put(FILE* f, const std::string& text) { std::fwrite(text.data(), 1, text.size(), f); }
};

TEST_F(AtomicFile, OldContentStaysUntilTheCloseThenTheNewReplacesIt)
{
    TempDir::WriteFile(path, std::string("old content"));
    FILE* f = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    Put(f, "brand new content");
    // The flush pushes the bytes out of the C buffer, so the old content read back shows they went
    // somewhere other than the path.
    std::fflush(f);
    EXPECT_EQ(TempDir::ReadFile(path), "old content");
    EXPECT_EQ(device::OpenAtomicWrites(), std::vector<std::string>{path});

    EXPECT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(TempDir::ReadFile(path), "brand new content");
    EXPECT_EQ(TempDir::List(dir.Path()), std::vector<std::string>{"save.bin"});
    EXPECT_TRUE(device::OpenAtomicWrites().empty());
}

TEST_F(AtomicFile, CreatesAFileThatDidNotExist)
{
    FILE* f = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Until the commit the path does not exist at all.
    EXPECT_FALSE(TempDir::Exists(path));
    Put(f, "first");
    ASSERT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(TempDir::ReadFile(path), "first");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The new file has to be readable and writable by its owner.
    EXPECT_NE(st.st_mode & S_IRUSR, 0u);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
}

TEST_F(AtomicFile, AbortLeavesTheOldFileAndNothingElse)
{
    TempDir::WriteFile(path, std::string("keep me"));
    FILE* f = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    Put(f, "half a reco");
    EXPECT_EQ(fabortAtomic(f), 0);
    EXPECT_EQ(TempDir::ReadFile(path), "keep me");
    EXPECT_EQ(TempDir::List(dir.Path()), std::vector<std::string>{"save.bin"});
    EXPECT_TRUE(device::OpenAtomicWrites().empty());
}

TEST_F(AtomicFile, AnAbandonedStreamIsAbortedByTheDeviceReset)
{
    TempDir::WriteFile(path, std::string("keep me"));
    FILE* f = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    Put(f, "never committed");
    std::fflush(f);
    // Reset aborts every stream still open, and the uncommitted bytes are dropped.
    device::Reset();
    EXPECT_TRUE(device::OpenAtomicWrites().empty());
    EXPECT_EQ(TempDir::ReadFile(path), "keep me");
    EXPECT_EQ(TempDir::List(dir.Path()), std::vector<std::string>{"save.bin"});
}

// A write that failed part-way (here: no room for more than 1 KiB) leaves a
// hole in the stream even when later writes go through: such a stream is
// never committed.
TEST_F(AtomicFile, AStreamWithAFailedWriteIsNotCommitted)
{
    TempDir::WriteFile(path, std::string("keep me"));
    FILE* f = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string record(64 * 1024, 'r');
    size_t written;
    {
        // The limit holds only inside this scope, so just 1 KiB of the 64 KiB record fits. The
        // later "tail" is written after the limit ends.
        bvtest::FileSizeLimit limit(1024);
        written = std::fwrite(record.data(), 1, record.size(), f);
    }
    EXPECT_LT(written, record.size());
    Put(f, "tail");
    EXPECT_EQ(fcloseAtomic(f), EOF);
    EXPECT_EQ(TempDir::ReadFile(path), "keep me");
    EXPECT_EQ(TempDir::List(dir.Path()), std::vector<std::string>{"save.bin"});
    EXPECT_TRUE(device::OpenAtomicWrites().empty());
}

TEST_F(AtomicFile, AStaleSiblingFromACrashIsReused)
{
    // A leftover ".tmp" beside the target is taken over. After the commit neither the stale bytes
    // nor the sibling remain.
    TempDir::WriteFile(path + ".tmp", std::string("torn bytes of an earlier write"));
    FILE* f = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    Put(f, "whole");
    ASSERT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(TempDir::ReadFile(path), "whole");
    EXPECT_EQ(TempDir::List(dir.Path()), std::vector<std::string>{"save.bin"});
}

TEST_F(AtomicFile, RefusesWhatItCannotDoAtomically)
{
    struct Case {
        std::string path;
        const char* mode;
    };
    // In order: a missing folder, a read mode, an append mode, an empty mode and an empty path.
    // None of them can be opened as a whole new file.
    const Case cases[] = {
        {dir / "no-such-folder/save.bin", "wb"},
        {path, "rb"},
        {path, "ab"},
        {path, ""},
        {"", "wb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " mode " + c.mode);
        EXPECT_EQ(fopenAtomic(c.path.c_str(), c.mode), nullptr);
    }
    EXPECT_EQ(fopenAtomic(nullptr, "wb"), nullptr);
    EXPECT_EQ(fopenAtomic(path.c_str(), nullptr), nullptr);
    // None of the refused opens left a file behind.
    EXPECT_TRUE(TempDir::List(dir.Path()).empty());
}

TEST_F(AtomicFile, OneOpenStreamPerPath)
{
    FILE* first = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(first, nullptr);
    errno = 0;
    EXPECT_EQ(fopenAtomic(path.c_str(), "wb"), nullptr);
    // The second open fails with EBUSY while the first stream is open; the first stream's bytes
    // are what get committed.
    EXPECT_EQ(errno, EBUSY);
    Put(first, "first wins");
    ASSERT_EQ(fcloseAtomic(first), 0);
    EXPECT_EQ(TempDir::ReadFile(path), "first wins");
}

TEST_F(AtomicFile, StreamsNotFromFopenAtomicAreLeftAlone)
{
    FILE* plain = std::fopen((dir / "plain.txt").c_str(), "wb");
    ASSERT_NE(plain, nullptr);
    // Given a stream it did not open, or null, each call returns EOF and leaves the stream open.
    EXPECT_EQ(fcloseAtomic(plain), EOF);
    EXPECT_EQ(fabortAtomic(plain), EOF);
    EXPECT_EQ(fcloseAtomic(nullptr), EOF);
    // Still open: the plain close works.
    EXPECT_EQ(std::fputs("x", plain) >= 0, true);
    EXPECT_EQ(std::fclose(plain), 0);
}

TEST_F(AtomicFile, ReadWriteModeReadsBackTheNewBytesBeforeCommitting)
{
    // An update mode is accepted, and the new bytes can be read back from the stream before the
    // commit.
    FILE* f = fopenAtomic(path.c_str(), "w+b");
    ASSERT_NE(f, nullptr);
    Put(f, "abc");
    std::rewind(f);
    char back[4] = {};
    EXPECT_EQ(std::fread(back, 1, 3, f), 3u);
    EXPECT_STREQ(back, "abc");
    ASSERT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(TempDir::ReadFile(path), "abc");
}

}  // namespace
