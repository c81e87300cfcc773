// The title's save record: the stored bytes against a golden file built by a
// separate script, the grade rules, the files it takes and refuses, and its
// write path under every file fault.

#include "common/GameSaveGame.h"
#include "device/DeviceControl.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/PathRegistry.h"
#include "tests/support/ChildReaper.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/FileFaultSweep.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using game::GameSaveGame;
using bvtest::TempDir;

namespace {

const uint32_t kSize = 404;
const uint32_t kSeedOffset = 280;
const char kLevelLine[] = "Setting the activity level to %d from the player's grade";

class SaveGameTest : public bvtest::DeviceTest {
protected:
    void SetUp() override
    {
        bvtest::DeviceTest::SetUp();
        device::DeviceFolders folders;
        folders.playerData = data_.Path();
        device::SetFolders(folders);
        device::SetCurrentPlayer(0);
        device::SetPlayerGrade(0, 3);
        bv::PathRegistry::Create();
        path_ = bv::PathRegistry::sm_pInstance->m_playerDataPath + "/SaveGame.bin";
        bak_ = path_ + ".bak";
    }
    void TearDown() override
    {
        GameSaveGame::Destroy();
        bv::PathRegistry::Destroy();
        bvtest::DeviceTest::TearDown();
    }

    /// A fresh singleton, read from whatever the files hold.
    bool Load()
    {
        GameSaveGame::Destroy();
        GameSaveGame::Create();
        return Save().ReadAllData();
    }
    GameSaveGame& Save() { return *GameSaveGame::s_pSaveGame; }

    static int LevelLines(int level)
    {
        char line[128];
        std::snprintf(line, sizeof(line), kLevelLine, level);
        const std::vector<std::string> lines = device::DebugLines();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(line) != std::string::npos; }));
    }
    static int AnyLevelLines()
    {
        const std::vector<std::string> lines = device::DebugLines();
        return int(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("from the player's grade") != std::string::npos;
        }));
    }

    /// The stored record of the player's file, written by the code itself
    /// after a reset and n doubloons.
    std::string Stored(uint32_t dubloons)
    {
        std::remove(path_.c_str());
        std::remove(bak_.c_str());
        Load();
        Save().SetData_Dubloons(dubloons);
        EXPECT_TRUE(Save().WriteAllData());
        const std::string bytes = TempDir::ReadFile(path_);
        std::remove(path_.c_str());
        std::remove(bak_.c_str());
        return bytes;
    }

    TempDir data_{bvtest::CheapSyncFolder()};
    std::string path_;
    std::string bak_;
};

