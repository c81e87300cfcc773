/*
 * Tests the exploration records of activity a1. Each record holds string names and lists of
 * pointers to those names, and exposes the member-pointer tables sm_Names and sm_Lists along with
 * the counts kNumNames and kNumLists. Walk goes through both tables for one record. It checks that
 * every list entry points at one of that same object's names, and that the names and lists fill
 * the whole record. CheckRecord builds each record on the heap, compares the walk with the
 * expected counts and adds the results to a running total. The remaining tests fix particular list
 * orders, duplicated names, empty spare members and stored texts.
 */
#include "common/activity/a1/EX1Dialogue.h"
#include "common/activity/a1/EX1Sfx.h"
#include "common/activity/a1/EX2Dialogue.h"
#include "common/activity/a1/EX2Sfx.h"
#include "common/activity/a1/EX3Dialogue.h"
#include "common/activity/a1/EX3Sfx.h"
#include "common/activity/a1/EX4Dialogue.h"
#include "common/activity/a1/EX4Sfx.h"
#include "common/activity/a1/EX5Dialogue.h"
#include "common/activity/a1/EX5Sfx.h"
#include "common/activity/a1/EXNavigation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// What the walk of one record found.
struct Census {
    // Counts from one record; CheckRecord adds them to a total kept across all records.
    size_t names = 0, lists = 0, entries = 0;
};

template <class Record>
Census Walk(const Record& r)
{
    // A copied or moved record would carry pointers into the old object, so every copy and move
    // operation must be unavailable at compile time.
    static_assert(!std::is_copy_constructible<Record>::value && !std::is_move_constructible<Record>::value,
                  "lists point into the record");
    static_assert(!std::is_copy_assignable<Record>::value && !std::is_move_assignable<Record>::value,
                  "lists point into the record");
    Census c;
    // Addresses, not texts, are collected, so distinct members with equal text both count, and
    // only the same member listed twice fails the insert.
    std::set<const std::string*> names;
    for (auto m : Record::sm_Names) {
        EXPECT_TRUE(names.insert(&(r.*m)).second) << "a name listed twice";
        ++c.names;
    }
    std::set<const void*> lists;
    for (auto m : Record::sm_Lists) {
        EXPECT_TRUE(lists.insert(&(r.*m)).second) << "a list listed twice";
        for (const std::string* entry : r.*m) {
            // Into this record, and onto one of its names.
            const char* p = reinterpret_cast<const char*>(entry);
            const char* base = reinterpret_cast<const char*>(&r);
            // Comparing as char pointers bounds each entry to this object's bytes, so a pointer
            // into another instance of the same type fails here even though it would match a name
            // of that type.
            EXPECT_TRUE(p >= base && p < base + sizeof(Record));
            // The names set is complete before the lists loop starts, so an entry may point at any
            // name regardless of table order.
            EXPECT_EQ(names.count(entry), 1u) << *entry;
            ++c.entries;
        }
        ++c.lists;
    }
    // Names and lists cover the whole record.
    EXPECT_EQ(sizeof(Record), c.names * sizeof(std::string) + c.lists * sizeof(std::vector<const std::string*>));
    return c;
}

template <class Record>
void CheckRecord(const char* name, size_t names, size_t lists, Census& total)
{
    SCOPED_TRACE(name);
    // On the heap, churned: entries must follow the object they were made in.
    std::unique_ptr<std::vector<char>> churn(new std::vector<char>(sizeof(Record) * 3, 'x'));
    std::unique_ptr<Record> r(new Record());
    churn.reset();
    const Census c = Walk(*r);
    EXPECT_EQ(c.names, names);
    EXPECT_EQ(c.lists, lists);
    // The constants, the tables and the numbers passed in must all agree, so adding a member means
    // changing all three.
    EXPECT_EQ(Record::kNumNames, names);
    EXPECT_EQ(Record::kNumLists, lists);
    total.names += c.names;
    total.lists += c.lists;
    total.entries += c.entries;
}

