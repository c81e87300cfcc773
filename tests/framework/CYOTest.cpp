/*
 * Exercises CYO, which hands out a player's curriculum words one at a time and counts correct
 * spellings until each word reaches the list's completion parameter. The fixture base supplies the
 * platform list and the store's file at path inside playerFolder. WordList takes an id, the
 * completion parameter and one status per entry, and FileFor builds the bytes a matching file
 * holds for given counts. Each stored record is 128 bytes, so the file sizes and offsets below are
 * multiples of it. The tests cover mastery, the order of the word bag with and without shuffling,
 * the stored layout and its .bak companion, files that must be rejected, and the states reached
 * with no player file, no list, or nothing left to learn.
 */
#include "framework/CYO.h"
#include "tests/framework/CYOFixture.h"

#include "engine/foundation/RandomExhaustiveBase.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using bvfw::CYO;
using bvfw::CYOStoreData;
using bvtest::TempDir;

namespace {

class CYOTest : public bvtest::CYOTestBase {
protected:
    static std::vector<uint32_t> Indices(const std::vector<CYOStoreData>& words)
    {
        std::vector<uint32_t> out;
        for (const CYOStoreData& w : words)
            out.push_back(w.index);
        return out;
    }
    // The next n words handed out.
    static std::vector<uint32_t> Draw(CYO& cyo, uint32_t n)
    {
        std::vector<uint32_t> out;
        // Each call to GetNextWordData advances through the current bag, so n calls return the
        // next n indices and may run on into a rebuilt bag.
        for (uint32_t i = 0; i < n; ++i)
            out.push_back(cyo.GetNextWordData().index);
        return out;
    }
    // A word that exactly fills its field has no terminator (see the 15-character entry in the
    // file test), so strnlen stops at the field size instead of reading past it.
    static std::string Word(const CYOStoreData& w) { return std::string(w.word, strnlen(w.word, sizeof w.word)); }
};

TEST_F(CYOTest, AWordIsMasteredAtTheCompletionParameter)
{
    device::SetCurriculumList(kWords, WordList("LIST", 3, {0}));
    CYO cyo("LIST");
    ASSERT_EQ(cyo.GetState(), CYO::eReady);
    // No file existed yet, so the store was built from the list and reports a reset.
    EXPECT_TRUE(cyo.WasListReset());
    EXPECT_EQ(cyo.GetCompletionParam(), 3u);
    EXPECT_EQ(cyo.GetNextWordData().index, 0u);
    for (uint32_t n = 1; n <= 4; ++n) {
        SCOPED_TRACE("correct spelling " + std::to_string(n));
        EXPECT_TRUE(cyo.CurrWordSpelledCorrectly());
        // The count climbs with each correct spelling and then stays at the completion parameter:
        // n = 4 still gives min(4, 3) = 3, and the status is 1 from the third spelling on.
        const uint32_t expected = std::min(n, 3u);
        EXPECT_EQ(cyo.GetStore().GetWordCACount(0), expected);
        EXPECT_EQ(cyo.GetStore().GetRecords()[0].status, n >= 3 ? 1u : 0u);
        EXPECT_EQ(PlatformStatuses(kWords), std::vector<uint32_t>{n >= 3 ? 1u : 0u});
        // The one-word file is rewritten after every correct spelling: one 128-byte record whose
        // count sits at byte 120 and status at byte 124, both little-endian.
        const std::string file = TempDir::ReadFile(path);
        ASSERT_EQ(file.size(), 128u);
        EXPECT_EQ(GetLE32(file, 120), expected);
        EXPECT_EQ(GetLE32(file, 124), n >= 3 ? 1u : 0u);
    }
    EXPECT_TRUE(cyo.WordListMastered());
    EXPECT_EQ(cyo.GetState(), CYO::eAllMastered);
}

TEST_F(CYOTest, WithShufflingOffTheBagKeepsRecordOrder)
{
    // Shuffling off is a static switch on the class, so it holds for every CYO built below and the
    // two unmastered words come out in record order.
    bv::RandomExhaustiveBase::ms_disableAllShuffling = true;
    // Words 1 and 6 of 8 not yet mastered.
    device::CurriculumList list = WordList("LIST", 2, {1, 0, 1, 1, 1, 1, 0, 1});
    device::SetCurriculumList(kWords, list);
    // The counts agree with the statuses for completion 2 (only words 1 and 6 fall below it), so
    // the file is taken as it is and no reset happens.
    TempDir::WriteFile(path, FileFor(list, {2, 1, 2, 2, 2, 2, 0, 2}));
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("seed " + std::to_string(round));
        // Each round reseeds rand, since the fillers are still drawn at random with shuffling off.
        std::srand(unsigned(round));
        CYO cyo("LIST");
        ASSERT_EQ(cyo.GetState(), CYO::eReady);
        ASSERT_FALSE(cyo.WasListReset());
        // The bag: the unmastered in list order, then up to 3 drawn from all 8,
        // no index twice.
        const std::vector<uint32_t> first = Draw(cyo, 2);
        EXPECT_EQ(first, (std::vector<uint32_t>{1, 6}));
        std::set<uint32_t> seen(first.begin(), first.end());
        uint32_t more = 0;
        // A word repeated means the bag was rebuilt after it ran out.
        for (uint32_t next = cyo.GetNextWordData().index; !seen.count(next); next = cyo.GetNextWordData().index) {
            EXPECT_LT(next, 8u);
            seen.insert(next);
            ++more;
        }
        EXPECT_LE(more, 3u);
    }
}