// The writes tests/data/save/make_savegame_golden.py lays out by hand, and
// writes outside every array, which must change nothing.
void GoldenWrites(GameSaveGame& s)
{
    s.SetData_ActivityLevel(8, 7);
    s.SetData_ActivitySublevel(0, 3);
    s.SetData_ActivityRound(4, 0x1234);
    s.SetData_ActivityCa(8, 0xBEEF);
    s.SetData_ActivityWa(0, 0x0102);
    s.SetData_ActivityPlayedTutorial(5, true);
    s.SetData_SceneCount(39, 0xA55A);
    s.SetData_SceneCount(0, 7);
    s.SetData_SceneUnlocked(12, true);
    s.SetData_SceneCompleted(39, true);
    s.SetData_Badge(30, true);
    s.SetData_Badge(0, true);
    s.SetData_RandomExhaustIndex(0, 0x89ABCDEF);
    s.SetData_UnlockedCount(200);
    s.SetData_LastSeenUnlockedCount(17);
    s.SetData_FirstActivation(false);
    s.SetData_PlayTime(18007);
    s.SetData_ModCount(4);

    s.SetData_TapTrainingDone(true);
    s.SetData_CurrentTreasure(5);
    s.SetData_Dubloons(523);
    s.SetData_HuntLocation(3);
    s.SetData_VisitedScreens(0x1F);
    s.SetData_TitleStarts(21);
    s.SetData_ExplorationTime(0x01020304);
    s.SetData_ActivityEntries(0, 11);
    s.SetData_ActivityEntries(2, 33);
    s.SetData_TracingsDone(6);
    s.SetData_HuntsDone(2);
    s.SetData_HintPresses(0xFFFFFFFE);
    s.SetData_NewRoomTreasure(true);
    s.SetData_AllTreasuresFound(true);
    s.SetData_WatchedZirezEdeSongOnce(true);
    s.SetData_FirstLocationVisit(2, false);
    s.SetData_LastMapLevel(3);
    s.SetData_MapsDone(9);
    s.SetData_NewTreasureNotice(true);
    s.SetData_FirstBadgeBookVisit(false);
    s.SetData_FirstExplorationVisit(false);
    s.SetData_Achievements(1, true);
    s.SetData_Achievements(21, true);
    s.SetData_SkinHash(bv::HashString("Kivvet"));
    s.SetData_MusicHash(bv::HashString("PirateRock"));
    s.SetData_ExtraTreasures(true);
    s.SetData_TeamworkTrophy(true);
    s.SetData_ModUsed(0, true);
    s.SetData_ModUsed(5, true);

    for (int i : {-1, 9, 1000}) {
        s.SetData_ActivityLevel(i, 99);
        s.SetData_ActivitySublevel(i, 99);
        s.SetData_ActivityRound(i, 99);
        s.SetData_ActivityCa(i, 99);
        s.SetData_ActivityWa(i, 99);
        s.SetData_ActivityPlayedTutorial(i, true);
    }
    for (int i : {-1, 40}) {
        s.SetData_SceneCount(i, 99);
        s.SetData_SceneUnlocked(i, true);
        s.SetData_SceneCompleted(i, true);
    }
    s.SetData_Badge(-1, true);
    s.SetData_Badge(31, true);
    s.SetData_RandomExhaustIndex(1, 99);
    s.SetData_RandomExhaustSeed(-1, 99);
    s.SetData_ActivityEntries(3, 99);
    s.SetData_ActivityEntries(-1, 99);
    s.SetData_FirstLocationVisit(0, false);
    s.SetData_FirstLocationVisit(4, false);
    s.SetData_Achievements(25, true);
    s.SetData_Achievements(-1, true);
    s.SetData_ModUsed(6, true);
    s.SetData_ModUsed(-1, true);
}

TEST_F(SaveGameTest, StoredBytesMatchTheIndependentlyBuiltRecord)
{
    EXPECT_FALSE(Load());  // no file yet: a fresh record
    GoldenWrites(Save());
    ASSERT_TRUE(Save().WriteAllData());

    const std::string golden = TempDir::ReadFile(std::string(BV_SOURCE_DIR) + "/tests/data/save/SaveGame.golden.bin");
    ASSERT_EQ(golden.size(), kSize);
    std::string stored = TempDir::ReadFile(path_);
    ASSERT_EQ(stored.size(), kSize);
    uint32_t seed;
    std::memcpy(&seed, &stored[kSeedOffset], 4);
    EXPECT_EQ(seed, Save().GetData_RandomExhaustSeed(0));
    std::memset(&stored[kSeedOffset], 0, 4);
    for (uint32_t i = 0; i < kSize; ++i)
        EXPECT_EQ(uint8_t(stored[i]), uint8_t(golden[i])) << "offset " << i;
}

TEST_F(SaveGameTest, ReadsOutsideEveryArrayGiveZero)
{
    Load();
    GameSaveGame& s = Save();
    for (int i = 0; i < 9; ++i)
        s.SetData_ActivityRound(i, 0xFFFF);
    s.SetData_ModUsed(5, true);
    s.SetData_Achievements(24, true);
    s.SetData_FirstLocationVisit(3, true);
    for (int i : {-1, 9, 1 << 30}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.GetData_ActivityLevel(i), 0);
        EXPECT_EQ(s.GetData_ActivitySublevel(i), 0);
        EXPECT_EQ(s.GetData_ActivityRound(i), 0);
        EXPECT_EQ(s.GetData_ActivityCa(i), 0);
        EXPECT_EQ(s.GetData_ActivityWa(i), 0);
        EXPECT_FALSE(s.GetData_ActivityPlayedTutorial(i));
    }
    EXPECT_EQ(s.GetData_SceneCount(40), 0);
    EXPECT_FALSE(s.GetData_Badge(31));
    EXPECT_EQ(s.GetData_RandomExhaustSeed(1), 0u);
    EXPECT_EQ(s.GetData_ActivityEntries(3), 0u);
    EXPECT_FALSE(s.GetData_FirstLocationVisit(0));
    EXPECT_FALSE(s.GetData_FirstLocationVisit(4));
    EXPECT_TRUE(s.GetData_FirstLocationVisit(3));
    EXPECT_FALSE(s.GetData_Achievements(25));
    EXPECT_TRUE(s.GetData_Achievements(24));
    EXPECT_FALSE(s.GetData_ModUsed(6));
    EXPECT_TRUE(s.GetData_ModUsed(5));
}

