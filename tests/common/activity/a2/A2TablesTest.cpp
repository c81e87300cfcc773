// The rock-hopping clip tables: every name present and distinct, the lists
// pointing into the record, number lines as the clip scheme numbers them, and
// praise drawn in table order although the lists keep shuffling on.

#include "common/activity/a2/A2Dialogue.h"
#include "common/activity/a2/A2Sfx.h"
#include "engine/foundation/RandomExhaustiveBase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using game::A2Dialogue;

std::string NarratorClip(unsigned number)
{
    // Sixteen bytes hold "QTNA", the ten digits at most of an unsigned and the terminator, so the
    // name is never cut short; %04u pads with zeros, so 7 becomes "QTNA0007".
    char name[16];
    std::snprintf(name, sizeof name, "QTNA%04u", number);
    return name;
}

// Addresses are compared through each pointer-to-member applied to this very table, so an entry
// counts only if it points at one of this instance's members, never at an equal string held
// elsewhere.
bool PointsIntoRecord(const A2Dialogue& table, const std::string* entry)
{
    for (const auto member : A2Dialogue::kNames)
        if (entry == &(table.*member))
            return true;
    return false;
}

TEST(A2DialogueTest, HoldsSeventyTwoDistinctNamesAndSixListsIntoItself)
{
    const A2Dialogue table;
    std::set<std::string> names;
    std::set<const std::string*> members;
    // Two sets are filled: the text set catches two members with the same clip name, the address
    // set catches a member listed twice in kNames.
    for (const auto member : A2Dialogue::kNames) {
        const std::string& name = table.*member;
        SCOPED_TRACE(name);
        EXPECT_EQ(name.compare(0, 2, "QT"), 0);
        // Nine characters allow a lettered suffix such as "QTTL0024a".
        EXPECT_TRUE(name.size() == 8 || name.size() == 9);
        names.insert(name);
        members.insert(&name);
    }
    EXPECT_EQ(names.size(), 72u);
    EXPECT_EQ(members.size(), 72u);

    struct ListCase {
        const char* list;
        std::vector<const std::string*> items;
        size_t size;
    };
    // The praise lists are checked through their items vector; the other three are plain vectors
    // of pointers.
    const ListCase lists[] = {
        {"m_QuinPraise", table.m_QuinPraise.items, 3},   {"m_TaviPraise", table.m_TaviPraise.items, 3},
        {"m_TolloPraise", table.m_TolloPraise.items, 3}, {"m_WrongAnswerVOs", table.m_WrongAnswerVOs, 7},
        {"m_CrossingDoneVOs", table.m_CrossingDoneVOs, 3}, {"m_NumberVOs", table.m_NumberVOs, 30},
    };
    for (const ListCase& list : lists) {
        SCOPED_TRACE(list.list);
        EXPECT_EQ(list.items.size(), list.size);
        for (const std::string* entry : list.items)
            EXPECT_TRUE(PointsIntoRecord(table, entry));
    }
}

TEST(A2DialogueTest, NumberLinesAreTheNumberedClips)
{
    const A2Dialogue table;
    ASSERT_EQ(table.m_NumberVOs.size(), 30u);
    for (unsigned n = 1; n <= 30; ++n) {
        SCOPED_TRACE(n);
        // The numbering jumps after twenty: n = 1 gives 166 ("QTNA0166"), n = 20 gives 185, n = 21
        // gives 351 and n = 30 gives 360.
        EXPECT_EQ(*table.m_NumberVOs[n - 1], NarratorClip(n <= 20 ? 165 + n : 330 + n));
    }
    EXPECT_EQ(*table.m_NumberVOs[19], "QTNA0185");
    EXPECT_EQ(*table.m_NumberVOs[20], "QTNA0351");
    EXPECT_EQ(*table.m_NumberVOs[29], "QTNA0360");
    // The ends point at the named members themselves, so the list holds addresses into the record,
    // not copies.
    EXPECT_EQ(table.m_NumberVOs[0], &table.m_sNumber1);
    EXPECT_EQ(table.m_NumberVOs[29], &table.m_sNumber30);
}