TEST_F(CYOTest, ABagIsRebuiltAfterItsWordsAreHandedOutAndDropsMasteredWords)
{
    bv::RandomExhaustiveBase::ms_disableAllShuffling = true;
    // Completion 1: a single correct spelling masters a word.
    device::SetCurriculumList(kWords, WordList("LIST", 1, {0, 0, 0}));
    CYO cyo("LIST");
    // Three words: no top-up beyond the words there are.
    EXPECT_EQ(Draw(cyo, 1), std::vector<uint32_t>{0});
    // The current word is 0, the last one drawn, so it is mastered while 1 and 2 are still waiting
    // in the first bag.
    EXPECT_TRUE(cyo.CurrWordSpelledCorrectly());
    EXPECT_EQ(Draw(cyo, 2), (std::vector<uint32_t>{1, 2}));
    // Rebuilt: the unmastered 1 and 2 first; word 0 may come back only as a
    // random filler after them.
    const std::vector<uint32_t> next = Draw(cyo, 2);
    EXPECT_EQ(next, (std::vector<uint32_t>{1, 2}));
}

TEST_F(CYOTest, ThreeUnmasteredWordsFillTheShuffledBagExactlyOnce)
{
    // With shuffling on, each bag of three is some order of 0, 1 and 2; sorting each group of
    // three draws checks that the first bag and the rebuilt one each hold every index once.
    device::SetCurriculumList(kWords, WordList("LIST", 2, {0, 0, 0}));
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::srand(seed);
        CYO cyo("LIST");
        std::vector<uint32_t> got = Draw(cyo, 3);
        const std::vector<uint32_t> again = Draw(cyo, 3);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<uint32_t>{0, 1, 2}));
        std::vector<uint32_t> sortedAgain = again;
        std::sort(sortedAgain.begin(), sortedAgain.end());
        EXPECT_EQ(sortedAgain, (std::vector<uint32_t>{0, 1, 2}));
    }
}

