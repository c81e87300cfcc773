/*
 * Checks the exploration's static tables without building a scene. The lip-sync table is walked
 * for unique clip keys, sequence lists that end at the first null, and fixed totals, and a few
 * rows are read by position. Each screen's object rows are then checked for the name prefix and
 * for type and value ranges that depend on the row's list kind. Every list reference in a row is
 * bounded by the size of the dialogue, sound or navigation table that NumLists picks for it.
 * Per-screen totals of plain rows, bottles, doubloons and arrows close the test.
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
#include "common/activity/a1/ExplorationLipSync.h"
#include "common/activity/a1/ExplorationObjectRow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

typedef game::ExplorationObjectRow Row;

TEST(ExplorationLipSync, FiftySixClipsShowEightyNineSequences)
{
    std::set<std::string> keys;
    size_t hashes = 0;
    for (const game::ExplorationLipSync& e : game::ExplorationLipSync::sm_Table) {
        SCOPED_TRACE(e.clip);
        // insert's second member is false for a clip already seen, so a duplicate key fails here.
        EXPECT_TRUE(keys.insert(e.clip).second);
        size_t n = 0;
        // Counts the leading non-null sequences; a list ends at the first null or at
        // kMaxSequences.
        while (n < game::ExplorationLipSync::kMaxSequences && e.sequences[n] != nullptr)
            ++n;
        EXPECT_GT(n, 0u);
        // Every slot after the first null must stay null, so a list has no gaps.
        for (size_t i = n; i < game::ExplorationLipSync::kMaxSequences; ++i)
            EXPECT_EQ(e.sequences[i], nullptr);
        hashes += n;
    }
    EXPECT_EQ(keys.size(), 56u);
    EXPECT_EQ(hashes, 89u);
    // These cue names must also appear as keys, once each.
    for (const char* cue : {"PreShellUpQuin", "PreShellUp", "ShellSync1", "ShellSync2"})
        EXPECT_EQ(keys.count(cue), 1u) << cue;
}

TEST(ExplorationLipSync, TheWelcomeLineAndTheRepeats)
{
    // Indexes are 0-based: t[5] is the sixth entry.
    const game::ExplorationLipSync* t = game::ExplorationLipSync::sm_Table;
    EXPECT_STREQ(t[5].clip, "QTTV0016");
    const char* welcome[] = {"EX3_TaviLeanBack", "EX3_TaviOneArm", "EX3_TaviIdle10Talk", "EX3_TaviIdle8"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(t[5].sequences[i], welcome[i]);
    EXPECT_EQ(t[5].sequences[4], nullptr);
    // Entries 5 and 25 (1-based) show one sequence several times, each in its place.
    EXPECT_STREQ(t[4].clip, "QTQN0014");
    EXPECT_STREQ(t[4].sequences[2], "EX3_QuinIdleTalk");
    EXPECT_STREQ(t[4].sequences[3], "EX3_QuinIdleTalk");
    EXPECT_STREQ(t[4].sequences[4], "EX3_QuinIdleTalk");
    // The repeats need not be adjacent: slots 2 to 4 and slot 7 share one sequence.
    EXPECT_STREQ(t[4].sequences[7], "EX3_QuinIdleTalk");
    EXPECT_STREQ(t[24].clip, "QTQN0015");
    EXPECT_STREQ(t[24].sequences[0], "EX3_QuinOneArm");
    EXPECT_STREQ(t[24].sequences[5], "EX3_QuinOneArm");
}

// Size of the table a list reference points into; navigation and EX4Sfx references ignore the
// screen, and a record the switch does not match yields 0, so every index fails the bound.
size_t NumLists(Row::eRecord record, size_t screen)
{
    const size_t dialogue[] = {game::EX1Dialogue::kNumLists, game::EX2Dialogue::kNumLists,
                               game::EX3Dialogue::kNumLists, game::EX4Dialogue::kNumLists,
                               game::EX5Dialogue::kNumLists};
    const size_t sfx[] = {game::EX1Sfx::kNumLists, game::EX2Sfx::kNumLists, game::EX3Sfx::kNumLists,
                          game::EX4Sfx::kNumLists, game::EX5Sfx::kNumLists};
    switch (record) {
    case Row::eNavigation:
        return game::EXNavigation::kNumLists;
    case Row::eDialogue:
        return dialogue[screen];
    case Row::eSfx:
        return sfx[screen];
    case Row::eEX4Sfx:
        return game::EX4Sfx::kNumLists;
    }
    return 0;
}

TEST(ExplorationObjectRow, FiveScreensOfObjects)
{
    const size_t withoutBottle[] = {12, 11, 16, 15, 13};  // EX4 counts its doubloon
    for (size_t s = 0; s < Row::kNumScreens; ++s) {
        SCOPED_TRACE(s);
        size_t plain = 0, bottles = 0, doubloons = 0, arrows = 0;
        for (size_t i = 0; i < Row::sm_ScreenSizes[s]; ++i) {
            const Row& r = Row::sm_Screens[s][i];
            SCOPED_TRACE(r.name);
            EXPECT_EQ(std::string(r.name).substr(0, 2), "EX");
            bottles += r.bottle;
            plain += !r.bottle;
            doubloons += r.list == Row::eDoubloon;
            arrows += r.list == Row::eArrow;
            // Arrows and portals carry one list reference and every other row three; only those
            // references are bounded below.
            const bool oneList = r.list == Row::eArrow || r.list == Row::ePortal;
            if (r.list == Row::eArrow || r.list == Row::ePortal)
                EXPECT_EQ(r.type, r.list == Row::eArrow ? 1 : 2);
            else
                EXPECT_TRUE(r.type >= 3 && r.type <= 5);
            for (int k = 0; k < (oneList ? 1 : 3); ++k)
                EXPECT_LT(r.lists[k].index, NumLists(r.lists[k].record, s)) << k;
            if (r.list == Row::eArrow)
                EXPECT_EQ(r.value, -1);
            else if (r.list == Row::ePortal)
                EXPECT_TRUE(r.value >= 0 && r.value <= 6);
            else
                EXPECT_TRUE(r.value >= 1 && r.value <= 5);
            if (r.bottle) {
                EXPECT_STREQ(r.name, "EX2_TeamTreasureHunt");
                EXPECT_EQ(r.value, 3);
            }
        }
        // For example, screen index 3 must hold 15 rows that are not bottles, one of them its
        // doubloon, plus one bottle.
        EXPECT_EQ(plain, withoutBottle[s]);
        EXPECT_EQ(bottles, s == 0 ? 0u : 1u);
        EXPECT_EQ(doubloons, s == 3 ? 1u : 0u);
        EXPECT_EQ(arrows, s == 0 || s == 4 ? 1u : 2u);
    }
}

}  // namespace
