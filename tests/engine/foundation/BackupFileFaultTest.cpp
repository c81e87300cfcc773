#include "engine/foundation/BackupFile.h"
#include "device/DeviceControl.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/FileFaultSweep.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <string>
#include <vector>

using bv::BackupFile;
using bv::u32;
using bvtest::TempDir;

namespace {

// The save record's size.
const u32 kSize = 404;

std::string Record(char tag)
{
    return bvtest::TaggedRecord(tag, kSize);
}

// Overwrites a block in place: a BackupFile holds on to its address.
void Fill(std::string& block, const std::string& bytes)
{
    std::memcpy(&block[0], bytes.data(), block.size());
}

class BackupFileFaults : public bvtest::DeviceTest {
protected:
    TempDir dir{bvtest::CheapSyncFolder()};
    std::string path = dir / "SaveGame.bin";
    std::string bak = path + ".bak";

    void Sweep(const std::vector<bvtest::FileFaultCase>& cases);
};

// One Write of a changed record over a whole main copy writes the companion
// (one write call, ordinary stream) and then the main copy (one write call,
// atomic). After each fault: the main copy is the old record or the new one,
// Write reports true exactly when it is the new, the companion is the old
// record or a prefix of it (never reported written when torn), a fresh Read
// gets the main copy back, no sibling is left, and the next Write without a
// fault saves the new record.
void BackupFileFaults::Sweep(const std::vector<bvtest::FileFaultCase>& cases)
{
    const std::string old = Record('A');
    const std::string fresh = Record('N');
    for (const bvtest::FileFaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir::WriteFile(path, old);
        std::string block = Record('z');
        BackupFile file(path, kSize, &block[0]);
        ASSERT_TRUE(file.Read());  // the companion becomes the old record too
        Fill(block, fresh);

        device::SetFileFaults(c.faults);
        const bool written = file.Write();
        const device::FileFaultsSeen seen = device::FileFaultsReport();
        device::ClearFileFaults();

        const std::string main = TempDir::ReadFile(path);
        const std::string companion = TempDir::ReadFile(bak);
        ASSERT_TRUE(main == old || main == fresh) << "main copy of " << main.size() << " bytes is neither";
        EXPECT_EQ(written, main == fresh);
        EXPECT_EQ(file.IsWritten(), written);
        EXPECT_TRUE(file.IsMainRead());
        EXPECT_TRUE(companion == old.substr(0, companion.size())) << "the companion is not the old record";
        if (file.IsBackupWritten()) {
            EXPECT_TRUE(companion == old);
        }
        // A fault that fails a step shows in a result; one that does not
        // (a short count, a folder sync) changes nothing visible.
        if (bvtest::FailingFaultFired(c.faults, seen)) {
            EXPECT_FALSE(written && file.IsBackupWritten());
        } else {
            EXPECT_TRUE(written && file.IsBackupWritten() && companion == old);
        }
        const bool companionOnlyStep =
            c.faults.path == bak && (c.faults.fsync || c.faults.rename || c.faults.folderSync);
        EXPECT_NE(seen.writeFired || seen.flushFired || seen.fsyncFired || seen.renameFired || seen.folderSyncFired,
                  c.beyond || companionOnlyStep);
        EXPECT_EQ(TempDir::List(dir.Path()), (std::vector<std::string>{"SaveGame.bin", "SaveGame.bin.bak"}));
        EXPECT_TRUE(device::OpenAtomicWrites().empty());

        std::string reread(kSize, '\0');
        BackupFile reader(path, kSize, &reread[0]);
        EXPECT_TRUE(reader.Read());
        EXPECT_TRUE(reread == main);

        EXPECT_TRUE(file.Write());
        EXPECT_TRUE(TempDir::ReadFile(path) == fresh);
    }
}

// The companion is an ordinary write: it may tear, the main copy goes on.
TEST_F(BackupFileFaults, EveryFaultAtEveryPointOfTheCompanionWrite)
{
    Sweep(bvtest::FileFaultSweep(bak, kSize, 1));
}

TEST_F(BackupFileFaults, EveryFaultAtEveryPointOfTheMainCopyWrite)
{
    Sweep(bvtest::FileFaultSweep(path, kSize, 1));
}

// Faults on both files: a disk that fills in the companion write stays full
// for the main copy's. (An offset fault would hit the companion only, as the
// companion sweep does.)
TEST_F(BackupFileFaults, EveryFaultAtEveryCallOfBothWrites)
{
    Sweep(bvtest::FileFaultSweep("", 0, 2));
}

// The main copy rebuilt from the companion at Read meets the same faults: a
// failed rebuild leaves the torn main copy in place, and Read still hands
// over the companion's record. (The rebuild is the same atomic write as the
// main copy's at Write, swept there at every offset.)
TEST_F(BackupFileFaults, AFailedRebuildAtReadStillRestoresTheRecord)
{
    for (const bvtest::FileFaultCase& c : bvtest::FileFaultSweep(path, 0, 1)) {
        SCOPED_TRACE(c.what);
        const std::string torn = Record('A').substr(0, 100);
        TempDir::WriteFile(path, torn);
        TempDir::WriteFile(bak, Record('B'));
        std::string block = Record('z');
        BackupFile file(path, kSize, &block[0]);
        device::SetFileFaults(c.faults);
        const bool read = file.Read();
        const device::FileFaultsSeen seen = device::FileFaultsReport();
        device::ClearFileFaults();
        EXPECT_TRUE(read);
        EXPECT_TRUE(file.IsRestored());
        EXPECT_TRUE(block == Record('B'));
        const bool fails = bvtest::FailingFaultFired(c.faults, seen);
        EXPECT_EQ(file.IsWritten(), !fails);
        EXPECT_TRUE(TempDir::ReadFile(path) == (fails ? torn : Record('B')));
        EXPECT_TRUE(TempDir::ReadFile(bak) == Record('B'));
        EXPECT_FALSE(TempDir::Exists(path + ".tmp"));
    }
}

}  // namespace