TEST_F(CYOTest, TheFileRoundTripsInItsStoredLayout)
{
    // Completion 4 and three unmastered words; the entries are then pushed to and past the word
    // and clip field sizes.
    device::CurriculumList list = WordList("LIST", 4, {0, 0, 0});
    list.entries[1].value = "abcdefghijklmnopqrst";     // 20: cut to 15, no terminator
    list.entries[2].audio = std::string(120, 'v');      // cut to 100, no terminator
    list.entries[0].value = std::string(15, 'x');       // exactly fills the field
    device::SetCurriculumList(kWords, list);
    bv::RandomExhaustiveBase::ms_disableAllShuffling = true;
    {
        CYO cyo("LIST");
        ASSERT_TRUE(cyo.WasListReset());
        // The file exists as soon as the CYO is constructed, with every count at 0.
        EXPECT_EQ(TempDir::ReadFile(path), FileFor(list, {0, 0, 0}));
        EXPECT_EQ(Word(cyo.GetWords()[1]), "abcdefghijklmno");
        EXPECT_EQ(Draw(cyo, 2), (std::vector<uint32_t>{0, 1}));
        // Both spellings credit word 1, the last one drawn, so the file later reads counts 0, 2,
        // 0.
        EXPECT_TRUE(cyo.CurrWordSpelledCorrectly());
        EXPECT_TRUE(cyo.CurrWordSpelledCorrectly());
    }
    EXPECT_EQ(TempDir::ReadFile(path), FileFor(list, {0, 2, 0}));
    // A second CYO takes the saved file as it is rather than resetting.
    CYO again("LIST");
    EXPECT_EQ(again.GetState(), CYO::eReady);
    EXPECT_FALSE(again.WasListReset());
    EXPECT_TRUE(again.GetStore().IsLoaded());
    EXPECT_EQ(again.GetStore().GetWordCACount(1), 2u);
    // Inside the player's folder (the file and its companion), not beside it.
    EXPECT_EQ(TempDir::List(playerFolder), (std::vector<std::string>{"CYOData.bin", "CYOData.bin.bak"}));
    EXPECT_FALSE(TempDir::Exists(playerFolder + "CYOData.bin"));
}