TEST_F(SaveGameTest, ResetDerivesTheStartingLevelFromThePlayersGrade)
{
    struct Case {
        int32_t player;
        uint32_t grade;
        uint8_t level;
    };
    const Case cases[] = {
        {0, 0, 2}, {0, 3, 2}, {0, 8, 2}, {0, 9, 1}, {0, 255, 1}, {0, 0x103, 2},  // low 8 bits: grade 3
        {3, 3, 1}, {-1, 3, 1},                                                    // no file kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.player) + " grade " + std::to_string(c.grade));
        device::SetCurrentPlayer(c.player);
        device::SetPlayerGrade(c.player, c.grade);
        device::ClearDebugLines();
        Load();
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(Save().GetData_ActivityLevel(i), c.level);
            EXPECT_EQ(Save().GetData_ActivitySublevel(i), 1);
        }
        EXPECT_EQ(Save().GetData_Grade(), uint8_t(c.grade));
        EXPECT_EQ(LevelLines(c.level), 9);
        std::remove(path_.c_str());
        std::remove(bak_.c_str());
    }
}

TEST_F(SaveGameTest, NoGradeReportedDerivesNoLevels)
{
    device::SetPlayerGrade(0, 99);
    Load();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Save().GetData_ActivityLevel(i), 0);
        EXPECT_EQ(Save().GetData_ActivitySublevel(i), 0);
    }
    EXPECT_EQ(Save().GetData_Grade(), 99);
    EXPECT_EQ(AnyLevelLines(), 0);
}

TEST_F(SaveGameTest, ReadingKeepsProgressUntilTheGradeChanges)
{
    Load();
    GameSaveGame& s = Save();
    s.SetData_ActivityLevel(4, 6);
    s.SetData_ActivitySublevel(4, 3);
    s.SetData_ActivityRound(4, 12);
    s.SetData_ActivityCa(4, 30);
    s.SetData_ActivityWa(4, 5);
    s.SetData_ActivityPlayedTutorial(4, true);
    s.SetData_Badge(7, true);
    s.SetData_SceneCount(14, 9);
    s.SetData_Dubloons(77);
    s.SetData_FirstActivation(false);
    ASSERT_TRUE(s.WriteAllData());
    const std::string stored = TempDir::ReadFile(path_);

    device::ClearDebugLines();
    ASSERT_TRUE(Load());
    EXPECT_EQ(AnyLevelLines(), 0);
    EXPECT_EQ(TempDir::ReadFile(path_), stored);
    EXPECT_EQ(Save().GetData_ActivityLevel(4), 6);
    EXPECT_EQ(Save().GetData_ActivitySublevel(4), 3);
    EXPECT_EQ(Save().GetData_ActivityRound(4), 12);
    EXPECT_TRUE(Save().GetData_ActivityPlayedTutorial(4));

    device::SetPlayerGrade(0, 255);
    ASSERT_TRUE(Load());
    EXPECT_EQ(LevelLines(1), 9);
    EXPECT_EQ(Save().GetData_Grade(), 255);
    EXPECT_EQ(Save().GetData_ActivityLevel(4), 1);
    EXPECT_EQ(Save().GetData_ActivitySublevel(4), 1);
    EXPECT_EQ(Save().GetData_ActivityRound(4), 0);
    EXPECT_EQ(Save().GetData_ActivityCa(4), 0);
    EXPECT_EQ(Save().GetData_ActivityWa(4), 0);
    EXPECT_FALSE(Save().GetData_ActivityPlayedTutorial(4));
    EXPECT_TRUE(Save().GetData_Badge(7));
    EXPECT_EQ(Save().GetData_SceneCount(14), 9);
    EXPECT_EQ(Save().GetData_Dubloons(), 77u);
    EXPECT_FALSE(Save().GetData_FirstActivation());
}

