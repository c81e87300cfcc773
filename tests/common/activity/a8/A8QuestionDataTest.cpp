// The counting rounds: over ten thousand seeds per previous scene, the pile
// sizes stay in their ranges and come out about evenly, a mini game is gems
// five times in six with kinds mixed at random, and the intro lines match
// the pile; the order of the random draws is checked against glibc's rand()
// drawn by hand; the outro round follows the save record's all-treasures
// flag; an unknown previous scene gives an empty round without a draw; copies
// carry both lists.

#include "common/activity/a8/A8QuestionData.h"

#include "common/GameSaveGame.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using game::A8QuestionData;
namespace T = game::A8Types;

constexpr unsigned kSeeds = 10000;

typedef std::vector<std::string> Lines;

class A8QuestionDataTest : public bvtest::DeviceTest {
protected:
    void TearDown() override
    {
        game::GameSaveGame::Destroy();
        bvtest::DeviceTest::TearDown();
    }
};

TEST_F(A8QuestionDataTest, EveryRoundKeepsToItsSizesKindsAndLines)
{
    const struct {
        bv::u32 previous;
        size_t min, max;
        bool gemsPossible;
    } rows[] = {{12, 2, 10, true}, {32, 2, 10, true}, {13, 2, 7, false},
                {14, 2, 7, false}, {15, 2, 7, false}, {30, 9, 9, false}};
    const std::map<bv::u32, Lines> doubloonLines = {{12, {"QTTL0007", "QTTL0003"}}, {32, {"QTTL0007", "QTTL0003"}},
                                                    {13, {"QTQN0001", "QTQN0002"}}, {14, {"QTTL0001", "QTTL0003"}},
                                                    {15, {"QTTV0003", "QTTV0004"}}, {30, {"QTTV0001", "QTTV0004"}}};
    const Lines gemLines = {"QTQN0016", "QTQN0002"};

    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "after scene " << row.previous);
        std::map<size_t, unsigned> sizes;
        unsigned gemRounds = 0, mixedRounds = 0, repeatRounds = 0;
        std::set<int> kindsSeen;
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            srand(seed);
            const A8QuestionData round(row.previous);
            const size_t n = round.m_vObjects.size();
            ASSERT_GE(n, row.min) << seed;
            ASSERT_LE(n, row.max) << seed;
            ++sizes[n];
            const bool gems = round.m_vObjects.front() != T::Dubloon;
            std::set<int> kinds;
            for (T::A8Type kind : round.m_vObjects) {
                // Gems or doubloons, never both.
                ASSERT_EQ(kind != T::Dubloon, gems) << seed;
                ASSERT_LE(int(kind), int(T::Gem4));
                kinds.insert(int(kind));
                kindsSeen.insert(int(kind));
            }
            ASSERT_EQ(round.m_vIntroVoiceOvers, gems ? gemLines : doubloonLines.at(row.previous)) << seed;
            if (gems) {
                ++gemRounds;
                mixedRounds += kinds.size() > 1;
                repeatRounds += kinds.size() < n;
            }
        }
        // Sizes about uniform: each within a quarter of its share.
        const double share = double(kSeeds) / double(row.max - row.min + 1);
        for (size_t n = row.min; n <= row.max; ++n) {
            EXPECT_GT(sizes[n], 0.75 * share) << n;
            EXPECT_LT(sizes[n], 1.25 * share) << n;
        }
        if (row.gemsPossible) {
            // Five in six.
            EXPECT_GT(gemRounds, kSeeds * 5 / 6 - kSeeds / 30);
            EXPECT_LT(gemRounds, kSeeds * 5 / 6 + kSeeds / 30);
            EXPECT_GT(mixedRounds, gemRounds * 3 / 4);
            EXPECT_GT(repeatRounds, gemRounds / 4);
            EXPECT_EQ(kindsSeen, (std::set<int>{0, 1, 2, 3, 4, 5}));
        } else {
            EXPECT_EQ(gemRounds, 0u);
        }
    }
}

TEST_F(A8QuestionDataTest, TheDrawsComeInTheOrderOfTheTable)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        // The oracle: rand() % n in the order chance, size, then a kind per gem.
        srand(seed);
        const bool gems = rand() % 6 != 0;
        const size_t n = size_t(rand() % 9 + 2);
        std::vector<T::A8Type> kinds(n, T::Dubloon);
        if (gems)
            for (T::A8Type& kind : kinds)
                kind = T::A8Type(rand() % 5 + 1);
        const int next = rand();
        srand(seed);
        const A8QuestionData mini(12);
        EXPECT_EQ(mini.m_vObjects, kinds);
        EXPECT_EQ(rand(), next);

        srand(seed);
        const size_t reward = size_t(rand() % 6 + 2);
        for (bv::u32 previous : {13u, 14u, 15u}) {
            srand(seed);
            EXPECT_EQ(A8QuestionData(previous).m_vObjects.size(), reward) << previous;
        }
    }
}

TEST_F(A8QuestionDataTest, TheOutroRoundIsIntroducedByTheAllTreasuresFlag)
{
    // Without a save record the flag reads clear.
    EXPECT_EQ(A8QuestionData(30).m_vIntroVoiceOvers, (Lines{"QTTV0001", "QTTV0004"}));
    game::GameSaveGame::Create();
    game::GameSaveGame::s_pSaveGame->SetData_AllTreasuresFound(false);
    EXPECT_EQ(A8QuestionData(30).m_vIntroVoiceOvers, (Lines{"QTTV0001", "QTTV0004"}));
    game::GameSaveGame::s_pSaveGame->SetData_AllTreasuresFound(true);
    const A8QuestionData round(30);
    EXPECT_EQ(round.m_vIntroVoiceOvers, (Lines{"QTTV0002", "QTTV0004"}));
    EXPECT_EQ(round.m_vObjects, std::vector<T::A8Type>(9, T::Dubloon));
}

TEST_F(A8QuestionDataTest, AnUnknownPreviousSceneGivesAnEmptyRoundWithoutADraw)
{
    for (bv::u32 previous : {0u, 1u, 11u, 16u, 17u, 18u, 19u, 20u, 31u, 33u, 40u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(previous);
        srand(7);
        const int next = rand();
        srand(7);
        const A8QuestionData round(previous);
        EXPECT_TRUE(round.m_vObjects.empty());
        EXPECT_TRUE(round.m_vIntroVoiceOvers.empty());
        EXPECT_EQ(rand(), next);
    }
    const A8QuestionData none;
    EXPECT_TRUE(none.m_vObjects.empty());
    EXPECT_TRUE(none.m_vIntroVoiceOvers.empty());
}

TEST_F(A8QuestionDataTest, CopiesCarryBothListsAndKeepTheirOwnDialogue)
{
    srand(3);
    const A8QuestionData round(12);
    const A8QuestionData copy(round);
    EXPECT_EQ(copy.m_vObjects, round.m_vObjects);
    EXPECT_EQ(copy.m_vIntroVoiceOvers, round.m_vIntroVoiceOvers);
    EXPECT_EQ(copy.m_Dialogue.m_HeroTotal[0], "QTTV0005");

    A8QuestionData target(14);
    target = round;
    EXPECT_EQ(target.m_vObjects, round.m_vObjects);
    EXPECT_EQ(target.m_vIntroVoiceOvers, round.m_vIntroVoiceOvers);
    target = A8QuestionData();
    EXPECT_TRUE(target.m_vObjects.empty());
    EXPECT_TRUE(target.m_vIntroVoiceOvers.empty());
}

}  // namespace
