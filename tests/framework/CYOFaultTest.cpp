#include "framework/CYO.h"
#include "tests/framework/CYOFixture.h"
#include "tests/support/FileFaultSweep.h"

#include "engine/foundation/BackupFile.h"
#include "engine/foundation/RandomExhaustiveBase.h"

#include <string>
#include <vector>

using bvfw::CYO;
using bvtest::TempDir;

namespace {

// The curriculum file kept on tmpfs where there is one: the sweeps commit
// thousands of times.
class CYOFaultTest : public bvtest::CYOTestBase {
protected:
    void SetUp() override
    {
        CYOTestBase::SetUp();
        bv::PathRegistry::Destroy();
        device::DeviceFolders folders = tree->Folders();
        folders.playerData = cheap.Path();
        device::SetFolders(folders);
        bv::PathRegistry::Create();
        playerFolder = bv::PathRegistry::sm_pInstance->m_playerDataPath;
        path = playerFolder + "/CYOData.bin";
        bv::RandomExhaustiveBase::ms_disableAllShuffling = true;
    }

    // After a fault: the file is whole and one of the two; no sibling is
    // left behind; a fresh read gets the main copy back.
    void ExpectOldOrNew(const std::string& old, const std::string& fresh, bool reported)
    {
        const std::string main = TempDir::ReadFile(path);
        ASSERT_TRUE(main == old || main == fresh) << "main copy of " << main.size() << " bytes is neither";
        EXPECT_EQ(reported, main == fresh);
        EXPECT_TRUE(device::OpenAtomicWrites().empty());
        EXPECT_FALSE(TempDir::Exists(path + ".tmp"));
        std::string reread(main.size(), '\0');
        bv::BackupFile reader(path, uint32_t(main.size()), &reread[0]);
        EXPECT_TRUE(reader.Read());
        EXPECT_TRUE(reread == main);
    }

    void SweepCorrectSpelling(const std::vector<bvtest::FileFaultCase>& cases);

    TempDir cheap{bvtest::CheapSyncFolder()};
    const device::CurriculumList list = WordList("LIST", 5, {0, 0});
};

// A correct spelling saves the counts: under a fault at any point of either
// copy's write the file holds the old counts or the new, the result says
// which (a failed main copy is never reported saved), and the next save goes
// through.
void CYOFaultTest::SweepCorrectSpelling(const std::vector<bvtest::FileFaultCase>& cases)
{
    device::SetCurriculumList(kWords, list);
    const std::string old = FileFor(list, {1, 0});
    const std::string fresh = FileFor(list, {2, 0});
    for (const bvtest::FileFaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir::WriteFile(path, old);
        CYO cyo("LIST");
        ASSERT_FALSE(cyo.WasListReset());
        ASSERT_EQ(cyo.GetNextWordData().index, 0u);

        device::SetFileFaults(c.faults);
        const bool saved = cyo.CurrWordSpelledCorrectly();
        const device::FileFaultsSeen seen = device::FileFaultsReport();
        device::ClearFileFaults();

        ExpectOldOrNew(old, fresh, saved);
        if (bvtest::FailingFaultFired(c.faults, seen) && c.faults.path == path) {
            EXPECT_FALSE(saved);
        }
        EXPECT_TRUE(cyo.CommitCYOData());
        EXPECT_TRUE(TempDir::ReadFile(path) == fresh);
    }
}

TEST_F(CYOFaultTest, EveryFaultAtEveryPointOfTheMainCopyWrite)
{
    SweepCorrectSpelling(bvtest::FileFaultSweep(path, 256, 1));
}

// The companion is an ordinary write: it may tear, the main copy goes on.
TEST_F(CYOFaultTest, EveryFaultAtEveryPointOfTheCompanionWrite)
{
    SweepCorrectSpelling(bvtest::FileFaultSweep(path + ".bak", 256, 1));
}

// A disk that fills in the companion write stays full for the main copy's.
TEST_F(CYOFaultTest, EveryFaultAtEveryCallOfBothWrites)
{
    SweepCorrectSpelling(bvtest::FileFaultSweep("", 0, 2));
}

// A file of another list is replaced by a fresh one at construction: a fault
// leaves the old file whole and the curriculum without a store to practise.
TEST_F(CYOFaultTest, AFreshStartIsWrittenWholeOrReportedFailed)
{
    device::CurriculumList stale = list;
    stale.entries[1].value = "old";
    device::SetCurriculumList(kWords, list);
    const std::string old = FileFor(stale, {3, 4});
    const std::string fresh = FileFor(list, {0, 0});
    for (const bvtest::FileFaultCase& c : bvtest::FileFaultSweep(path, 256, 1)) {
        SCOPED_TRACE(c.what);
        TempDir::WriteFile(path, old);
        std::remove((path + ".bak").c_str());
        device::SetFileFaults(c.faults);
        CYO cyo("LIST");
        const device::FileFaultsSeen seen = device::FileFaultsReport();
        device::ClearFileFaults();

        ExpectOldOrNew(old, fresh, cyo.GetState() == CYO::eReady);
        EXPECT_EQ(cyo.WasListReset(), cyo.GetState() == CYO::eReady);
        if (bvtest::FailingFaultFired(c.faults, seen)) {
            EXPECT_EQ(cyo.GetState(), CYO::eNoStore);
        }
    }
}

}  // namespace