TEST_F(SaveGameTest, ResetValuesOfTheTitleFields)
{
    Load();
    GameSaveGame& s = Save();
    EXPECT_EQ(s.GetData_CurrentTreasure(), 0xFFFFFFFFu);
    EXPECT_EQ(s.GetData_LastMapLevel(), 1);
    for (int l = 1; l <= 3; ++l)
        EXPECT_TRUE(s.GetData_FirstLocationVisit(l));
    EXPECT_TRUE(s.GetData_FirstBadgeBookVisit());
    EXPECT_TRUE(s.GetData_FirstExplorationVisit());
    EXPECT_TRUE(s.GetData_FirstActivation());
    EXPECT_EQ(s.GetData_SkinHash(), bv::HashString("Idle"));
    EXPECT_EQ(s.GetData_MusicHash(), bv::HashString("Idle"));

    // A reset without clearing, here of a record that is not the singleton's,
    // keeps the achievements and the padding; a clearing one does not.
    game::GameSaveGameData other;
    std::memset(&other, 0xEE, sizeof(other));
    s.InitializeData(&other.framework, false, false);
    EXPECT_EQ(other.Achievements[21], 0xEE);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&other)[301], 0xEE);
    EXPECT_EQ(other.Dubloons, 0u);
    EXPECT_EQ(other.framework.firstActivation, 1);
    s.InitializeData(&other.framework, true, false);
    EXPECT_EQ(other.Achievements[21], 0);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&other)[301], 0);
    EXPECT_EQ(other.framework.ident, GameSaveGame::kIdent);
}

TEST_F(SaveGameTest, EarnedBadgesStayEarnedAndTheUnlockedCountWraps)
{
    Load();
    GameSaveGame& s = Save();
    s.SetData_Badge(3, true);
    s.SetData_Badge(3, false);
    EXPECT_TRUE(s.GetData_Badge(3));
    s.SetData_UnlockedCount(255);
    s.SetData_IncUnlockedCount();
    EXPECT_EQ(s.GetData_UnlockedCount(), 0);
}

TEST_F(SaveGameTest, IsNewGameSeesOnlyTheFrameworkProgress)
{
    Load();
    GameSaveGame& s = Save();
    EXPECT_TRUE(s.IsNewGame());
    // Neither the seed nor the title's fields count.
    s.SetData_RandomExhaustSeed(0, 12345);
    s.SetData_Dubloons(500);
    s.SetData_Achievements(2, true);
    EXPECT_TRUE(s.IsNewGame());

    struct Change {
        const char* what;
        void (*apply)(GameSaveGame&);
    };
    const Change changes[] = {
        {"badge", [](GameSaveGame& g) { g.SetData_Badge(0, true); }},
        {"scene count", [](GameSaveGame& g) { g.SetData_SceneCount(31, 1); }},
        {"level", [](GameSaveGame& g) { g.SetData_ActivityLevel(2, 5); }},
        {"first activation", [](GameSaveGame& g) { g.SetData_FirstActivation(false); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        s.ResetData();
        EXPECT_TRUE(s.IsNewGame());
        c.apply(s);
        EXPECT_FALSE(s.IsNewGame());
        EXPECT_FALSE(s.IsNewGame());  // asking changes nothing
    }
}

TEST_F(SaveGameTest, PlayersWithoutFilesKeepTheRecordInMemory)
{
    for (int32_t player : {3, -1}) {
        SCOPED_TRACE(player);
        device::SetCurrentPlayer(player);
        EXPECT_TRUE(Load());
        Save().SetData_Dubloons(5);
        EXPECT_TRUE(Save().WriteAllData());
        EXPECT_EQ(Save().GetData_Dubloons(), 5u);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_.Path()))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

TEST_F(SaveGameTest, AFileOfAnotherSizeCountsAsMissing)
{
    const std::string good = Stored(61);
    for (uint32_t size : {0u, 403u, 405u}) {
        SCOPED_TRACE(size);
        std::string wrong = good;
        wrong.resize(size, '\0');
        for (bool companion : {false, true}) {
            SCOPED_TRACE(companion ? "good companion" : "no companion");
            TempDir::WriteFile(path_, wrong);
            std::remove(bak_.c_str());
            if (companion)
                TempDir::WriteFile(bak_, good);
            EXPECT_EQ(Load(), companion);
            EXPECT_EQ(Save().GetData_Dubloons(), companion ? 61u : 0u);
            EXPECT_EQ(TempDir::ReadFile(path_), companion ? good : wrong);
        }
    }
}

TEST_F(SaveGameTest, AForeignRecordNeverReplacesAGoodCompanion)
{
    const std::string good = Stored(61);
    std::string foreign = good;
    foreign[2] = 'Y';  // "VUY"

    // With a good companion the record comes from it and the main copy is rebuilt.
    TempDir::WriteFile(path_, foreign);
    TempDir::WriteFile(bak_, good);
    EXPECT_TRUE(Load());
    EXPECT_EQ(Save().GetData_Dubloons(), 61u);
    EXPECT_EQ(TempDir::ReadFile(path_), good);
    EXPECT_EQ(TempDir::ReadFile(bak_), good);

    // Without one the record starts afresh, and its first save keeps the
    // foreign copy out of the companion.
    TempDir::WriteFile(path_, foreign);
    TempDir::WriteFile(bak_, foreign.substr(1));
    EXPECT_FALSE(Load());
    EXPECT_EQ(Save().GetData_Dubloons(), 0u);
    EXPECT_EQ(TempDir::ReadFile(path_), foreign);
    Save().SetData_Dubloons(3);
    EXPECT_TRUE(Save().WriteAllData());
    EXPECT_EQ(TempDir::ReadFile(bak_), foreign.substr(1));
    EXPECT_TRUE(Load());
    EXPECT_EQ(Save().GetData_Dubloons(), 3u);
}

TEST_F(SaveGameTest, AFailedReadSaysSoOnce)
{
    device::ClearDebugLines();
    EXPECT_FALSE(Load());
    const std::vector<std::string> lines = device::DebugLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("SAVE:") != std::string::npos; }),
              1);
}

