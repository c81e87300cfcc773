#include "engine/foundation/BackupFile.h"
#include "device/DeviceControl.h"
#include "tests/support/ChildReaper.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using bv::BackupFile;
using bv::u32;
using bvtest::TempDir;

namespace {

const u32 kSize = 404;

// Overwrites a block in place: a BackupFile holds on to its address.
void Fill(std::string& block, const std::string& bytes)
{
    std::memcpy(&block[0], bytes.data(), block.size());
}

// A record that differs from others in every byte position.
std::string Record(char tag, u32 size = kSize)
{
    std::string r(size, tag);
    for (u32 i = 0; i < size; i += 7)
        r[i] = char(tag + i / 7);
    return r;
}

class BackupFileTest : public bvtest::DeviceTest {
protected:
    TempDir dir;
    std::string path = dir / "SaveGame.bin";
    std::string bak = path + ".bak";
    std::string block = Record('z');

    std::unique_ptr<BackupFile> Make() { return std::make_unique<BackupFile>(path, kSize, &block[0]); }
};

TEST_F(BackupFileTest, NeitherCopyReadsNothingAndCreatesNothing)
{
    auto f = Make();
    EXPECT_FALSE(f->Read());
    EXPECT_EQ(block, Record('z'));
    EXPECT_FALSE(f->IsRestored());
    EXPECT_FALSE(f->IsMainRead());
    EXPECT_TRUE(TempDir::List(dir.Path()).empty());
}

TEST_F(BackupFileTest, ReadTakesTheCompanionWhenTheMainCopyIsNotWhole)
{
    struct Case {
        const char* what;
        bool mainExists;
        std::string main;
    };
    const Case cases[] = {
        {"only the companion", false, ""},
        {"main one byte short", true, Record('A').substr(1)},
        {"main one byte long", true, Record('A') + "x"},
        {"main empty", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(path.c_str());
        if (c.mainExists)
            TempDir::WriteFile(path, c.main);
        TempDir::WriteFile(bak, Record('B'));
        Fill(block, Record('z'));
        auto f = Make();
        EXPECT_TRUE(f->Read());
        EXPECT_EQ(block, Record('B'));
        EXPECT_TRUE(f->IsRestored());
        EXPECT_FALSE(f->IsMainRead());
        EXPECT_TRUE(f->IsWritten());
        EXPECT_EQ(TempDir::ReadFile(path), Record('B'));
        EXPECT_EQ(TempDir::ReadFile(bak), Record('B'));
    }
    EXPECT_EQ(TempDir::List(dir.Path()), (std::vector<std::string>{"SaveGame.bin", "SaveGame.bin.bak"}));
}

TEST_F(BackupFileTest, ReadTakesAWholeMainCopyAndRefreshesTheCompanion)
{
    for (bool companion : {false, true}) {
        SCOPED_TRACE(companion ? "stale companion" : "no companion");
        TempDir::WriteFile(path, Record('A'));
        if (companion)
            TempDir::WriteFile(bak, Record('C'));
        else
            std::remove(bak.c_str());
        Fill(block, Record('z'));
        auto f = Make();
        EXPECT_TRUE(f->Read());
        EXPECT_EQ(block, Record('A'));
        EXPECT_TRUE(f->IsMainRead());
        EXPECT_FALSE(f->IsRestored());
        EXPECT_TRUE(f->IsBackupWritten());
        EXPECT_EQ(TempDir::ReadFile(bak), Record('A'));
        EXPECT_EQ(TempDir::ReadFile(path), Record('A'));
    }
}

TEST_F(BackupFileTest, NoWholeCopyMeansNoRead)
{
    TempDir::WriteFile(path, Record('A').substr(2));
    TempDir::WriteFile(bak, Record('B') + "+");
    auto f = Make();
    EXPECT_FALSE(f->Read());
    EXPECT_EQ(block, Record('z'));
    EXPECT_EQ(TempDir::ReadFile(path), Record('A').substr(2));
    EXPECT_EQ(TempDir::ReadFile(bak), Record('B') + "+");
}

TEST_F(BackupFileTest, WriteWithoutChangesAfterReadTouchesNoFile)
{
    TempDir::WriteFile(path, Record('A'));
    auto f = Make();
    ASSERT_TRUE(f->Read());
    ASSERT_FALSE(f->IsCacheDirty());
    std::remove(path.c_str());
    std::remove(bak.c_str());
    EXPECT_FALSE(f->Write());  // the previous answer: Read wrote no main copy
    EXPECT_TRUE(TempDir::List(dir.Path()).empty());
}

TEST_F(BackupFileTest, WriteKeepsTheOldMainCopyAsTheCompanion)
{
    TempDir::WriteFile(path, Record('A'));
    auto f = Make();
    ASSERT_TRUE(f->Read());
    Fill(block, Record('N'));
    EXPECT_TRUE(f->IsCacheDirty());
    EXPECT_TRUE(f->Write());
    EXPECT_TRUE(f->IsMainRead());
    EXPECT_TRUE(f->IsBackupWritten());
    EXPECT_EQ(TempDir::ReadFile(bak), Record('A'));
    EXPECT_EQ(TempDir::ReadFile(path), Record('N'));

    // The cache now holds the old copy: one more write brings the companion up
    // to date, and the one after finds nothing to do.
    EXPECT_TRUE(f->IsCacheDirty());
    EXPECT_TRUE(f->Write());
    EXPECT_EQ(TempDir::ReadFile(bak), Record('N'));
    EXPECT_FALSE(f->IsCacheDirty());
    std::remove(bak.c_str());
    EXPECT_TRUE(f->Write());
    EXPECT_FALSE(TempDir::Exists(bak));
}

TEST_F(BackupFileTest, WriteWithoutAWholeMainCopyLeavesTheCompanionAlone)
{
    for (bool shortMain : {false, true}) {
        SCOPED_TRACE(shortMain ? "short main copy" : "no main copy");
        std::remove(path.c_str());
        if (shortMain)
            TempDir::WriteFile(path, std::string("torn"));
        TempDir::WriteFile(bak, Record('C'));
        Fill(block, Record('N'));
        auto f = Make();
        EXPECT_TRUE(f->Write());
        EXPECT_FALSE(f->IsMainRead());
        EXPECT_FALSE(f->IsBackupWritten());
        EXPECT_EQ(TempDir::ReadFile(bak), Record('C'));
        EXPECT_EQ(TempDir::ReadFile(path), Record('N'));
    }
}

TEST_F(BackupFileTest, TheFirstWriteBeforeAnyReadAlwaysWrites)
{
    // A zero block equals a zero-filled cache; it is written all the same.
    Fill(block, std::string(kSize, '\0'));
    auto f = Make();
    EXPECT_TRUE(f->IsCacheDirty());
    EXPECT_TRUE(f->Write());
    EXPECT_EQ(TempDir::ReadFile(path), std::string(kSize, '\0'));
}

TEST_F(BackupFileTest, CacheDataMakesTheNextWriteANoOp)
{
    auto f = Make();
    f->CacheData();
    EXPECT_FALSE(f->IsCacheDirty());
    EXPECT_FALSE(f->Write());
    EXPECT_TRUE(TempDir::List(dir.Path()).empty());
    block[100] ^= 1;
    EXPECT_TRUE(f->IsCacheDirty());
}

TEST_F(BackupFileTest, AFailedMainWriteCommitsNothingAndLeavesNothing)
{
    struct Case {
        const char* what;
        u32 size;
        rlim_t limit;
    };
    const Case cases[] = {
        // Larger than the stream buffer: fwrite itself comes up short.
        {"short write", 256 * 1024, 1024},
        // Buffered whole: the flush at the commit fails.
        {"failed commit", kSize, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(bak.c_str());
        TempDir::WriteFile(path, Record('A', c.size));
        std::string data = Record('A', c.size);
        BackupFile f(path, c.size, &data[0]);
        ASSERT_TRUE(f.Read());
        Fill(data, Record('N', c.size));
        bool written;
        {
            bvtest::FileSizeLimit limit(c.limit);
            written = f.Write();
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(f.IsWritten());
        EXPECT_EQ(TempDir::ReadFile(path), Record('A', c.size));
        EXPECT_TRUE(device::OpenAtomicWrites().empty());
        EXPECT_FALSE(TempDir::Exists(path + ".tmp"));
        // The old record is still there to read, and the next write goes through.
        std::string again(c.size, '\0');
        BackupFile reader(path, c.size, &again[0]);
        EXPECT_TRUE(reader.Read());
        EXPECT_EQ(again, Record('A', c.size));
        EXPECT_TRUE(f.Write());
        EXPECT_EQ(TempDir::ReadFile(path), Record('N', c.size));
    }
}

TEST_F(BackupFileTest, DescriptorVariantCreatesFilesReadableAndWritableByAll)
{
    const mode_t oldMask = ::umask(0);
    const int fd = BackupFile::OpenFileAtomicWrite(path);
    ::umask(oldMask);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "abc", 3), 3);
    EXPECT_EQ(BackupFile::FlushContentsToDisk(fd), 0);
    EXPECT_EQ(BackupFile::CloseFile(fd), 0);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u);
    EXPECT_EQ(TempDir::ReadFile(path), "abc");
    EXPECT_EQ(BackupFile::OpenFileAtomicWrite(dir / "none/x"), -1);
}

// Save number n of the kill test: record A or B in turn, n in its first four
// bytes, so a save that vanished after it was committed shows.
std::string NumberedRecord(u32 n, u32 size)
{
    std::string r = Record(n % 2 == 0 ? 'A' : 'B', size);
    for (int i = 0; i < 4; ++i)
        r[size_t(i)] = char(n >> (8 * i));
    return r;
}

// A child saves two records in turn, forever; it is killed at random moments.
// The child reports each save's start ('b') and its successful end ('e'; 'x'
// for a failed one). After every kill the main copy is whole, is one of the
// two records, and is the last save reported done or the one in flight: a
// committed save is never lost, a save never torn. A fresh Read gets it back.
TEST_F(BackupFileTest, KilledMidSaveNeverLosesOrTearsTheRecord)
{
    const u32 size = 64 * 1024;
    u32 committed = 0;
    {
        std::string data = NumberedRecord(committed, size);
        BackupFile first(path, size, &data[0]);
        ASSERT_TRUE(first.Write());
    }
    std::mt19937 random(20261213u);
    // A fixed count, not a time budget: slow fsync makes rounds slower, not fewer.
    for (int rounds = 1; rounds <= 12; ++rounds) {
        SCOPED_TRACE("round " + std::to_string(rounds));
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        bvtest::ChildReaper reaper;
        reaper.pid = ::fork();
        ASSERT_GE(reaper.pid, 0);
        if (reaper.pid == 0) {
            ::close(progress[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            std::string data = NumberedRecord(committed, size);
            BackupFile saver(path, size, &data[0]);
            for (u32 n = committed + 1; n < committed + 100000; ++n) {
                Fill(data, NumberedRecord(n, size));
                if (::write(progress[1], "b", 1) != 1)
                    break;
                const bool saved = saver.Write();
                if (::write(progress[1], saved ? "e" : "x", 1) != 1)
                    break;
            }
            ::_exit(0);
        }
        ::close(progress[1]);
        // Let it finish a few saves, timing them, then kill it at a random
        // point of the next one (a busy wait spread over one save's length).
        typedef std::chrono::steady_clock Clock;
        const int saves = int(random() % 3) + 1;
        Clock::duration saveTime{};
        Clock::time_point began;
        std::string log;
        char c;
        for (int i = 0; i < 2 * saves + 1; ++i) {
            ASSERT_EQ(::read(progress[0], &c, 1), 1) << "the saver stopped";
            log += c;
            if (c == 'b')
                began = Clock::now();
            else
                saveTime = Clock::now() - began;
        }
        const auto delay = saveTime * int(random() % 1200) / 1000;
        while (Clock::now() - began < delay) {
        }
        ::kill(reaper.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(reaper.pid, &status, 0), reaper.pid);
        reaper.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ran out of saves before the kill";
        // What the child reported before it died.
        while (::read(progress[0], &c, 1) == 1)
            log += c;
        ::close(progress[0]);
        ASSERT_EQ(log.find('x'), std::string::npos) << "a save failed";
        const u32 done = committed + u32(std::count(log.begin(), log.end(), 'e'));
        const bool inFlight = log.back() == 'b';

        const std::string main = TempDir::ReadFile(path);
        ASSERT_EQ(main.size(), size) << "main copy torn";
        u32 number = 0;
        for (int i = 0; i < 4; ++i)
            number |= u32(uint8_t(main[size_t(i)])) << (8 * i);
        ASSERT_TRUE(number == done || (inFlight && number == done + 1))
            << "main copy holds save " << number << "; " << done << " were done, one more "
            << (inFlight ? "in flight" : "not begun");
        ASSERT_TRUE(main == NumberedRecord(number, size)) << "main copy torn";
        std::string got(size, '\0');
        BackupFile reader(path, size, &got[0]);
        ASSERT_TRUE(reader.Read());
        ASSERT_TRUE(got == main);
        committed = number;
    }
}

}  // namespace

namespace {

// A whole copy the owner refuses counts as not whole: reading falls back to
// the companion and rebuilds the main copy; a save keeps the companion.
TEST_F(BackupFileTest, ARefusedMainCopyNeitherLoadsNorBecomesTheCompanion)
{
    auto usable = [](const void* copy) { return static_cast<const char*>(copy)[0] != 'X'; };
    std::string refused = Record('A');
    refused[0] = 'X';
    TempDir::WriteFile(path, refused);
    TempDir::WriteFile(bak, Record('B'));
    auto f = Make();
    f->SetContentCheck(usable);
    EXPECT_TRUE(f->Read());
    EXPECT_TRUE(f->IsRestored());
    EXPECT_EQ(block, Record('B'));
    EXPECT_EQ(TempDir::ReadFile(path), Record('B'));

    TempDir::WriteFile(path, refused);
    Fill(block, Record('N'));
    EXPECT_TRUE(f->Write());
    EXPECT_FALSE(f->IsMainRead());
    EXPECT_EQ(TempDir::ReadFile(bak), Record('B'));
    EXPECT_EQ(TempDir::ReadFile(path), Record('N'));

    TempDir::WriteFile(path, refused);
    TempDir::WriteFile(bak, refused);
    auto g = Make();
    g->SetContentCheck(usable);
    EXPECT_FALSE(g->Read());
    EXPECT_TRUE(g->IsCacheDirty());
}

}  // namespace

namespace {

// ReadCopy shows the owner a copy as it lies, whatever the content check
// says, and changes nothing: no file, not the block, not the cache.
TEST_F(BackupFileTest, ReadCopyReportsEachCopyAndTouchesNothing)
{
    auto refuseAll = [](const void*) { return false; };
    auto f = Make();
    f->SetContentCheck(refuseAll);
    std::string out(kSize, '-');
    EXPECT_EQ(f->ReadCopy(false, &out[0]), BackupFile::Copy::Missing);
    EXPECT_EQ(f->ReadCopy(true, &out[0]), BackupFile::Copy::Missing);
    EXPECT_EQ(out, std::string(kSize, '-'));

    TempDir::WriteFile(path, Record('A'));
    TempDir::WriteFile(bak, Record('B', kSize + 1));
    EXPECT_EQ(f->ReadCopy(false, &out[0]), BackupFile::Copy::Whole);
    EXPECT_EQ(out, Record('A'));
    EXPECT_EQ(f->ReadCopy(true, &out[0]), BackupFile::Copy::WrongSize);
    EXPECT_EQ(out, Record('A'));
    EXPECT_EQ(block, Record('z'));
    EXPECT_EQ(TempDir::ReadFile(path), Record('A'));
    EXPECT_EQ(TempDir::ReadFile(bak), Record('B', kSize + 1));
    // The cache was never filled: the first save still writes.
    EXPECT_TRUE(f->IsCacheDirty());

    TempDir::WriteFile(bak, Record('B'));
    EXPECT_EQ(f->ReadCopy(true, &out[0]), BackupFile::Copy::Whole);
    EXPECT_EQ(out, Record('B'));
    EXPECT_FALSE(f->Read());
    EXPECT_EQ(block, Record('z'));
}

}  // namespace