// Each case leaves a file the store must not take: it starts afresh from the
// list with counts 0 and says so.
TEST_F(CYOTest, AFileThatDoesNotMatchTheListIsStartedAfresh)
{
    const device::CurriculumList list = WordList("LIST", 3, {0, 1, 0});
    // Counts 2, 3, 1 with completion 3 agree with statuses 0, 1, 0, so this file alone is
    // accepted, as checked after the loop.
    const std::string good = FileFor(list, {2, 3, 1});
    struct Case {
        const char* what;
        std::string file;
        std::string askedId;
        device::CurriculumList platform;
    };
    device::CurriculumList wordChanged = list, clipChanged = list, statusChanged = list, longer = list;
    wordChanged.entries[2].value = "w2!";
    clipChanged.entries[0].audio = "vo_other";
    statusChanged.entries[0].status = 2;
    longer.entries.push_back({"w3", "vo_w3", 0});
    std::string indexChanged = good;
    // Writes 7 over the four bytes at offset 116 of the second 128-byte record, the field this
    // case calls its index.
    PutLE32(indexChanged, 128 + 116, 7);
    // "One record short" keeps 256 bytes, two of the three records; the last five cases keep the
    // file's bytes but change what they must match.
    const Case cases[] = {
        {"one byte short", good.substr(0, good.size() - 1), "LIST", list},
        {"one byte long", good + "x", "LIST", list},
        {"one record short", good.substr(0, 256), "LIST", list},
        {"empty", "", "LIST", list},
        {"another list asked for", good, "OTHER", list},
        {"a word changed", good, "LIST", wordChanged},
        {"a clip changed", good, "LIST", clipChanged},
        {"a status changed", good, "LIST", statusChanged},
        {"an index changed", indexChanged, "LIST", list},
        {"the list grew", good, "LIST", longer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The companion is removed first so one left by an earlier case cannot stand in for the
        // file under test.
        std::remove((path + ".bak").c_str());
        TempDir::WriteFile(path, c.file);
        device::SetCurriculumList(kWords, c.platform);
        {
            CYO cyo(c.askedId);
            EXPECT_EQ(cyo.GetState(), CYO::eReady);
            EXPECT_TRUE(cyo.WasListReset());
            for (uint32_t i = 0; i < c.platform.entries.size(); ++i)
                EXPECT_EQ(cyo.GetStore().GetWordCACount(i), 0u);
        }
        std::vector<uint32_t> zeros(c.platform.entries.size(), 0);
        // The rejected file is replaced by a fresh one for the platform list with all counts 0,
        // the same bytes FileFor gives.
        EXPECT_EQ(TempDir::ReadFile(path), FileFor(c.platform, zeros));
    }
    // The matching file is taken as it is.
    std::remove((path + ".bak").c_str());
    TempDir::WriteFile(path, good);
    device::SetCurriculumList(kWords, list);
    CYO cyo("LIST");
    EXPECT_FALSE(cyo.WasListReset());
    // Word 0 keeps the count of 2 that the file holds.
    EXPECT_EQ(cyo.GetStore().GetWordCACount(0), 2u);
}

TEST_F(CYOTest, AWholeCompanionRestoresATornOrMissingFile)
{
    const device::CurriculumList list = WordList("LIST", 3, {0, 0});
    device::SetCurriculumList(kWords, list);
    // Two whole records with counts 1 and 2; the torn copy keeps only 100 bytes, less than one
    // record.
    const std::string saved = FileFor(list, {1, 2});
    for (bool torn : {false, true}) {
        SCOPED_TRACE(torn ? "torn main copy" : "no main copy");
        std::remove(path.c_str());
        if (torn)
            TempDir::WriteFile(path, saved.substr(0, 100));
        TempDir::WriteFile(path + ".bak", saved);
        {
            CYO cyo("LIST");
            EXPECT_FALSE(cyo.WasListReset());
            EXPECT_EQ(cyo.GetStore().GetWordCACount(0), 1u);
            EXPECT_EQ(cyo.GetStore().GetWordCACount(1), 2u);
        }
        // After loading from the companion, the main file is rewritten whole, byte for byte equal
        // to it.
        EXPECT_EQ(TempDir::ReadFile(path), saved);
    }
}

TEST_F(CYOTest, PlayersWithoutAFileHaveNothingToPractise)
{
    device::SetCurriculumList(kWords, WordList("LIST", 3, {0, 0}));
    // Players -1 and 3 have no file of their own.
    for (int32_t player : {-1, 3}) {
        SCOPED_TRACE("player " + std::to_string(player));
        device::SetCurrentPlayer(player);
        CYO cyo("LIST");
        EXPECT_EQ(cyo.GetState(), CYO::eNoStore);
        EXPECT_TRUE(cyo.GetStore().HasNoFile());
        // Committing without a store still returns true.
        EXPECT_TRUE(cyo.CommitCYOData());
    }
    // None of the attempts created a file.
    EXPECT_TRUE(TempDir::List(playerFolder).empty());
}

TEST_F(CYOTest, NoListAMasteredListAndAnEmptyList)
{
    {
        CYO cyo("LIST");
        // No list has been set on the platform yet.
        EXPECT_FALSE(cyo.CYOFileAvailable());
        EXPECT_EQ(cyo.GetState(), CYO::eNoList);
        const CYOStoreData w = cyo.GetNextWordData();
        const CYOStoreData zero = CYOStoreData();
        // With no list, the next word is an all-zero record.
        EXPECT_EQ(std::memcmp(&w, &zero, sizeof w), 0);
    }
    // Both statuses are nonzero, so nothing is left to practise from the start.
    device::SetCurriculumList(kWords, WordList("LIST", 3, {1, 5}));
    {
        CYO cyo("LIST");
        EXPECT_EQ(cyo.GetState(), CYO::eAllMastered);
    }
    device::SetCurriculumList(kWords, WordList("LIST", 3, {}));
    {
        CYO cyo("LIST");
        EXPECT_TRUE(cyo.CYOFileAvailable());
        EXPECT_EQ(cyo.GetState(), CYO::eAllMastered);
        // The empty list yields an empty word.
        EXPECT_EQ(Word(cyo.GetNextWordData()), "");
    }
    // None of the three cases wrote the store's file.
    EXPECT_TRUE(TempDir::List(playerFolder).empty());
}

}  // namespace