// After each fault at each point of one save: the main copy is the old
// record or the new, the answer says which, the companion never becomes
// anything but the old record, the record in memory is unchanged, and a fresh
// read gets the main copy back.
TEST_F(SaveGameTest, EveryFaultAtEveryPointOfASaveLeavesTheOldRecordOrTheNew)
{
    const std::string old = Stored(1);
    std::string fresh = old;
    fresh[308] = 2;  // Dubloons
    std::vector<bvtest::FileFaultCase> cases = bvtest::FileFaultSweep(path_, kSize, 1);
    for (bvtest::FileFaultCase& c : bvtest::FileFaultSweep(bak_, kSize, 1))
        cases.push_back(c);
    for (bvtest::FileFaultCase& c : bvtest::FileFaultSweep("", 0, 2))
        cases.push_back(c);
    for (const bvtest::FileFaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir::WriteFile(path_, old);
        std::remove(bak_.c_str());
        ASSERT_TRUE(Load());
        Save().SetData_Dubloons(2);

        device::SetFileFaults(c.faults);
        const bool written = Save().WriteAllData();
        device::ClearFileFaults();

        const std::string main = TempDir::ReadFile(path_);
        const std::string companion = TempDir::ReadFile(bak_);
        ASSERT_TRUE(main == old || main == fresh) << "main copy of " << main.size() << " bytes is neither record";
        const bool isNew = main == fresh;
        EXPECT_EQ(written, isNew);
        EXPECT_TRUE(companion == old.substr(0, companion.size()));
        EXPECT_EQ(Save().GetData_Dubloons(), 2u);
        EXPECT_TRUE(device::OpenAtomicWrites().empty());

        EXPECT_TRUE(Load());
        EXPECT_EQ(Save().GetData_Dubloons(), isNew ? 2u : 1u);
    }
}

// A child saves two records in turn and is killed at random moments: the file
// then always reads back as one of them, whole.
TEST_F(SaveGameTest, KilledMidSaveLeavesAWholeRecord)
{
    const std::string a = Stored(1);
    std::mt19937 random(20261214u);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        TempDir::WriteFile(path_, a);
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        bvtest::ChildReaper reaper;
        reaper.pid = ::fork();
        ASSERT_GE(reaper.pid, 0);
        if (reaper.pid == 0) {
            ::close(progress[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            Load();
            for (uint32_t n = 0;; ++n) {
                Save().SetData_Dubloons(n % 2 == 0 ? 2 : 1);
                Save().WriteAllData();
                if (n == 3 && ::write(progress[1], "s", 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(progress[1]);
        char c;
        ASSERT_EQ(::read(progress[0], &c, 1), 1);
        ::close(progress[0]);
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 3000);
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(reaper.pid, SIGKILL);
        ASSERT_EQ(::waitpid(reaper.pid, nullptr, 0), reaper.pid);
        reaper.pid = -1;

        ASSERT_EQ(TempDir::ReadFile(path_).size(), kSize);
        ASSERT_TRUE(Load());
        const uint32_t d = Save().GetData_Dubloons();
        EXPECT_TRUE(d == 1 || d == 2) << d;
    }
}

}  // namespace