TEST(ExplorationRecords, CountsAndEveryEntryPointsIntoItsOwnRecord)
{
    Census total;
    CheckRecord<game::EXNavigation>("EXNavigation", 26, 15, total);
    CheckRecord<game::EX1Dialogue>("EX1Dialogue", 21, 18, total);
    CheckRecord<game::EX1Sfx>("EX1Sfx", 19, 11, total);
    CheckRecord<game::EX2Dialogue>("EX2Dialogue", 2, 1, total);
    CheckRecord<game::EX2Sfx>("EX2Sfx", 25, 22, total);
    CheckRecord<game::EX3Dialogue>("EX3Dialogue", 22, 15, total);
    CheckRecord<game::EX3Sfx>("EX3Sfx", 11, 7, total);
    CheckRecord<game::EX4Dialogue>("EX4Dialogue", 31, 8, total);
    CheckRecord<game::EX4Sfx>("EX4Sfx", 23, 17, total);
    CheckRecord<game::EX5Dialogue>("EX5Dialogue", 13, 10, total);
    CheckRecord<game::EX5Sfx>("EX5Sfx", 17, 8, total);
    // These are the sums of the rows above: 26+21+19+2+25+22+11+31+23+13+17 gives 210 names, and
    // 15+18+11+1+22+15+7+8+17+10+8 gives 132 lists.
    EXPECT_EQ(total.names, 210u);
    EXPECT_EQ(total.lists, 132u);
}

// Copies the pointed-to texts so that a whole list can be compared by content in one check.
std::vector<std::string> Texts(const std::vector<const std::string*>& list)
{
    std::vector<std::string> out;
    for (const std::string* s : list)
        out.push_back(*s);
    return out;
}

TEST(ExplorationRecords, TheCoconutCountsGoCountByCountThenVoiceByVoice)
{
    const game::EX4Dialogue d;
    ASSERT_EQ(d.m_CountList.size(), 18u);
    EXPECT_EQ(*d.m_CountList[0], "QTTV0073");   // count 1, hero
    EXPECT_EQ(*d.m_CountList[10], "QTQN0071");  // count 4, heroine
    EXPECT_EQ(*d.m_CountList[17], "QTTL0094");  // count 6, third crew member
    const std::string* tavi[] = {&d.m_sTaviCount1, &d.m_sTaviCount2, &d.m_sTaviCount3,
                                 &d.m_sTaviCount4, &d.m_sTaviCount5, &d.m_sTaviCount6};
    const std::string* quin[] = {&d.m_sQuinCount1, &d.m_sQuinCount2, &d.m_sQuinCount3,
                                 &d.m_sQuinCount4, &d.m_sQuinCount5, &d.m_sQuinCount6};
    const std::string* tollo[] = {&d.m_sTolloCount1, &d.m_sTolloCount2, &d.m_sTolloCount3,
                                  &d.m_sTolloCount4, &d.m_sTolloCount5, &d.m_sTolloCount6};
    // There are 6 counts of 3 voices each, giving 18 entries; count 4 for the heroine sits at
    // (4-1)*3+1 = 10.
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // These compare pointers, so each slot must refer to its own member, not just to equal
        // text.
        EXPECT_EQ(d.m_CountList[(n - 1) * 3 + 0], tavi[n - 1]);
        EXPECT_EQ(d.m_CountList[(n - 1) * 3 + 1], quin[n - 1]);
        EXPECT_EQ(d.m_CountList[(n - 1) * 3 + 2], tollo[n - 1]);
    }
}

TEST(ExplorationRecords, TheWaterCannonLinesKeepTheirOrder)
{
    const game::EX5Dialogue d;
    // The vector comparison checks order as well as content.
    EXPECT_EQ(Texts(d.m_WaterCannonList1), (std::vector<std::string>{"QTGW0007", "QTGW0018", "QTGW0025", "QTGW0024"}));
}

