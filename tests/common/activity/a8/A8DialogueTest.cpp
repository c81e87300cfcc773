// The counting lines: the names the numbered lists generate are exactly the
// activity's written-out clip list (plus the four built but never played),
// totals 2 and 10 sit at entries 0 and 8, and the single lines are the ones
// the rounds and reminders name.

#include "common/activity/a8/A8Dialogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using game::A8Dialogue;

TEST(A8Dialogue, TheNumberedListsGenerateExactlyTheWrittenOutNames)
{
    // Written out by hand: the oracle is not a loop.
    const std::set<std::string> written = {
        "QTTV0073", "QTTV0074", "QTTV0075", "QTTV0076", "QTTV0077", "QTTV0078", "QTTV0079", "QTTV0080", "QTTV0081",
        "QTTV0082", "QTTV0005", "QTTV0006", "QTTV0007", "QTTV0008", "QTTV0009", "QTTV0010", "QTTV0011", "QTTV0012",
        "QTTV0013", "QTTL0089", "QTTL0090", "QTTL0091", "QTTL0092", "QTTL0093", "QTTL0094", "QTTL0095", "QTTL0096",
        "QTTL0097", "QTTL0098", "QTQN0068", "QTQN0069", "QTQN0070", "QTQN0071", "QTQN0072", "QTQN0073", "QTQN0074",
        "QTQN0075", "QTQN0076", "QTQN0077", "QTQN0003", "QTQN0004", "QTQN0005", "QTQN0006", "QTQN0007", "QTQN0008",
        "QTQN0009", "QTQN0010", "QTQN0011"};
    const A8Dialogue d;
    std::set<std::string> generated;
    for (bv::u32 i = 0; i < A8Dialogue::kLineCount; ++i) {
        generated.insert(d.m_HeroCount[i]);
        generated.insert(d.m_CrewCount[i]);
        generated.insert(d.m_HeroineCount[i]);
        // The last total entries (a total of 11) are built, never played.
        if (i + 1 < A8Dialogue::kLineCount) {
            generated.insert(d.m_HeroTotal[i]);
            generated.insert(d.m_HeroineTotal[i]);
        }
        EXPECT_TRUE(d.m_Unused[i].empty()) << i;
    }
    EXPECT_EQ(generated, written);
    EXPECT_EQ(d.m_HeroTotal[9], "QTTV0014");
    EXPECT_EQ(d.m_HeroineTotal[9], "QTQN0012");
}

TEST(A8Dialogue, TotalsOfTwoAndTenAreTheFirstAndNinthEntries)
{
    const A8Dialogue d;
    EXPECT_EQ(d.m_HeroTotal[0], "QTTV0005");
    EXPECT_EQ(d.m_HeroineTotal[0], "QTQN0003");
    EXPECT_EQ(d.m_HeroTotal[8], "QTTV0013");
    EXPECT_EQ(d.m_HeroineTotal[8], "QTQN0011");
    // The number one and the number ten of each speaker.
    EXPECT_EQ(d.m_CrewCount[0], "QTTL0089");
    EXPECT_EQ(d.m_HeroCount[9], "QTTV0082");
    EXPECT_EQ(d.m_HeroineCount[9], "QTQN0077");
}

TEST(A8Dialogue, TheSingleLinesInOrder)
{
    const A8Dialogue d;
    const std::string singles[] = {d.m_sOutroIntro,     d.m_sOutroIntroAllTreasure, d.m_sHeroIntroEnd,
                                   d.m_sRockHoppingIntro, d.m_sGemIntro,           d.m_sGemIntroUnused,
                                   d.m_sHeroineIntroEnd, d.m_sBubbleIntro,         d.m_sCrewIntroUnused,
                                   d.m_sDubloonIntro,    d.m_sCrewIntroEnd,        d.m_sTangramIntro,
                                   d.m_sDubloonReminder, d.m_sBackReminder,        d.m_sGemReminder};
    const char* const expected[] = {"QTTV0001", "QTTV0002", "QTTV0004", "QTQN0001", "QTQN0016",
                                    "QTQN0017", "QTQN0002", "QTTL0001", "QTTL0002", "QTTL0007",
                                    "QTTL0003", "QTTV0003", "QTNA0100", "QTNA0113", "QTNA0112"};
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(singles[i], expected[i]) << "field " << i + 1;
}

}  // namespace
