// The title's save record: the stored bytes against a golden file built by a
// separate script, the grade rules, the files it takes and refuses, and its
// write path under every file fault; every field it writes reads back.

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
#include <utility>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using game::GameSaveGame;
using bvtest::TempDir;

namespace {

// Tests the title's save record through its singleton. Each test points the player data folder at
// a fresh temporary directory, loads by destroying, recreating and reading the singleton, and
// inspects SaveGame.bin and its .bak companion byte by byte. The first group checks the stored
// layout against a golden file, reset values, grade-derived levels, what counts as a new game,
// which files are taken, and that a save under injected file faults or a kill leaves a whole
// record. The second group patches fields at their on-disk offsets to check out-of-range handling.
const uint32_t kSize = 404;
// Offset of the first random-exhaust seed in the record. GoldenWrites never sets it, so the golden
// test checks it against the accessor and then zeroes it before comparing.
const uint32_t kSeedOffset = 280;
// Printf format of the line written for each activity whose level is set from the grade;
// LevelLines fills in the level, while AnyLevelLines matches only its tail.
const char kLevelLine[] = "Setting the activity level to %d from the player's grade";

class SaveGameTest : public bvtest::DeviceTest {
protected:
    void SetUp() override
    {
        bvtest::DeviceTest::SetUp();
        device::DeviceFolders folders;
        folders.playerData = data_.Path();
        // The player data folder becomes the temporary directory, so each test starts with neither
        // SaveGame.bin nor its companion.
        device::SetFolders(folders);
        device::SetCurrentPlayer(0);
        // Grade 3 by default; a reset then gives each activity level 2, as the grade test shows.
        device::SetPlayerGrade(0, 3);
        bv::PathRegistry::Create();
        // Both file names are built after the path registry exists, from the folder it was given.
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
        // Dropping the old singleton first makes every call read the files afresh, not reuse the
        // record in memory. The result is ReadAllData's, which the tests below show to be false
        // when a new record was started.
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
        // Removing both copies before the load gives a reset record; removing them again
        // afterwards leaves the folder empty for the caller, which writes these bytes where it
        // needs them.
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
// writes outside every array, which must change nothing. Each value lies in
// its field's range, so the record is stored as written.
void GoldenWrites(GameSaveGame& s)
{
    // Values sit at the ends of the arrays where possible (activity 8, scene 39, badge 30), so a
    // layout shift would move bytes that the golden file checks.
    s.SetData_ActivityLevel(8, 3);
    s.SetData_ActivitySublevel(0, 3);
    s.SetData_ActivityRound(4, 1);
    s.SetData_ActivityCa(8, 0xEF);
    s.SetData_ActivityWa(0, 0x9C);
    s.SetData_ActivityPlayedTutorial(5, true);
    s.SetData_SceneCount(39, 0xA55A);
    s.SetData_SceneCount(0, 7);
    s.SetData_SceneUnlocked(12, true);
    s.SetData_SceneCompleted(39, true);
    s.SetData_Badge(30, true);
    s.SetData_Badge(0, true);
    s.SetData_RandomExhaustIndex(0, 0x89ABCDEF);
    s.SetData_UnlockedCount(39);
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
    s.SetData_HintPresses(0x000E0D0C);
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

    // Indices -1, 9 and 1000 lie outside the nine-entry activity arrays; the value 99 would show
    // in the bytes if any of these writes landed.
    for (int i : {-1, 9, 1000}) {
        s.SetData_ActivityLevel(i, 99);
        s.SetData_ActivitySublevel(i, 99);
        s.SetData_ActivityRound(i, 99);
        s.SetData_ActivityCa(i, 99);
        s.SetData_ActivityWa(i, 99);
        s.SetData_ActivityPlayedTutorial(i, true);
    }
    // Scene arrays hold 40 entries, 0 to 39.
    for (int i : {-1, 40}) {
        s.SetData_SceneCount(i, 99);
        s.SetData_SceneUnlocked(i, true);
        s.SetData_SceneCompleted(i, true);
    }
    // Each write from here on lies just outside one end of its array: badges run 0 to 30, the
    // random-exhaust arrays hold one entry, activity entries three, first-location visits 1 to 3,
    // achievements 0 to 24 and mod flags 0 to 5.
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

    // BV_SOURCE_DIR points the test at the source tree's copy of the golden file.
    const std::string golden = TempDir::ReadFile(std::string(BV_SOURCE_DIR) + "/tests/data/save/SaveGame.golden.bin");
    ASSERT_EQ(golden.size(), kSize);
    std::string stored = TempDir::ReadFile(path_);
    ASSERT_EQ(stored.size(), kSize);
    uint32_t seed;
    // The seed's four bytes are read in host order and must match the accessor; zeroing them
    // afterwards makes the comparison independent of the seed's value.
    std::memcpy(&seed, &stored[kSeedOffset], 4);
    EXPECT_EQ(seed, Save().GetData_RandomExhaustSeed(0));
    std::memset(&stored[kSeedOffset], 0, 4);
    // Compares byte by byte, so a failure names every differing offset.
    for (uint32_t i = 0; i < kSize; ++i)
        EXPECT_EQ(uint8_t(stored[i]), uint8_t(golden[i])) << "offset " << i;
}

TEST_F(SaveGameTest, ReadsOutsideEveryArrayGiveZero)
{
    Load();
    GameSaveGame& s = Save();
    // Neighbouring entries get non-zero values first, so a read that strayed into them would not
    // return 0.
    for (int i = 0; i < 9; ++i)
        s.SetData_ActivityRound(i, 0xFFFF);
    s.SetData_ModUsed(5, true);
    s.SetData_Achievements(24, true);
    s.SetData_FirstLocationVisit(3, true);
    // 1 << 30 checks a large index as well as those just past each end.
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
    // Index 3 is the last first-location visit, as 24 is for achievements and 5 for mod flags:
    // these read back true beside the zeros just past them.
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
    // For player 0, grades 0 to 8 give level 2, while 9 and 255 give 1. Players 3 and -1 get level
    // 1 even at grade 3.
    const Case cases[] = {
        {0, 0, 2}, {0, 3, 2}, {0, 8, 2}, {0, 9, 1}, {0, 255, 1}, {0, 0x103, 2},  // low 8 bits: grade 3
        {3, 3, 1}, {-1, 3, 1},                                                    // no file kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.player) + " grade " + std::to_string(c.grade));
        device::SetCurrentPlayer(c.player);
        device::SetPlayerGrade(c.player, c.grade);
        device::ClearDebugLines();
        // The previous iteration removed both files, so every load here resets the record and
        // derives the levels anew.
        Load();
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(Save().GetData_ActivityLevel(i), c.level);
            EXPECT_EQ(Save().GetData_ActivitySublevel(i), 1);
        }
        EXPECT_EQ(Save().GetData_Grade(), uint8_t(c.grade));
        // One grade line per activity, nine in all.
        EXPECT_EQ(LevelLines(c.level), 9);
        std::remove(path_.c_str());
        std::remove(bak_.c_str());
    }
}

TEST_F(SaveGameTest, NoGradeReportedDerivesNoLevels)
{
    // 99 leaves every level and sub-level at 0 and writes no grade line, while the grade field
    // still stores 99.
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
    s.SetData_ActivityLevel(4, 3);
    s.SetData_ActivitySublevel(4, 3);
    s.SetData_ActivityRound(4, 1);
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
    // With the grade unchanged, reading keeps all progress, logs no grade line and leaves the
    // file's bytes as they were.
    ASSERT_TRUE(Load());
    EXPECT_EQ(AnyLevelLines(), 0);
    EXPECT_EQ(TempDir::ReadFile(path_), stored);
    EXPECT_EQ(Save().GetData_ActivityLevel(4), 3);
    EXPECT_EQ(Save().GetData_ActivitySublevel(4), 3);
    EXPECT_EQ(Save().GetData_ActivityRound(4), 1);
    EXPECT_TRUE(Save().GetData_ActivityPlayedTutorial(4));

    // A changed grade (255, which gives level 1) resets each activity's level, sub-level, window
    // counts and tutorial flag, but keeps badges, scene counts, doubloons and the first-activation
    // flag.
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
    // 0xFFFFFFFF is the value for no current treasure.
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
    // Filled with 0xEE, so every byte the reset leaves alone is visible.
    std::memset(&other, 0xEE, sizeof(other));
    // With the second argument false, Achievements and byte 301 keep 0xEE while fields such as
    // Dubloons and firstActivation take their reset values; with it true those bytes are cleared
    // and kIdent is written.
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
    // Clearing an earned badge has no effect.
    s.SetData_Badge(3, false);
    EXPECT_TRUE(s.GetData_Badge(3));
    s.SetData_UnlockedCount(255);
    // The 8-bit count goes from 255 to 0 on increment.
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
    // Each of these changes alone turns a reset record into a game in progress.
    const Change changes[] = {
        {"badge", [](GameSaveGame& g) { g.SetData_Badge(0, true); }},
        {"scene count", [](GameSaveGame& g) { g.SetData_SceneCount(31, 1); }},
        {"level", [](GameSaveGame& g) { g.SetData_ActivityLevel(2, 5); }},
        {"first activation", [](GameSaveGame& g) { g.SetData_FirstActivation(false); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // ResetData returns the record to a new game before each change.
        s.ResetData();
        EXPECT_TRUE(s.IsNewGame());
        c.apply(s);
        EXPECT_FALSE(s.IsNewGame());
        EXPECT_FALSE(s.IsNewGame());  // asking changes nothing
    }
}

TEST_F(SaveGameTest, PlayersWithoutFilesKeepTheRecordInMemory)
{
    // Players 3 and -1 get a record that loads and saves successfully in memory, but no file in
    // the data folder.
    for (int32_t player : {3, -1}) {
        SCOPED_TRACE(player);
        device::SetCurrentPlayer(player);
        EXPECT_TRUE(Load());
        Save().SetData_Dubloons(5);
        EXPECT_TRUE(Save().WriteAllData());
        EXPECT_EQ(Save().GetData_Dubloons(), 5u);
    }
    // Walks the whole data folder: no regular file may exist there, while directories are allowed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_.Path()))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

TEST_F(SaveGameTest, AFileOfAnotherSizeCountsAsMissing)
{
    const std::string good = Stored(61);
    // 403 and 405 are one byte either side of the 404-byte record; growing pads with zero bytes.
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
            // With a good companion the read succeeds, takes 61 doubloons from it and rewrites the
            // main copy; without one it starts afresh and leaves the wrong-size file untouched.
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
    // A companion one byte short fails too, so neither copy can be used.
    TempDir::WriteFile(bak_, foreign.substr(1));
    EXPECT_FALSE(Load());
    EXPECT_EQ(Save().GetData_Dubloons(), 0u);
    EXPECT_EQ(TempDir::ReadFile(path_), foreign);
    Save().SetData_Dubloons(3);
    EXPECT_TRUE(Save().WriteAllData());
    // The save rewrites the main copy but leaves the short companion in place rather than turning
    // the foreign main copy into it.
    EXPECT_EQ(TempDir::ReadFile(bak_), foreign.substr(1));
    EXPECT_TRUE(Load());
    EXPECT_EQ(Save().GetData_Dubloons(), 3u);
}

TEST_F(SaveGameTest, AFailedReadSaysSoOnce)
{
    device::ClearDebugLines();
    EXPECT_FALSE(Load());
    const std::vector<std::string> lines = device::DebugLines();
    // Exactly one SAVE: line for a read that found no file.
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
    // The new record differs from the old only at offset 308: 1 becomes 2.
    std::string fresh = old;
    fresh[308] = 2;  // Dubloons
    // Fault cases for the main path, for the companion path and a third set with an empty path,
    // all run against the same save.
    std::vector<bvtest::FileFaultCase> cases = bvtest::FileFaultSweep(path_, kSize, 1);
    for (bvtest::FileFaultCase& c : bvtest::FileFaultSweep(bak_, kSize, 1))
        cases.push_back(c);
    for (bvtest::FileFaultCase& c : bvtest::FileFaultSweep("", 0, 2))
        cases.push_back(c);
    for (const bvtest::FileFaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the old record in the main copy and no companion, loaded and then
        // changed in memory.
        TempDir::WriteFile(path_, old);
        std::remove(bak_.c_str());
        ASSERT_TRUE(Load());
        Save().SetData_Dubloons(2);

        // Faults are active only around the single WriteAllData call.
        device::SetFileFaults(c.faults);
        const bool written = Save().WriteAllData();
        device::ClearFileFaults();

        const std::string main = TempDir::ReadFile(path_);
        const std::string companion = TempDir::ReadFile(bak_);
        ASSERT_TRUE(main == old || main == fresh) << "main copy of " << main.size() << " bytes is neither record";
        const bool isNew = main == fresh;
        EXPECT_EQ(written, isNew);
        // The companion must be a prefix of the old record; an empty companion passes this check
        // too.
        EXPECT_TRUE(companion == old.substr(0, companion.size()));
        EXPECT_EQ(Save().GetData_Dubloons(), 2u);
        // No atomic write may be left open after the call, whatever failed.
        EXPECT_TRUE(device::OpenAtomicWrites().empty());

        EXPECT_TRUE(Load());
        // A fresh read returns whichever record the main copy holds: 2 doubloons or 1.
        EXPECT_EQ(Save().GetData_Dubloons(), isNew ? 2u : 1u);
    }
}

// A child saves two records in turn and is killed at random moments: the file
// then always reads back as one of them, whole.
TEST_F(SaveGameTest, KilledMidSaveLeavesAWholeRecord)
{
    const std::string a = Stored(1);
    // A fixed seed, so the kill delays repeat on every run.
    std::mt19937 random(20261214u);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        TempDir::WriteFile(path_, a);
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        bvtest::ChildReaper reaper;
        // The child never returns to the test body: it saves until it is killed.
        reaper.pid = ::fork();
        ASSERT_GE(reaper.pid, 0);
        if (reaper.pid == 0) {
            ::close(progress[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            Load();
            for (uint32_t n = 0;; ++n) {
                Save().SetData_Dubloons(n % 2 == 0 ? 2 : 1);
                Save().WriteAllData();
                // After the fourth save the child tells the parent it is running; the saves keep
                // alternating between 2 and 1 doubloons.
                if (n == 3 && ::write(progress[1], "s", 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(progress[1]);
        char c;
        // Blocks until the child has finished four saves, so the kill never lands before saving
        // has started.
        ASSERT_EQ(::read(progress[0], &c, 1), 1);
        ::close(progress[0]);
        // Busy-waits 0 to 2999 microseconds, so the kill lands at varying points within a save.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 3000);
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(reaper.pid, SIGKILL);
        // Reaps the killed child before the file is read.
        ASSERT_EQ(::waitpid(reaper.pid, nullptr, 0), reaper.pid);
        reaper.pid = -1;

        // The file must keep its full 404 bytes and load as one of the two records.
        ASSERT_EQ(TempDir::ReadFile(path_).size(), kSize);
        ASSERT_TRUE(Load());
        const uint32_t d = Save().GetData_Dubloons();
        EXPECT_TRUE(d == 1 || d == 2) << d;
    }
}

}  // namespace

namespace {

// Stored-record helpers for the range checks: fields are patched by offset,
// as the bytes lie on disk, not through the accessors under test.
void Put(std::string& record, uint32_t offset, uint32_t width, uint32_t value)
{
    // Writes the value little-endian over width bytes: Put(r, 308, 4, 5) sets bytes 308 to 311 to
    // 5, 0, 0, 0.
    for (uint32_t b = 0; b < width; ++b)
        record[offset + b] = char(uint8_t(value >> (8 * b)));
}

uint32_t Get(const std::string& record, uint32_t offset, uint32_t width)
{
    uint32_t v = 0;
    // Reads the same layout from the last byte down: bytes 04 03 02 01 give 0x01020304.
    for (uint32_t b = width; b-- > 0;)
        v = (v << 8) | uint8_t(record[offset + b]);
    return v;
}

// Number of debug lines carrying the SAVE: prefix that record problems are reported with.
int SaveLines()
{
    const std::vector<std::string> lines = device::DebugLines();
    return int(std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("SAVE:") != std::string::npos; }));
}

// First SAVE: line, or an empty string if there is none.
std::string SaveLine()
{
    for (const std::string& l : device::DebugLines())
        if (l.find("SAVE:") != std::string::npos)
            return l;
    return std::string();
}

class SaveRangeTest : public SaveGameTest {
protected:
    /// A record of a player well into the game, every field away from its
    /// reset value and many at the edge of their range, as the code stores it.
    std::string Intact()
    {
        // Built through the accessors and a real save, so the bytes are exactly what the code
        // stores; both files are removed afterwards, so tests start without a companion.
        std::remove(path_.c_str());
        std::remove(bak_.c_str());
        Load();
        GameSaveGame& s = Save();
        s.SetData_ActivityLevel(4, 3);
        s.SetData_ActivitySublevel(0, 6);
        s.SetData_ActivitySublevel(3, 0);  // read as 1: in range
        s.SetData_ActivityRound(2, 1);
        s.SetData_ActivityCa(8, 255);
        s.SetData_ActivityWa(0, 7);
        s.SetData_ActivityPlayedTutorial(1, true);
        s.SetData_SceneCount(20, 0xFFFF);
        s.SetData_SceneUnlocked(12, true);
        s.SetData_SceneCompleted(39, true);
        s.SetData_Badge(30, true);
        s.SetData_RandomExhaustSeed(0, 0xFFFFFFFF);
        s.SetData_RandomExhaustIndex(0, 0x89ABCDEF);
        s.SetData_UnlockedCount(40);
        s.SetData_LastSeenUnlockedCount(40);
        s.SetData_FirstActivation(false);
        // Counters and times sit at their ceilings, so damage one above them tests the edge.
        s.SetData_PlayTime(GameSaveGame::kSecondsCeiling);
        s.SetData_ModCount(4);
        s.SetData_TapTrainingDone(true);
        s.SetData_CurrentTreasure(29);
        s.SetData_Dubloons(GameSaveGame::kCountCeiling);
        s.SetData_HuntLocation(3);
        s.SetData_VisitedScreens(31);
        s.SetData_TitleStarts(21);
        s.SetData_ExplorationTime(3600);
        s.SetData_ActivityEntries(2, 33);
        s.SetData_TracingsDone(6);
        s.SetData_HuntsDone(2);
        s.SetData_HintPresses(1000);
        s.SetData_NewRoomTreasure(true);
        s.SetData_AllTreasuresFound(true);
        s.SetData_WatchedZirezEdeSongOnce(true);
        s.SetData_FirstLocationVisit(3, false);
        s.SetData_LastMapLevel(3);
        s.SetData_MapsDone(9);
        s.SetData_NewTreasureNotice(true);
        s.SetData_FirstBadgeBookVisit(false);
        s.SetData_FirstExplorationVisit(false);
        s.SetData_Achievements(21, true);
        s.SetData_SkinHash(bv::HashString("WumzelCroc"));
        s.SetData_MusicHash(bv::HashString("PirateRock"));
        s.SetData_ExtraTreasures(true);
        s.SetData_TeamworkTrophy(true);
        s.SetData_ModUsed(5, true);
        EXPECT_TRUE(s.WriteAllData());
        const std::string bytes = TempDir::ReadFile(path_);
        std::remove(path_.c_str());
        std::remove(bak_.c_str());
        return bytes;
    }
};

// One field to damage: where it lies, its width in bytes, the value written over it and the value
// a repair must leave there.
struct DamagedField {
    const char* name;
    uint32_t offset;
    uint32_t width;
    uint32_t damaged;
    uint32_t reset;
    /// A one-byte field that must change with it to agree (0: none), named
    /// in a line of its own.
    uint32_t alsoOffset = 0;
    uint8_t alsoValue = 0;
};

// Activity 4's level at offset 5 + 4 is reset to the level the stored grade
// (3) gives; the first-activation flag stays off, as the record shows play;
// a treasure reset to none clears AllTreasuresFound (349); every other field
// takes its value after a reset.
const DamagedField kDamagedFields[] = {
    {"ActivityLevel", 9, 1, 4, 2},
    {"ActivityLevel", 9, 1, 255, 2},
    {"ActivitySublevel", 14, 1, 7, 1},
    {"ActivityRound", 28, 2, 2, 0},
    {"ActivityCa", 58, 2, 256, 0},
    {"ActivityWa", 60, 2, 0xFFFF, 0},
    {"ActivityPlayedTutorial", 79, 1, 2, 0},
    {"SceneUnlocked", 180, 1, 0xFF, 0},
    {"SceneCompleted", 247, 1, 2, 0},
    {"Badge", 278, 1, 255, 0},
    {"UnlockedCount", 288, 1, 41, 0},
    {"LastSeenUnlockedCount", 289, 1, 255, 0},
    {"FirstActivation", 290, 1, 2, 0},
    {"PlayTime", 292, 4, GameSaveGame::kSecondsCeiling + 1, 0},
    {"ModCount", 296, 4, GameSaveGame::kCountCeiling + 1, 0},
    {"TapTrainingDone", 300, 1, 2, 0},
    {"CurrentTreasure", 304, 4, 30, 0xFFFFFFFF, 349, 0},
    {"CurrentTreasure", 304, 4, 0xFFFFFFFE, 0xFFFFFFFF, 349, 0},
    {"Dubloons", 308, 4, 0xFFFFFFFF, 0},
    {"Dubloons", 308, 4, GameSaveGame::kCountCeiling + 1, 0},
    {"HuntLocation", 312, 2, 4, 0},
    {"VisitedScreens", 314, 1, 32, 0},
    {"TitleStarts", 316, 4, 0x80000015, 0},
    {"ExplorationTime", 320, 4, GameSaveGame::kSecondsCeiling + 1, 0},
    {"ActivityEntries", 332, 4, 0x01000021, 0},
    {"TracingsDone", 336, 4, 0xFFFFFFFF, 0},
    {"HuntsDone", 340, 4, 0xFFFFFFFF, 0},
    {"HintPresses", 344, 4, 0xFFFFFFFF, 0},
    {"NewRoomTreasure", 348, 1, 2, 0},
    {"AllTreasuresFound", 349, 1, 0x81, 0},
    {"WatchedZirezEdeSongOnce", 350, 1, 255, 0},
    {"FirstLocationVisit", 353, 1, 2, 1},
    {"LastMapLevel", 354, 2, 0, 1},
    {"LastMapLevel", 354, 2, 4, 1},
    {"MapsDone", 356, 4, 0xFFFFFFFF, 0},
    {"NewTreasureNotice", 360, 1, 2, 0},
    {"FirstBadgeBookVisit", 361, 1, 2, 1},
    {"FirstExplorationVisit", 362, 1, 2, 1},
    {"Achievements", 384, 1, 2, 0},
    {"Achievements", 363, 1, 255, 0},
    {"SkinHash", 388, 4, bv::HashString("Nobody"), bv::HashString("Idle")},
    {"MusicHash", 392, 4, bv::HashString("Kivvet"), bv::HashString("Idle")},
    {"ExtraTreasures", 396, 1, 2, 0},
    {"TeamworkTrophy", 397, 1, 2, 0},
    {"ModUsed", 403, 1, 255, 0},
};

// With no companion to fall back on, a field out of range takes its reset
// value and is named in one line; every other byte loads as stored.
TEST_F(SaveRangeTest, AFieldOutOfRangeTakesItsResetValueWithOneLine)
{
    const std::string intact = Intact();
    for (const DamagedField& c : kDamagedFields) {
        SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(c.damaged));
        std::string damaged = intact;
        // Only this field differs from the intact record and no companion exists, so the load has
        // to repair rather than restore.
        Put(damaged, c.offset, c.width, c.damaged);
        TempDir::WriteFile(path_, damaged);
        std::remove(bak_.c_str());
        device::ClearDebugLines();

        // Load still succeeds: a damaged field is repaired, not grounds to start afresh.
        EXPECT_TRUE(Load());
        // Two lines when a second field changes with it: for a CurrentTreasure reset to none,
        // AllTreasuresFound at 349 also goes to 0.
        EXPECT_EQ(SaveLines(), c.alsoOffset != 0 ? 2 : 1);
        EXPECT_NE(SaveLine().find(std::string(" ") + c.name), std::string::npos) << SaveLine();
        // Loading writes nothing; the first save writes the mended record.
        EXPECT_EQ(TempDir::ReadFile(path_), damaged);
        ASSERT_TRUE(Save().WriteAllData());
        // Expected bytes: the intact record with the field at its reset value, plus the dependent
        // byte where the case has one.
        std::string mended = intact;
        Put(mended, c.offset, c.width, c.reset);
        if (c.alsoOffset != 0)
            Put(mended, c.alsoOffset, 1, c.alsoValue);
        const std::string stored = TempDir::ReadFile(path_);
        for (uint32_t i = 0; i < kSize; ++i)
            EXPECT_EQ(uint8_t(stored[i]), uint8_t(mended[i])) << "offset " << i;
        // The damaged copy never becomes the companion.
        EXPECT_FALSE(std::filesystem::exists(bak_));
        std::remove(path_.c_str());
    }
}

TEST_F(SaveRangeTest, AnIntactRecordLoadsUnchangedWithoutALine)
{
    const std::string intact = Intact();
    TempDir::WriteFile(path_, intact);
    device::ClearDebugLines();
    EXPECT_TRUE(Load());
    EXPECT_EQ(SaveLines(), 0);
    EXPECT_EQ(AnyLevelLines(), 0);
    EXPECT_EQ(TempDir::ReadFile(path_), intact);
    // Loading a passing main copy with no companion creates the companion as an identical copy.
    EXPECT_EQ(TempDir::ReadFile(bak_), intact);
    GameSaveGame& s = Save();
    EXPECT_EQ(s.GetData_ActivityLevel(4), 3);
    // The save accessor reports the stored 0; it is the question manager that reads it as 1.
    EXPECT_EQ(s.GetData_ActivitySublevel(3), 0);
    EXPECT_EQ(s.GetData_Dubloons(), GameSaveGame::kCountCeiling);
    EXPECT_EQ(s.GetData_CurrentTreasure(), 29u);
    EXPECT_TRUE(s.GetData_Badge(30));
    // Unchanged, it is not written again.
    s.WriteAllData();
    EXPECT_EQ(TempDir::ReadFile(path_), intact);
}

// A damaged main copy beside a companion that passes: the record comes from
// the companion, one line says why, and no save lets the damaged bytes
// overwrite the companion.
TEST_F(SaveRangeTest, ADamagedMainCopyIsRestoredFromAnIntactCompanionAndNeverReplacesIt)
{
    const std::string intact = Intact();
    std::string allFlipped = intact;
    // Bytes 0 to 3 keep their values and every later byte is 0xFF; the line names ActivityLevel.
    for (uint32_t i = 4; i < kSize; ++i)
        allFlipped[i] = char(0xFF);
    std::string oneBadge = intact;
    // One byte among the badge flags set to 0x80, out of range for a flag.
    oneBadge[250] = char(0x80);
    const struct {
        const char* what;
        const std::string& main;
        const char* field;
    } cases[] = {{"every body byte 0xFF", allFlipped, "ActivityLevel"}, {"one badge byte", oneBadge, "Badge"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir::WriteFile(path_, c.main);
        TempDir::WriteFile(bak_, intact);
        device::ClearDebugLines();

        EXPECT_TRUE(Load());
        EXPECT_EQ(SaveLines(), 1);
        EXPECT_NE(SaveLine().find("restored from the companion"), std::string::npos) << SaveLine();
        EXPECT_NE(SaveLine().find(std::string("has ") + c.field + " out of range"), std::string::npos) << SaveLine();
        // Values come from the companion: doubloons at the ceiling, badge 1 clear.
        EXPECT_EQ(Save().GetData_Dubloons(), GameSaveGame::kCountCeiling);
        EXPECT_FALSE(Save().GetData_Badge(1));
        // Both files end as the intact record: the load rewrites the main copy from the companion.
        EXPECT_EQ(TempDir::ReadFile(path_), intact);
        EXPECT_EQ(TempDir::ReadFile(bak_), intact);

        // Two saves, as two scene changes make: the companion is always a
        // record that passes.
        for (uint32_t d : {5u, 6u}) {
            Save().SetData_Dubloons(d);
            ASSERT_TRUE(Save().WriteAllData());
            EXPECT_EQ(Get(TempDir::ReadFile(path_), 308, 4), d);
            // Each save moves the previous main copy into the companion: after saving 5 the
            // companion holds the ceiling, and after 6 it holds 5.
            EXPECT_EQ(Get(TempDir::ReadFile(bak_), 308, 4), d == 5 ? GameSaveGame::kCountCeiling : 5u);
        }
        // Damage arriving on disk between saves is not kept as the companion either.
        TempDir::WriteFile(path_, c.main);
        Save().SetData_Dubloons(7);
        ASSERT_TRUE(Save().WriteAllData());
        // The damaged main copy on disk is not moved into the companion, which still holds 5.
        EXPECT_EQ(Get(TempDir::ReadFile(bak_), 308, 4), 5u);
    }
}

// Neither copy is this title's record: a new one, and one line naming both
// reasons.
TEST_F(SaveRangeTest, NoCopyOfThisTitleStartsANewRecordSayingWhy)
{
    const std::string intact = Intact();
    std::string foreign = intact;
    foreign[2] = 'Y';
    const struct {
        const char* main;
        const char* companion;
        const char* mainWhy;
        const char* companionWhy;
    } cases[] = {
        {nullptr, nullptr, "main copy missing", "companion copy missing"},
        {"foreign", "short", "main copy of another title", "companion copy not 404 bytes"},
        {"short", "foreign", "main copy not 404 bytes", "companion copy of another title"},
    };
    // foreign differs in byte 2; any other kind gives the record cut to 403 bytes.
    auto bytes = [&](const char* kind) { return std::string(kind) == "foreign" ? foreign : intact.substr(0, 403); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mainWhy);
        std::remove(path_.c_str());
        std::remove(bak_.c_str());
        if (c.main != nullptr)
            TempDir::WriteFile(path_, bytes(c.main));
        if (c.companion != nullptr)
            TempDir::WriteFile(bak_, bytes(c.companion));
        device::ClearDebugLines();

        // Both copies fail, so the read returns false and the record is a reset one, with no
        // doubloons and no treasure.
        EXPECT_FALSE(Load());
        EXPECT_EQ(Save().GetData_Dubloons(), 0u);
        EXPECT_EQ(Save().GetData_CurrentTreasure(), 0xFFFFFFFFu);
        EXPECT_EQ(SaveLines(), 1);
        const std::string line = SaveLine();
        // The single line names both copies' reasons and says that a new record starts.
        EXPECT_NE(line.find("starting a new one"), std::string::npos) << line;
        EXPECT_NE(line.find(c.mainWhy), std::string::npos) << line;
        EXPECT_NE(line.find(c.companionWhy), std::string::npos) << line;
    }
}

// How one field is set and read through its accessors (array fields at one
// index), and pairs of a value written and the value a save keeps: the
// value itself inside the range, the nearest end of it outside, none for a
// treasure past the last, Idle for a name that is no skin or music.
struct RoundTrip {
    const char* name;
    void (*set)(GameSaveGame&, uint32_t);
    uint32_t (*get)(GameSaveGame&);
    // Pairs of written value and kept value; an equal pair must save without a line.
    std::vector<std::pair<uint32_t, uint32_t>> values;
};

// kC and kS are the record's counter and seconds ceilings; kNone is the no-treasure value.
const uint32_t kC = GameSaveGame::kCountCeiling;
const uint32_t kS = GameSaveGame::kSecondsCeiling;
const uint32_t kNone = 0xFFFFFFFFu;
// Flags take 0 and 1 unchanged.
const std::vector<std::pair<uint32_t, uint32_t>> kFlag = {{0, 0}, {1, 1}};
// A counter keeps values up to the ceiling; one above it, or 0xFFFFFFFF, is saved as the ceiling.
const std::vector<std::pair<uint32_t, uint32_t>> kCounter = {{0, 0}, {kC, kC}, {kC + 1, kC}, {kNone, kC}};
// Times behave the same against the seconds ceiling; 4290000000 is the wrapped-clock value of the
// exploration-time test.
const std::vector<std::pair<uint32_t, uint32_t>> kSeconds = {{0, 0}, {kS, kS}, {kS + 1, kS}, {4290000000u, kS}};

// Expands to the field's name as a string and a setter lambda; the extra arguments are the
// setter's, with v as the value under test, so (ActivityLevel, 4, uint8_t(v)) calls
// SetData_ActivityLevel(4, uint8_t(v)).
#define BV_ROUND_TRIP(field, ...) \
    #field, [](GameSaveGame& g, uint32_t v) { g.SetData_##field(__VA_ARGS__); }
// A getter lambda that widens the accessor's result to uint32_t, so every row compares alike.
#define BV_READ(...) [](GameSaveGame& g) { return uint32_t(g.GetData_##__VA_ARGS__); }

// Ranges shown by these rows: level 0 to 3, sub-level 0 to 6, round 0 to 1, answer counts 0 to
// 255, unlocked counts up to 40, hunt location up to 3, visited screens up to 31, map level 1 to
// 3, and treasure 0 to 29 or none.
const RoundTrip kRoundTrips[] = {
    {BV_ROUND_TRIP(ActivityLevel, 4, uint8_t(v)), BV_READ(ActivityLevel(4)), {{0, 0}, {3, 3}, {4, 3}, {255, 3}}},
    {BV_ROUND_TRIP(ActivitySublevel, 0, uint8_t(v)), BV_READ(ActivitySublevel(0)), {{0, 0}, {6, 6}, {7, 6}, {255, 6}}},
    {BV_ROUND_TRIP(ActivityRound, 2, uint16_t(v)), BV_READ(ActivityRound(2)), {{1, 1}, {2, 1}, {0xFFFF, 1}}},
    {BV_ROUND_TRIP(ActivityCa, 8, uint16_t(v)), BV_READ(ActivityCa(8)), {{255, 255}, {256, 255}, {0xFFFF, 255}}},
    {BV_ROUND_TRIP(ActivityWa, 0, uint16_t(v)), BV_READ(ActivityWa(0)), {{255, 255}, {256, 255}, {0xFFFF, 255}}},
    {BV_ROUND_TRIP(ActivityPlayedTutorial, 1, v != 0), BV_READ(ActivityPlayedTutorial(1)), kFlag},
    {BV_ROUND_TRIP(SceneCount, 39, uint16_t(v)), BV_READ(SceneCount(39)), {{0, 0}, {0xFFFF, 0xFFFF}}},
    {BV_ROUND_TRIP(SceneUnlocked, 12, v != 0), BV_READ(SceneUnlocked(12)), kFlag},
    {BV_ROUND_TRIP(SceneCompleted, 39, v != 0), BV_READ(SceneCompleted(39)), kFlag},
    {BV_ROUND_TRIP(Badge, 30, v != 0), BV_READ(Badge(30)), kFlag},
    {BV_ROUND_TRIP(RandomExhaustSeed, 0, v), BV_READ(RandomExhaustSeed(0)), {{0, 0}, {kNone, kNone}}},
    {BV_ROUND_TRIP(RandomExhaustIndex, 0, v), BV_READ(RandomExhaustIndex(0)), {{0, 0}, {kNone, kNone}}},
    // Reading takes the platform's grade (3) again, whatever was stored.
    {BV_ROUND_TRIP(Grade, uint8_t(v)), BV_READ(Grade()), {{3, 3}}},
    {BV_ROUND_TRIP(UnlockedCount, uint8_t(v)), BV_READ(UnlockedCount()), {{40, 40}, {41, 40}, {255, 40}}},
    {BV_ROUND_TRIP(LastSeenUnlockedCount, uint8_t(v)), BV_READ(LastSeenUnlockedCount()), {{40, 40}, {41, 40}, {255, 40}}},
    {BV_ROUND_TRIP(FirstActivation, v != 0), BV_READ(FirstActivation()), kFlag},
    {BV_ROUND_TRIP(PlayTime, v), BV_READ(PlayTime()), kSeconds},
    {BV_ROUND_TRIP(ModCount, v), BV_READ(ModCount()), kCounter},
    {BV_ROUND_TRIP(TapTrainingDone, v != 0), BV_READ(TapTrainingDone()), kFlag},
    {BV_ROUND_TRIP(CurrentTreasure, v), BV_READ(CurrentTreasure()),
     {{0, 0}, {29, 29}, {kNone, kNone}, {30, kNone}, {kNone - 1, kNone}}},
    {BV_ROUND_TRIP(Dubloons, v), BV_READ(Dubloons()), kCounter},
    {BV_ROUND_TRIP(HuntLocation, uint16_t(v)), BV_READ(HuntLocation()), {{0, 0}, {3, 3}, {4, 3}, {0xFFFF, 3}}},
    {BV_ROUND_TRIP(VisitedScreens, uint8_t(v)), BV_READ(VisitedScreens()), {{31, 31}, {32, 31}, {255, 31}}},
    {BV_ROUND_TRIP(TitleStarts, v), BV_READ(TitleStarts()), kCounter},
    {BV_ROUND_TRIP(ExplorationTime, v), BV_READ(ExplorationTime()), kSeconds},
    {BV_ROUND_TRIP(ActivityEntries, 2, v), BV_READ(ActivityEntries(2)), kCounter},
    {BV_ROUND_TRIP(TracingsDone, v), BV_READ(TracingsDone()), kCounter},
    {BV_ROUND_TRIP(HuntsDone, v), BV_READ(HuntsDone()), kCounter},
    {BV_ROUND_TRIP(HintPresses, v), BV_READ(HintPresses()), kCounter},
    {BV_ROUND_TRIP(NewRoomTreasure, v != 0), BV_READ(NewRoomTreasure()), kFlag},
    {BV_ROUND_TRIP(AllTreasuresFound, v != 0), BV_READ(AllTreasuresFound()), kFlag},
    {BV_ROUND_TRIP(WatchedZirezEdeSongOnce, v != 0), BV_READ(WatchedZirezEdeSongOnce()), kFlag},
    {BV_ROUND_TRIP(FirstLocationVisit, 3, v != 0), BV_READ(FirstLocationVisit(3)), kFlag},
    {BV_ROUND_TRIP(LastMapLevel, uint16_t(v)), BV_READ(LastMapLevel()), {{0, 1}, {1, 1}, {3, 3}, {4, 3}, {0xFFFF, 3}}},
    {BV_ROUND_TRIP(MapsDone, v), BV_READ(MapsDone()), kCounter},
    {BV_ROUND_TRIP(NewTreasureNotice, v != 0), BV_READ(NewTreasureNotice()), kFlag},
    {BV_ROUND_TRIP(FirstBadgeBookVisit, v != 0), BV_READ(FirstBadgeBookVisit()), kFlag},
    {BV_ROUND_TRIP(FirstExplorationVisit, v != 0), BV_READ(FirstExplorationVisit()), kFlag},
    {BV_ROUND_TRIP(Achievements, 21, v != 0), BV_READ(Achievements(21)), kFlag},
    {BV_ROUND_TRIP(SkinHash, v), BV_READ(SkinHash()),
     {{bv::HashString("Idle"), bv::HashString("Idle")},
      {bv::HashString("Kivvet"), bv::HashString("Kivvet")},
      {bv::HashString("Nobody"), bv::HashString("Idle")}}},
    {BV_ROUND_TRIP(MusicHash, v), BV_READ(MusicHash()),
     {{bv::HashString("PirateRock"), bv::HashString("PirateRock")},
      {bv::HashString("Kivvet"), bv::HashString("Idle")}}},
    {BV_ROUND_TRIP(ExtraTreasures, v != 0), BV_READ(ExtraTreasures()), kFlag},
    {BV_ROUND_TRIP(TeamworkTrophy, v != 0), BV_READ(TeamworkTrophy()), kFlag},
    {BV_ROUND_TRIP(ModUsed, 5, v != 0), BV_READ(ModUsed(5)), kFlag},
};

#undef BV_ROUND_TRIP
#undef BV_READ

// Whatever the title puts in a field, the record it writes reads back at the
// next start without a repair or a restore: a value outside the range is
// brought into it before the save, in memory too, with one line naming it.
TEST_F(SaveRangeTest, EveryFieldWrittenOutOfRangeIsBroughtIntoItAndReadsBackWhole)
{
    for (const RoundTrip& f : kRoundTrips) {
        for (const auto& value : f.values) {
            SCOPED_TRACE(std::string(f.name) + " = " + std::to_string(value.first));
            std::remove(path_.c_str());
            std::remove(bak_.c_str());
            // Each value starts from a fresh reset record, with no files.
            Load();
            f.set(Save(), value.first);
            device::ClearDebugLines();
            ASSERT_TRUE(Save().WriteAllData());
            // A value is brought in exactly when it differs from the value kept; one SAVE: line
            // then names the field and the value written.
            const bool brought = value.first != value.second;
            EXPECT_EQ(SaveLines(), brought ? 1 : 0) << SaveLine();
            if (brought) {
                EXPECT_NE(SaveLine().find(std::string(" ") + f.name), std::string::npos) << SaveLine();
                EXPECT_NE(SaveLine().find(std::to_string(value.first)), std::string::npos) << SaveLine();
            }
            // The clamp changes the record in memory too, not just the bytes written.
            EXPECT_EQ(f.get(Save()), value.second);

            device::ClearDebugLines();
            // The saved record reads back with no repair line and the same value.
            EXPECT_TRUE(Load());
            EXPECT_EQ(SaveLines(), 0) << SaveLine();
            EXPECT_EQ(f.get(Save()), value.second);
        }
    }
}

// A treasure written past the last is saved as none, and with it "all
// treasures found" goes off, as the repair of the same record at load does:
// the record never says both. A treasure kept leaves the flag alone.
TEST_F(SaveRangeTest, ATreasureWrittenAsNoneClearsAllTreasuresFound)
{
    // Rows give the treasure written, the flag written, what the save keeps and the number of
    // SAVE: lines. A treasure of 30 with the flag on gives two lines, one per field, while none
    // written directly keeps the flag.
    const struct {
        uint32_t treasure;
        bool all;
        uint32_t savedTreasure;
        bool savedAll;
        int lines;
    } cases[] = {
        {30, true, kNone, false, 2},
        {kNone - 1, true, kNone, false, 2},
        {30, false, kNone, false, 1},
        {29, true, 29, true, 0},
        {kNone, true, kNone, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.treasure) + (c.all ? ", all found" : ""));
        std::remove(path_.c_str());
        std::remove(bak_.c_str());
        Load();
        Save().SetData_CurrentTreasure(c.treasure);
        Save().SetData_AllTreasuresFound(c.all);
        device::ClearDebugLines();
        ASSERT_TRUE(Save().WriteAllData());
        std::string said;
        for (const std::string& l : device::DebugLines())
            said += l + "\n";
        EXPECT_EQ(SaveLines(), c.lines) << said;
        // The second line is present exactly when the flag had to be cleared.
        EXPECT_EQ(said.find("AllTreasuresFound 1 with CurrentTreasure reset; writing 0") != std::string::npos,
                  c.lines == 2)
            << said;
        EXPECT_EQ(Save().GetData_CurrentTreasure(), c.savedTreasure);
        EXPECT_EQ(Save().GetData_AllTreasuresFound(), c.savedAll);

        device::ClearDebugLines();
        EXPECT_TRUE(Load());
        EXPECT_EQ(SaveLines(), 0) << SaveLine();
        EXPECT_EQ(Save().GetData_CurrentTreasure(), c.savedTreasure);
        EXPECT_EQ(Save().GetData_AllTreasuresFound(), c.savedAll);
    }
}

// An exploration time across the clock's wrap once came to some 4.29 billion
// seconds: the saves after it are kept, not just the field.
TEST_F(SaveRangeTest, AValueOutOfRangeLosesNothingSavedAfterIt)
{
    Load();
    Save().SetData_Dubloons(10);
    ASSERT_TRUE(Save().WriteAllData());
    // 4290000000 is above the seconds ceiling of 315360000 that the line reports.
    Save().SetData_ExplorationTime(4290000000u);
    device::ClearDebugLines();
    ASSERT_TRUE(Save().WriteAllData());
    EXPECT_EQ(SaveLines(), 1);
    // rfind at position 0 checks that the line starts with this text.
    EXPECT_EQ(SaveLine().rfind("SAVE: [SaveGame.bin] ExplorationTime 4290000000 is not 0 to 315360000; writing "
                               "315360000",
                               0),
              0u)
        << SaveLine();
    Save().SetData_Dubloons(50);
    Save().SetData_TapTrainingDone(true);
    ASSERT_TRUE(Save().WriteAllData());
    // The companion now holds the second save, with the time already at the ceiling, so it passes
    // as it stands.
    EXPECT_EQ(Get(TempDir::ReadFile(bak_), 320, 4), GameSaveGame::kSecondsCeiling);

    device::ClearDebugLines();
    EXPECT_TRUE(Load());
    EXPECT_EQ(SaveLines(), 0) << SaveLine();
    // The third save's values come back: the clamped time did not stop later saves.
    EXPECT_EQ(Save().GetData_Dubloons(), 50u);
    EXPECT_TRUE(Save().GetData_TapTrainingDone());
    EXPECT_EQ(Save().GetData_ExplorationTime(), GameSaveGame::kSecondsCeiling);
}

// Both copies damaged, the first-activation flag among the damage: it is
// cleared at the first title exit, so it stays off once the record shows
// play. Damage shows no play.
TEST_F(SaveRangeTest, ARepairedFirstActivationFlagAgreesWithThePlayTheRecordShows)
{
    // Each case plays a little and saves, then sets first activation to 2 and removes the
    // companion, so the load must repair the flag from the play the record shows.
    const struct {
        const char* what;
        void (*play)(GameSaveGame&);
        bool tapDamaged;
        bool first;
    } cases[] = {
        {"no play", [](GameSaveGame&) {}, false, true},
        {"tap training done", [](GameSaveGame& g) { g.SetData_TapTrainingDone(true); }, false, false},
        {"a scene finished", [](GameSaveGame& g) { g.SetData_SceneCount(10, 1); }, false, false},
        {"a screen explored", [](GameSaveGame& g) { g.SetData_VisitedScreens(4); }, false, false},
        {"an activity entered", [](GameSaveGame& g) { g.SetData_ActivityEntries(1, 1); }, false, false},
        {"tap training damaged", [](GameSaveGame&) {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(path_.c_str());
        std::remove(bak_.c_str());
        Load();
        c.play(Save());
        ASSERT_TRUE(Save().WriteAllData());
        std::string damaged = TempDir::ReadFile(path_);
        Put(damaged, 290, 1, 2);
        // Tap training at 2 is repaired to 0 and so no longer counts as play: first activation
        // comes back on, with one line for each field.
        if (c.tapDamaged)
            Put(damaged, 300, 1, 2);
        TempDir::WriteFile(path_, damaged);
        std::remove(bak_.c_str());
        device::ClearDebugLines();

        EXPECT_TRUE(Load());
        EXPECT_EQ(SaveLines(), c.tapDamaged ? 2 : 1);
        // The first line names FirstActivation and its stored 2.
        EXPECT_NE(SaveLine().find("FirstActivation 2"), std::string::npos) << SaveLine();
        EXPECT_EQ(Save().GetData_FirstActivation(), c.first);
    }
}

// Both copies damaged: the newer one is mended rather than thrown away, and
// its damaged bytes do not replace the companion.
TEST_F(SaveRangeTest, WithBothCopiesDamagedTheNewerIsMended)
{
    const std::string intact = Intact();
    std::string main = intact;
    // Main copy: doubloons out of range.
    Put(main, 308, 4, 0xFFFFFFFF);
    std::string companion = intact;
    // Companion: treasure 77, out of range, and TitleStarts 20 against the main copy's 21.
    Put(companion, 304, 4, 77);
    Put(companion, 316, 4, 20);
    std::string foreign = intact;
    // A changed first byte makes this main copy another title's.
    foreign[0] = 'W';
    // The companion's treasure, reset to none, also clears AllTreasuresFound.
    const struct {
        const char* what;
        const std::string& main;
        const char* field;
        uint32_t titleStarts;
        int lines;
    } cases[] = {{"main newer", main, "Dubloons", 21, 1}, {"main foreign", foreign, "CurrentTreasure", 20, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir::WriteFile(path_, c.main);
        TempDir::WriteFile(bak_, companion);
        device::ClearDebugLines();

        EXPECT_TRUE(Load());
        // Main newer: only Dubloons is repaired and AllTreasuresFound stays on. Main foreign: the
        // companion is mended, and its treasure reset to none clears the flag, giving two lines.
        EXPECT_EQ(SaveLines(), c.lines);
        EXPECT_EQ(Save().GetData_AllTreasuresFound(), c.lines == 1);
        EXPECT_NE(SaveLine().find(c.field), std::string::npos) << SaveLine();
        // TitleStarts shows which copy was used: 21 comes from the main copy, 20 from the
        // companion.
        EXPECT_EQ(Save().GetData_TitleStarts(), c.titleStarts);
        EXPECT_LE(Save().GetData_Dubloons(), GameSaveGame::kCountCeiling);
        EXPECT_TRUE(Save().GetData_CurrentTreasure() <= 29u || Save().GetData_CurrentTreasure() == 0xFFFFFFFFu);
        ASSERT_TRUE(Save().WriteAllData());
        // The save leaves the companion file byte for byte as it was.
        EXPECT_EQ(TempDir::ReadFile(bak_), companion);
        EXPECT_TRUE(Load());
        EXPECT_EQ(Save().GetData_TitleStarts(), c.titleStarts);
    }
}

}  // namespace