TEST(A2DialogueTest, FeedbackListsKeepTheirSpeakersOrder)
{
    const A2Dialogue table;
    const char* const wrong[] = {"QTQN0039", "QTQN0040", "QTTV0039", "QTTV0040", "QTTL0023", "QTTL0024", "QTTL0024a"};
    ASSERT_EQ(table.m_WrongAnswerVOs.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*table.m_WrongAnswerVOs[i], wrong[i]);
    }
    const char* const done[] = {"QTQN0038", "QTTV0038", "QTTL0022"};
    ASSERT_EQ(table.m_CrossingDoneVOs.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(*table.m_CrossingDoneVOs[k], done[k]);
    }
}

TEST(A2DialogueTest, PraiseComesInTableOrderWithShufflingOnAndDrawsNoRandomNumber)
{
    ASSERT_FALSE(bv::RandomExhaustiveBase::ms_disableAllShuffling);
    // Reseeding with 7 around the construction and comparing the next rand() with the one drawn
    // before shows that building the table takes no number from the C generator.
    std::srand(7);
    const int expectedNext = std::rand();
    std::srand(7);
    A2Dialogue table;
    EXPECT_EQ(std::rand(), expectedNext);

    struct PraiseCase {
        const char* list;
        bv::RandomExhaustiveList<const std::string*>* praise;
        const char* lines[3];
    };
    const PraiseCase cases[] = {
        {"heroine", &table.m_QuinPraise, {"QTQN0035", "QTQN0036", "QTQN0037"}},
        {"hero", &table.m_TaviPraise, {"QTTV0035", "QTTV0036", "QTTV0037"}},
        {"third crew member", &table.m_TolloPraise, {"QTTL0019", "QTTL0020", "QTTL0021"}},
    };
    for (const PraiseCase& c : cases) {
        SCOPED_TRACE(c.list);
        // Both flags are set, yet the draws below still come in table order.
        EXPECT_TRUE(c.praise->shuffle);
        EXPECT_TRUE(c.praise->ready);
        for (int draw = 0; draw < 7; ++draw) {
            SCOPED_TRACE(draw + 1);
            // Seven draws run past the three lines twice, so draw % 3 also checks the wrap-around:
            // the fourth and seventh draws give the first line again.
            EXPECT_EQ(*c.praise->GetNext(), c.lines[draw % 3]);
        }
    }
}

TEST(A2DialogueTest, SingleLinesNameTheirClips)
{
    const A2Dialogue t;
    const struct {
        // A reference binds to the table's own member for as long as t lives.
        const std::string& line;
        const char* clip;
    } cases[] = {
        {t.m_sStylusPrompt, "QTNA0228"}, {t.m_sIntro1, "QTQN0031"},       {t.m_sIntro3, "QTQN0033"},
        {t.m_sHint, "QTNA0139"},         {t.m_sWrongRockLine, "QTNA0138"}, {t.m_sSpareNarration, "QTNA0140"},
        {t.m_sTolloFrog, "QTTL0025"},    {t.m_sTaviHandOver, "QTTV0034"}, {t.m_sGrawLine1, "QTGW0010"},
        {t.m_sGrawLine4, "QTGW0013"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        EXPECT_EQ(c.line, c.clip);
    }
}

TEST(A2SfxTest, HoldsTheSevenEffectNames)
{
    const game::A2Sfx sfx;
    const std::set<std::string> names{sfx.m_sJumpRock,     sfx.m_sFrogHop,         sfx.m_sGrawSizzle,
                                      sfx.m_sPixieDust,    sfx.m_sKivvetSignDown, sfx.m_sKivvetSignUp,
                                      sfx.m_sLavaSteam};
    // Seven names in the set means no two of the seven members share a name.
    EXPECT_EQ(names.size(), 7u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(name.compare(0, 4, "SFX_"), 0);
    }
    EXPECT_EQ(sfx.m_sFrogHop, "SFX_FrogHop");
    EXPECT_EQ(sfx.m_sLavaSteam, "SFX_LavaSteam");
}

}  // namespace
