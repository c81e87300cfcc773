#include "device/AtomicFile.h"
#include "device/DeviceControl.h"
#include "device/DeviceFile.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/FileFaultSweep.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

using bvtest::TempDir;

namespace {

const uint32_t kRecord = 404;
const uint32_t kPieces = 4;

std::string Record(char tag)
{
    return bvtest::TaggedRecord(tag, kRecord);
}

class AtomicFileFaults : public bvtest::DeviceTest {
protected:
    TempDir dir{bvtest::CheapSyncFolder()};
    std::string path = dir / "save.bin";

    // The record in four flushed pieces: four write calls. A careless writer
    // goes on after a failed piece; the commit must still refuse the stream.
    int Save(const std::string& record)
    {
        FILE* f = fopenAtomic(path.c_str(), "wb");
        if (f == nullptr)
            return EOF;
        const size_t piece = kRecord / kPieces;
        for (size_t at = 0; at < kRecord; at += piece) {
            std::fwrite(record.data() + at, 1, piece, f);
            std::fflush(f);
        }
        return fcloseAtomic(f);
    }
};

TEST_F(AtomicFileFaults, EveryFaultAtEveryPointKeepsTheOldFileOrCommitsTheNew)
{
    const std::string old = Record('A');
    const std::string fresh = Record('N');
    TempDir::WriteFile(path, old);
    for (const bvtest::FileFaultCase& c : bvtest::FileFaultSweep(path, kRecord, kPieces)) {
        SCOPED_TRACE(c.what);
        device::SetFileFaults(c.faults);
        const int result = Save(fresh);
        const device::FileFaultsSeen seen = device::FileFaultsReport();
        device::ClearFileFaults();

        const bool fired = seen.writeFired || seen.flushFired || seen.fsyncFired || seen.renameFired ||
                           seen.folderSyncFired;
        EXPECT_NE(fired, c.beyond);
        if (c.beyond) {
            EXPECT_EQ(seen.writeCalls, kPieces);  // the sweep covers every call
        }
        const bool fails = bvtest::FailingFaultFired(c.faults, seen);
        EXPECT_EQ(result, fails ? EOF : 0);
        const std::string now = TempDir::ReadFile(path);
        EXPECT_TRUE(now == (fails ? old : fresh)) << "the file holds " << now.size() << " bytes, not the "
                                                  << (fails ? "old" : "new") << " record";
        EXPECT_EQ(TempDir::List(dir.Path()), std::vector<std::string>{"save.bin"});
        EXPECT_TRUE(device::OpenAtomicWrites().empty());

        // Without the fault the same write goes through (and sets up the next case).
        ASSERT_EQ(Save(old), 0);
        ASSERT_TRUE(TempDir::ReadFile(path) == old);
    }
}

TEST_F(AtomicFileFaults, AFullDiskFailsEveryLaterWriteUntilTheFaultsAreSetAgain)
{
    TempDir::WriteFile(path, Record('A'));
    device::FileFaults full;
    full.write = device::WriteFault::NoSpace;
    full.writeOffset = 150;
    device::SetFileFaults(full);
    FILE* f = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string fresh = Record('N');
    const size_t piece = kRecord / kPieces;
    // Call 1 takes bytes 0-100, call 2 stops at 150 (a short count), its
    // follow-up meets the full disk, and so do calls for the later pieces.
    for (size_t at = 0; at < kRecord; at += piece) {
        std::fwrite(fresh.data() + at, 1, piece, f);
        errno = 0;
        const int flushed = std::fflush(f);
        SCOPED_TRACE("piece at " + std::to_string(at));
        EXPECT_EQ(flushed, at == 0 ? 0 : EOF);
        EXPECT_EQ(errno, at == 0 ? 0 : ENOSPC);
    }
    EXPECT_EQ(device::FileFaultsReport().writeCalls, 5u);
    EXPECT_EQ(fcloseAtomic(f), EOF);
    EXPECT_TRUE(TempDir::ReadFile(path) == Record('A'));
    device::SetFileFaults(device::FileFaults());
    EXPECT_EQ(Save(fresh), 0);
    EXPECT_TRUE(TempDir::ReadFile(path) == fresh);
}

// With no faults set the layer hands out the C library's own streams; set,
// they reach only the path named.
TEST_F(AtomicFileFaults, FaultsReachOnlyTheStreamsOpenedForTheirPathWhileSet)
{
    const std::string other = dir / "other.bin";
    FILE* plain = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(plain, nullptr);
    EXPECT_GE(::fileno(plain), 0);
    ASSERT_EQ(fabortAtomic(plain), 0);

    device::FileFaults faults;
    faults.path = path;
    faults.write = device::WriteFault::NoSpace;
    faults.writeCall = 1;
    device::SetFileFaults(faults);
    for (const std::string& p : {other, path}) {
        SCOPED_TRACE(p);
        FILE* f = fopenAtomic(p.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(::fileno(f) >= 0, p == other);
        std::fputs("x", f);
        EXPECT_EQ(fcloseAtomic(f), p == other ? 0 : EOF);
        FILE* g = fopenDevice(p.c_str(), "wb");
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(::fileno(g) >= 0, p == other);
        std::fputs("y", g);
        EXPECT_EQ(std::fclose(g), p == other ? 0 : EOF);
        FILE* r = fopenDevice(p.c_str(), "rb");
        ASSERT_NE(r, nullptr);
        EXPECT_GE(::fileno(r), 0);  // reading meets no faults
        std::fclose(r);
    }
    EXPECT_EQ(TempDir::ReadFile(other), "y");
    EXPECT_EQ(device::FileFaultsReport().writeCalls, 2u);

    // The device reset ends them.
    device::Reset(device::ClockMode::Virtual);
    FILE* after = fopenAtomic(path.c_str(), "wb");
    ASSERT_NE(after, nullptr);
    EXPECT_GE(::fileno(after), 0);
    std::fputs("z", after);
    EXPECT_EQ(fcloseAtomic(after), 0);
    EXPECT_EQ(TempDir::ReadFile(path), "z");
}

// The ordinary stream meets the same faults as the atomic one; a flush fault
// fails its close although the bytes went out.
TEST_F(AtomicFileFaults, OrdinaryStreamsMeetWriteAndFlushFaults)
{
    struct Case {
        const char* what;
        device::FileFaults faults;
        int closed;
        std::string content;
    };
    device::FileFaults shortWrite;
    shortWrite.write = device::WriteFault::Short;
    shortWrite.writeOffset = 3;
    device::FileFaults full = shortWrite;
    full.write = device::WriteFault::NoSpace;
    device::FileFaults flush;
    flush.flush = true;
    const Case cases[] = {
        {"short write", shortWrite, 0, "abcdefgh"},
        {"no space", full, EOF, "abc"},
        {"failed flush", flush, EOF, "abcdefgh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device::SetFileFaults(c.faults);
        FILE* f = fopenDevice(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(std::fputs("abcdefgh", f), 1);
        EXPECT_EQ(std::fclose(f), c.closed);
        EXPECT_EQ(TempDir::ReadFile(path), c.content);
    }
    // Appending counts offsets from the end of the file.
    TempDir::WriteFile(path, std::string("0123"));
    device::FileFaults atSix = full;
    atSix.writeOffset = 6;
    device::SetFileFaults(atSix);
    FILE* f = fopenDevice(path.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    std::fputs("4567", f);
    EXPECT_EQ(std::fclose(f), EOF);
    EXPECT_EQ(TempDir::ReadFile(path), "012345");
}

}  // namespace