TEST(ExplorationRecords, RepeatedNamesAreMembersOfTheirOwn)
{
    const game::EX2Sfx s2;
    // The two members hold equal text, yet each list points at its own member rather than sharing
    // the first.
    EXPECT_EQ(s2.m_sBongoLoop, s2.m_sBongoLoop_2);
    EXPECT_EQ(s2.m_MonkeyList1, std::vector<const std::string*>{&s2.m_sBongoLoop});
    EXPECT_EQ(s2.m_MonkeyList2, std::vector<const std::string*>{&s2.m_sBongoLoop_2});
    EXPECT_EQ(s2.m_sDefaultClick, s2.m_sDefaultClick_2);
    EXPECT_EQ(s2.m_FirstClickList, std::vector<const std::string*>{&s2.m_sDefaultClick});
    EXPECT_EQ(s2.m_ClickList, std::vector<const std::string*>{&s2.m_sDefaultClick_2});

    const game::EX3Sfx s3;
    EXPECT_EQ(s3.m_sMonkeyChatter, s3.m_sMonkeyChatter_2);
    EXPECT_EQ(s3.m_BarrelList3, std::vector<const std::string*>{&s3.m_sMonkeyChatter});

    const game::EX4Dialogue d4;
    EXPECT_EQ(d4.m_sQTTV0029, "QTTV0029");
    EXPECT_EQ(d4.m_sQTTV0029_2, "QTTV0029");
    EXPECT_EQ(d4.m_sQTTV0029_3, "QTTV0029");
    // All three members hold the same text, while the two lists each point at a different one of
    // them.
    EXPECT_EQ(d4.m_QTTV0029List, std::vector<const std::string*>{&d4.m_sQTTV0029});
    EXPECT_EQ(d4.m_QTTV0029List_2, std::vector<const std::string*>{&d4.m_sQTTV0029_2});
    EXPECT_EQ(d4.m_sQTNA0114, d4.m_sQTNA0114_2);
}

TEST(ExplorationRecords, SparesStayEmpty)
{
    const game::EX1Dialogue d1;
    EXPECT_EQ(d1.m_sSpare1, "");
    EXPECT_EQ(d1.m_sSpare2, "");
    EXPECT_TRUE(d1.m_SpareList1.empty());
    EXPECT_TRUE(d1.m_SpareList2.empty());
    const game::EX1Sfx s1;
    EXPECT_TRUE(s1.m_SpareList.empty());
    const game::EX2Sfx s2;
    // The joined string is empty only if all three spares are empty.
    EXPECT_EQ(s2.m_sSpare1 + s2.m_sSpare2 + s2.m_sSpare3, "");
    const game::EX5Sfx s5;
    EXPECT_EQ(s5.m_sSpare1, "");
    EXPECT_TRUE(s5.m_SeagullList2.empty());
}

TEST(ExplorationRecords, NamesAreStoredAsTheyAreHandedToTheSoundServices)
{
    const game::EXNavigation n;
    const game::EX1Sfx s1;
    const game::EX3Dialogue d3;
    // The rows hold references to members of n, s1 and d3, which outlive the loop. Some texts keep
    // a file extension and others do not, so each is compared exactly.
    const struct {
        const std::string& member;
        const char* text;
    } rows[] = {
        {n.m_sKivvetEnter, "SFX_KivvetEnter.ogg"}, {n.m_sSelectSfx, "h_OROM_MenuSelectSfx_6.ogg"},
        {n.m_sBottleVO, "QTNA1075"},               {n.m_sNewTreasureVO, "QTNA0015"},
        {n.m_sScreenTransition, "SFX_ScreenTransition.ogg"},
        {s1.m_sQuinBook, "SFX_QuinBook"},          {s1.m_sNestUp, "SFX_NestUp"},
        {s1.m_sNestDown, "SFX_NestDown"},          {d3.m_sQTUN0001, "QTUN0001"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.member, row.text);
    }
    EXPECT_EQ(Texts(d3.m_WelcomeList),
              (std::vector<std::string>{"QTTV0016", "QTTV0017", "QTTV0018", "QTUN0001", "QTTV0083", "QTTV0085"}));
    // The last two names of the EX1 effects follow its lists.
    EXPECT_TRUE(game::EX1Sfx::sm_Names[17] == &game::EX1Sfx::m_sNestUp);
    EXPECT_TRUE(game::EX1Sfx::sm_Names[18] == &game::EX1Sfx::m_sNestDown);
}

}  // namespace
